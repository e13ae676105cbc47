// The download queue fetching 200 small files (4 KB) and 5 large ones (16 MB) from a loopback
// server, its main thread draining work as it arrives, against plain libcurl easy transfers of
// the same files (one handle reused, each body written to its file). BM_QueueOverCurlRatio
// times both alternately and reports each (queue_ms, curl_ms) and queue / curl (ratio).
#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <httplib.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "framework/periphery/http/DownloadingQueue.h"
#include "framework/periphery/http/EngineHttpClient.h"
#include "runtime/MainThread.h"

namespace {

// One run moves 819,200 bytes in small files and 83,886,080 in large ones: the first kind weighs
// the cost per request, the second the throughput.
constexpr int kSmallFiles = 200;
constexpr std::size_t kSmallSize = 4 * 1024;
constexpr int kLargeFiles = 5;
constexpr std::size_t kLargeSize = 16 * 1024 * 1024;

// A temporary folder that lasts as long as the object and takes the downloaded files with it.
class Folder {
public:
    Folder() {
        // mkdtemp replaces the X characters in place, so it needs a writable string, and the path
        // is taken from it afterwards.
        std::string pattern = (std::filesystem::temp_directory_path() / "creamline-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr) path = pattern;
    }
    ~Folder() {
        // The error_code overload reports a failed removal without throwing, which matters in a
        // destructor.
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::filesystem::path path;
};

// Serves /small/<i> and /large/<i> from memory on 127.0.0.1, one connection kept for them all.
class Server {
public:
    // The small buffer is 200 bytes longer than one file, which leaves room for file i to start at
    // byte i.
    Server() : small_(kSmallSize + kSmallFiles, 's'), large_(kLargeSize, 'l') {
        // Marks the start of each 4096-byte block with its number, wrapping after 256 blocks.
        for (std::size_t i = 0; i < large_.size(); i += 4096) large_[i] = static_cast<char>(i / 4096);
        // A run makes 205 requests; the high limit keeps the server from closing the connection
        // between them.
        server_.set_keep_alive_max_count(100000);
        server_.set_tcp_nodelay(true);
        Serve("/small/(\\d+)", small_, kSmallSize);
        Serve("/large/(\\d+)", large_, kLargeSize);
        // Binding comes before the thread starts, so the port is known to Url, and the constructor
        // returns once the server is running.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~Server() {
        // listen_after_bind returns only after stop, so joining first would hang.
        server_.stop();
        thread_.join();
    }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    // Every file's path on the server.
    static std::vector<std::string> Files() {
        std::vector<std::string> files;
        for (int i = 0; i < kSmallFiles; ++i) files.push_back("/small/" + std::to_string(i));
        for (int i = 0; i < kLargeFiles; ++i) files.push_back("/large/" + std::to_string(i));
        return files;
    }

private:
    // Each file of a kind: `size` bytes of `data` from the file's number on.
    void Serve(const char* pattern, const std::string& data, std::size_t size) {
        // The handler keeps a reference to the buffer, so it must be a member that outlives
        // server_; small_ and large_ are declared before it for that reason.
        server_.Get(pattern, [&data, size](const httplib::Request& request, httplib::Response& response) {
            // Small files have 201 possible starts, so /small/7 begins at byte 7. The large buffer
            // is exactly one file long, so the remainder is 0 for each large file.
            std::size_t start = std::stoul(request.matches[1]) % (data.size() - size + 1);
            response.set_content_provider(size, "application/octet-stream",
                                          [&data, start](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                                              // Hands over at most 64 KB a call; httplib calls
                                              // again with a higher offset until the size is
                                              // reached, 256 times for a large file if it asks for
                                              // the full rest.
                                              sink.write(data.data() + start + offset, std::min<std::size_t>(length, 1 << 16));
                                              return true;
                                          });
        });
    }

    std::string small_;
    std::string large_;
    httplib::Server server_;
    int port_ = -1;
    std::thread thread_;
};

// Started on first use and shared by the benchmarks until the program exits.
Server& TheServer() {
    static Server server;
    return server;
}

// Turns "/small/7" into "small-7", so the files lie flat and no subfolder has to be made.
std::string OutputName(const std::string& file) {
    std::string name = file.substr(1);
    std::replace(name.begin(), name.end(), '/', '-');
    return name;
}

// Every file through the download queue; false when one did not arrive whole.
bool RunQueue(const std::filesystem::path& folder) {
    Server& server = TheServer();
    auto client = std::make_shared<Http::EngineHttpClient>(server.Url("/"));
    Http::DownloadingQueue queue(client);
    std::vector<std::shared_ptr<Http::DownloadFileRequest>> requests;
    for (const std::string& file : Server::Files()) {
        requests.push_back(std::make_shared<Http::DownloadFileRequest>(file, (folder / OutputName(file)).string(),
                                                                       std::nullopt));
        queue.Enqueue(requests.back());
    }
    // Waits on the last file enqueued, /large/4. The loop has to drain, since this is the main
    // thread, and yields so that the server and download threads get time to run.
    while (!requests.back()->Task().IsCompleted()) {
        System::MainThread::Drain();
        std::this_thread::yield();
    }
    return std::all_of(requests.begin(), requests.end(), [](const auto& request) {
        return request->Task().IsCompletedSuccessfully() && request->Task().Result().ResponseCode() == 200;
    });
}

// libcurl passes a size of 1, so the item count fwrite returns is the byte count libcurl expects;
// a smaller one makes it abort the transfer.
std::size_t WriteToFile(char* data, std::size_t size, std::size_t count, void* file) {
    return std::fwrite(data, size, count, static_cast<std::FILE*>(file));
}

// Every file through one reused libcurl easy handle, each body written to its file.
bool RunCurl(CURL* easy, const std::filesystem::path& folder) {
    Server& server = TheServer();
    bool whole = true;
    for (const std::string& file : Server::Files()) {
        std::FILE* out = std::fopen((folder / OutputName(file)).c_str(), "wb");
        if (!out) return false;
        std::string url = server.Url(file);
        curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &WriteToFile);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, out);
        long code = 0;
        // The transfer stands before "&& whole" so that an earlier failure doesn't skip it.
        whole = curl_easy_perform(easy) == CURLE_OK && whole;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &code);
        // fclose also comes first, to close the file in either case; its result counts because
        // buffered bytes may be written only then.
        whole = std::fclose(out) == 0 && code == 200 && whole;
    }
    return whole;
}

void BM_DownloadQueue(benchmark::State& state) {
    // Done before any queue exists, on the thread that will drain.
    System::MainThread::Record();
    Folder folder;
    for (auto _ : state) {
        if (!RunQueue(folder.path)) {
            state.SkipWithError("a download failed");
            // SkipWithError doesn't leave the loop by itself, hence the break.
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * (kSmallFiles + kLargeFiles));
}
// Real time, because much of the work happens on other threads and CPU time of this one would miss
// it.
BENCHMARK(BM_DownloadQueue)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CurlEasy(benchmark::State& state) {
    Folder folder;
    // One handle for the whole benchmark, so its connection can be reused across files and runs.
    CURL* easy = curl_easy_init();
    for (auto _ : state) {
        if (!RunCurl(easy, folder.path)) {
            state.SkipWithError("a download failed");
            break;
        }
    }
    curl_easy_cleanup(easy);
    state.SetItemsProcessed(state.iterations() * (kSmallFiles + kLargeFiles));
}
BENCHMARK(BM_CurlEasy)->Unit(benchmark::kMillisecond)->UseRealTime();

// Both timed alternately; the counters give each per run of all files and their ratio.
void BM_QueueOverCurlRatio(benchmark::State& state) {
    System::MainThread::Record();
    Folder queueFolder, curlFolder;
    CURL* easy = curl_easy_init();
    using Clock = std::chrono::steady_clock;
    Clock::duration queueTime{}, curlTime{};
    for (auto _ : state) {
        // Taking turns within an iteration spreads a slow spell of the machine over both sides.
        // The times are added only when both succeeded.
        auto t0 = Clock::now();
        bool queued = RunQueue(queueFolder.path);
        auto t1 = Clock::now();
        bool curled = RunCurl(easy, curlFolder.path);
        auto t2 = Clock::now();
        if (!queued || !curled) {
            state.SkipWithError("a download failed");
            break;
        }
        queueTime += t1 - t0;
        curlTime += t2 - t1;
    }
    curl_easy_cleanup(easy);
    double n = static_cast<double>(state.iterations());
    double queueMs = std::chrono::duration<double, std::milli>(queueTime).count() / n;
    double curlMs = std::chrono::duration<double, std::milli>(curlTime).count() / n;
    state.counters["queue_ms"] = queueMs;
    state.counters["curl_ms"] = curlMs;
    // 120 ms for the queue against 100 ms for curl gives 1.2; the test avoids dividing by zero
    // when no pair was timed.
    state.counters["ratio"] = curlMs > 0 ? queueMs / curlMs : 0.0;
}
BENCHMARK(BM_QueueOverCurlRatio)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
