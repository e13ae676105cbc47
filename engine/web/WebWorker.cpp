/*
 * Runs web transfers on one background thread over a libcurl multi handle. Start and Abort queue
 * commands and wake the thread; its loop turns starts into active transfers, lets libcurl drive
 * them, gathers headers and body in callbacks, and ends those that finish. File URLs are read
 * directly on that thread. The side that ends a transfer first through TryFinish decides its
 * response and posts WebCompletions::Publish to the main thread. The thread starts with the first
 * pushed transfer and stops on a player reset, which aborts what is unfinished; a later transfer
 * starts it again.
 */
#include "engine/web/WebWorker.h"

#include <curl/curl.h>
#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <deque>
#include <mutex>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/Player.h"
#include "engine/web/WebCompletions.h"
#include "engine/web/WebTransfer.h"
#include "runtime/MainThread.h"

namespace Engine::Detail {
namespace {

constexpr const char* kAborted = "Request aborted";
constexpr const char* kTimedOut = "Request timeout";
constexpr const char* kStalled = "Request stalled";
// Applies on top of the request's own time-out, also when that is zero.
constexpr long kConnectTimeoutMs = 30'000;
constexpr std::size_t kFileChunk = 64 * 1024;

WebResponse Aborted() {
    WebResponse response;
    response.result = WebRequestResult::ConnectionError;
    response.error = kAborted;
    return response;
}

// Line endings are cut only at the back, because libcurl passes each header line with its closing
// CR LF.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() &&
           (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' || text.back() == '\n'))
        text.remove_suffix(1);
    return text;
}

std::string SystemError(int code) {
    return std::error_code(code, std::generic_category()).message();
}

// The worker's side of one transfer; only the worker thread touches it.
struct Active {
    // Keeps the upload alive, since libcurl reads the body through a pointer into it.
    std::shared_ptr<WebTransfer> transfer;
    // Stays null for a file URL. End frees it, so the destructor does not.
    CURL* easy = nullptr;
    // libcurl uses this list without copying it, so it is freed only with the Active, after End
    // has cleaned up the easy handle.
    curl_slist* headerList = nullptr;
    std::FILE* out = nullptr;
    // Not empty while a temporary file may need removing; Commit clears it once the rename has
    // succeeded.
    std::filesystem::path temporary;
    std::string statusLine;
    WebHeaders headers;
    std::string body;
    // Filled only by a failed open or write of the output, which lets Answer and ReadLocal tell
    // that case from an abort or a network error.
    std::string writeError;
    // libcurl writes into this buffer by address, so an Active must not move while its transfer
    // runs; active_ therefore holds pointers.
    char curlError[CURL_ERROR_SIZE] = {};
    std::chrono::steady_clock::time_point lastMoved = std::chrono::steady_clock::now();  // a byte in or out
    curl_off_t uploaded = 0;
    // Tells Answer why the progress callback stopped the transfer, as libcurl reports only that a
    // callback did.
    bool stalled = false;

    ~Active() {
        if (headerList) curl_slist_free_all(headerList);
        DropFile();
    }

    // May be called repeatedly: Finish calls it and the destructor does again. After a successful
    // Commit both members are empty and the output is left alone.
    void DropFile() {
        if (out) std::fclose(out);
        out = nullptr;
        if (!temporary.empty()) {
            std::error_code ignored;
            // The error_code overload does not throw on a file system error, which matters because
            // the destructor comes through here.
            std::filesystem::remove(temporary, ignored);
            temporary.clear();
        }
    }

    bool OpenFile() {
        static std::atomic<std::uint64_t> lastId{0};
        const std::filesystem::path& file = transfer->file;
        temporary = file;
        // The process id and a counter shared by all transfers keep names apart: in process 812
        // the third download to levels.json writes levels.json.812-3.part. It lies in the output's
        // directory, so the rename need not cross file systems.
        temporary += fmt::format(".{}-{}.part", ::getpid(), ++lastId);
        out = std::fopen(temporary.c_str(), "wb");
        if (out) return true;
        writeError = "Cannot write " + file.string() + ": " + SystemError(errno);
        // Cleared so that DropFile does not try to remove a file that was not opened.
        temporary.clear();
        return false;
    }

    bool Write(const char* data, std::size_t size) {
        // The flag is set only after an abort has ended the transfer, so no error text is needed:
        // whatever response follows is discarded.
        if (transfer->abortRequested.load(std::memory_order_relaxed)) return false;
        lastMoved = std::chrono::steady_clock::now();
        switch (transfer->sink) {
            case WebTransfer::Sink::None:
                return true;
            case WebTransfer::Sink::Memory:
                body.append(data, size);
                return true;
            case WebTransfer::Sink::File:
                if (size == 0 || std::fwrite(data, 1, size, out) == size) return true;
                writeError = "Cannot write " + transfer->file.string() + ": " + SystemError(errno);
                return false;
        }
        return false;
    }

    // False once nothing has moved for the stall time-out (which ends the transfer).
    bool Progress(curl_off_t sent) {
        auto now = std::chrono::steady_clock::now();
        // libcurl reports a running total, so only a change since the last call counts as
        // movement. Received bytes are noted in Write and Header.
        if (sent != uploaded) {
            uploaded = sent;
            lastMoved = now;
        }
        const System::TimeSpan stall = transfer->stallTimeout;
        // A tick is 100 ns, so dividing by 10 gives microseconds: 30 s is 300,000,000 ticks, or
        // 30,000,000 microseconds.
        if (stall > System::TimeSpan::Zero() &&
            now - lastMoved >= std::chrono::microseconds(stall.Ticks() / 10))
            stalled = true;
        return !stalled;
    }

    void Header(std::string_view line) {
        lastMoved = std::chrono::steady_clock::now();
        if (line.rfind("HTTP/", 0) == 0) {
            // A new answer (after an interim one) starts over.
            statusLine = std::string(Trim(line));
            // Without this, the fields of an interim answer such as 103 would mix with those of
            // the final one.
            headers.clear();
            return;
        }
        std::size_t colon = line.find(':');
        // Also drops the blank line that closes a header block.
        if (colon == std::string_view::npos || colon == 0) return;
        // Only the first colon splits, so "Time: 10:30" gives the value "10:30".
        headers.emplace_back(std::string(Trim(line.substr(0, colon))),
                             std::string(Trim(line.substr(colon + 1))));
    }

    // Whether a complete answer replaces a file download's output.
    bool Keeps(const WebResponse& response) const {
        // keepsFile is thus asked only about codes below 400. An answer it declines still ends as
        // Success, but leaves the output untouched.
        if (transfer->sink != WebTransfer::Sink::File || response.result != WebRequestResult::Success)
            return false;
        if (transfer->keepsFile) return transfer->keepsFile(response.code);
        return response.code >= 200 && response.code < 300;
    }

    // Flushes and closes the temporary file (its bytes handed to the system, not synced to disk)
    // and renames it over the output; the error text on failure.
    std::string Commit() {
        // Taken out of the member first, so that DropFile cannot close the same stream again.
        std::FILE* file = std::exchange(out, nullptr);
        bool written = std::fflush(file) == 0;
        int failure = written ? 0 : errno;
        // Closing can fail even after a good flush. The first failure is the one reported, and the
        // temporary file stays for DropFile to remove.
        if (std::fclose(file) != 0 && written) {
            written = false;
            failure = errno;
        }
        if (!written) return SystemError(failure);
        std::error_code failed;
        std::filesystem::rename(temporary, transfer->file, failed);
        if (failed) return failed.message();
        temporary.clear();
        return {};
    }

    // Ends the transfer; a file download's output is replaced only by an answer it keeps.
    void Finish(WebResponse response) {
        // Asked before the response is moved away and before TryFinish takes its lock, so the
        // caller's function does not run under that lock.
        bool keep = Keeps(response);
        // The rename happens under the lock and only if the transfer has not ended. An abort
        // therefore either comes first and the output stays, or finds the transfer done.
        bool ended = transfer->TryFinish(std::move(response), [&](WebResponse& ending) {
            if (!keep) return;
            std::string failure = Commit();
            if (failure.empty()) return;
            ending.result = WebRequestResult::DataProcessingError;
            ending.error = "Cannot write " + transfer->file.string() + ": " + failure;
        });
        // Removes the temporary file after an abort, an error or a declined code; after a rename
        // there is nothing left to remove.
        DropFile();
        // When an abort won, WebWorker::Abort posts this instead.
        if (ended) System::MainThread::Post(&WebCompletions::Publish);
    }

    WebResponse Answer(CURLcode code) {
        WebResponse response;
        long status = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        // libcurl gives 0 when no status arrived, and the code then stays -1.
        if (status > 0) response.code = status;
        response.headers = std::move(headers);
        response.body = std::move(body);
        if (code == CURLE_OK) {
            response.result = status >= 400 ? WebRequestResult::ProtocolError : WebRequestResult::Success;
            if (status >= 400)
                response.error = statusLine.empty() ? "HTTP " + std::to_string(status) : statusLine;
        } else if (stalled) {
            // Tested before the other failures, because a stall also reaches here as a failed
            // libcurl code. The code and headers received so far are kept.
            response.result = WebRequestResult::ConnectionError;
            response.error = kStalled;
        } else if (!writeError.empty()) {
            response.result = WebRequestResult::DataProcessingError;
            response.error = writeError;
        } else {
            response.result = WebRequestResult::ConnectionError;
            // libcurl uses this one code for the connect limit and the whole-transfer limit, so
            // both read as a time-out.
            if (code == CURLE_OPERATION_TIMEDOUT)
                response.error = kTimedOut;
            else
                response.error = curlError[0] ? curlError : curl_easy_strerror(code);
        }
        // An error answer keeps its body; a broken transfer keeps nothing of it.
        if (response.result == WebRequestResult::ConnectionError ||
            response.result == WebRequestResult::DataProcessingError)
            response.body.clear();
        return response;
    }
};

std::size_t OnWrite(char* data, std::size_t size, std::size_t count, void* active) {
    // Returning fewer bytes than were passed makes libcurl stop the transfer with a write error.
    return static_cast<Active*>(active)->Write(data, size * count) ? size * count : 0;
}

int OnProgress(void* active, curl_off_t, curl_off_t, curl_off_t, curl_off_t sent) {
    // A non-zero return makes libcurl abort the transfer.
    return static_cast<Active*>(active)->Progress(sent) ? 0 : 1;
}

std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* active) {
    static_cast<Active*>(active)->Header(std::string_view(data, size * count));
    return size * count;
}

struct Command {
    std::shared_ptr<WebTransfer> transfer;
    bool abort = false;
};

class Worker {
public:
    static Worker& Instance() {
        // Created on first use and not deleted, so no destructor runs at exit while the thread may
        // still be joinable. The reset callback is registered once, along with it.
        static Worker* worker = [] {
            auto* made = new Worker();
            Player::AddResetCallback([] { WebWorker::Stop(); });
            return made;
        }();
        return *worker;
    }

    void Push(Command command) {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!thread_.joinable()) {
            // With no thread running there is nothing for an abort to clean up, so it does not
            // start one.
            if (command.abort) return;
            static std::once_flag global;
            // Needed once per process, while the thread and multi handle can be made again after
            // each Stop.
            std::call_once(global, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
            multi_ = curl_multi_init();
            stopping_ = false;
            thread_ = std::thread([this] { Run(); });
        }
        commands_.push_back(std::move(command));
        // Cuts short the poll in Run, which could otherwise leave the command waiting for up to a
        // second. libcurl allows this call from another thread.
        curl_multi_wakeup(multi_);
    }

    void Stop() {
        std::thread running;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (!thread_.joinable()) return;
            stopping_ = true;
            curl_multi_wakeup(multi_);
            // Moved out so that the join happens without the mutex. Run takes that mutex to see
            // stopping_, so joining while holding it would deadlock.
            running = std::move(thread_);
        }
        running.join();
        std::lock_guard<std::mutex> lock(mutex_);
        // Must follow the join, since Run still removes its remaining transfers from this handle
        // on its way out.
        curl_multi_cleanup(multi_);
        multi_ = nullptr;
    }

    bool IsRunning() {
        std::lock_guard<std::mutex> lock(mutex_);
        return thread_.joinable();
    }

private:
    void Run() {
        for (;;) {
            std::deque<Command> commands;
            bool stopping = false;
            {
                std::lock_guard<std::mutex> lock(mutex_);
                // Swapping keeps the lock short, so Push does not wait while Begin reads a file or
                // sets up a transfer.
                commands.swap(commands_);
                stopping = stopping_;
            }
            for (Command& command : commands) {
                if (command.abort) {
                    Drop(command.transfer);
                } else if (stopping) {
                    // Starts still queued at a stop are ended as aborted; otherwise their requests
                    // would stay in progress.
                    if (command.transfer->TryFinish(Aborted()))
                        System::MainThread::Post(&WebCompletions::Publish);
                } else {
                    Begin(std::move(command.transfer));
                }
            }
            if (stopping) break;
            int running = 0;
            curl_multi_perform(multi_, &running);
            Collect();
            // Sleeps until a socket is ready, a libcurl timer is due, Push or Stop wakes it, or
            // 1000 ms have passed.
            curl_multi_poll(multi_, nullptr, 0, 1000, nullptr);
        }
        while (!active_.empty()) End(active_.back().get(), Aborted());
    }

    void Begin(std::shared_ptr<WebTransfer> transfer) {
        // Aborted while still queued: the transfer has already ended and its completion is posted.
        if (transfer->abortRequested.load(std::memory_order_relaxed)) return;
        auto active = std::make_unique<Active>();
        active->transfer = std::move(transfer);
        Active& a = *active;
        // The output is opened before anything is sent, so a path that cannot be written fails
        // without contacting the server.
        if (a.transfer->sink == WebTransfer::Sink::File && !a.OpenFile()) {
            WebResponse failed;
            failed.result = WebRequestResult::DataProcessingError;
            failed.error = a.writeError;
            a.Finish(std::move(failed));
            return;
        }
        if (a.transfer->local) {
            // A local read finishes within this call, so its Active does not enter active_ and is
            // destroyed on return.
            a.Finish(ReadLocal(a));
            return;
        }
        a.easy = curl_easy_init();
        if (!a.easy) {
            WebResponse failed;
            failed.result = WebRequestResult::ConnectionError;
            failed.error = "Cannot create a transfer";
            a.Finish(std::move(failed));
            return;
        }
        Configure(a);
        curl_multi_add_handle(multi_, a.easy);
        // Moving the unique_ptr leaves the Active at the address that Configure gave to libcurl.
        active_.push_back(std::move(active));
    }

    static void Configure(Active& a) {
        const WebTransfer& t = *a.transfer;
        CURL* easy = a.easy;
        curl_easy_setopt(easy, CURLOPT_URL, t.url.c_str());
        // Lets Collect find the Active that belongs to a finished easy handle.
        curl_easy_setopt(easy, CURLOPT_PRIVATE, &a);
        // Keeps libcurl from using signals for time-outs, which would disturb a program with
        // several threads.
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, a.curlError);
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, kConnectTimeoutMs);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &OnWrite);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &a);
        curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &OnHeader);
        curl_easy_setopt(easy, CURLOPT_HEADERDATA, &a);
        // libcurl reads 0 as no limit, so a positive time-out below a millisecond is raised to 1:
        // 0.4 ms would otherwise be cut to 0.
        if (t.timeout > System::TimeSpan::Zero())
            curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS,
                             std::max(1L, static_cast<long>(t.timeout.TotalMilliseconds())));
        // Called at least once a second while the transfer runs, so a stall ends within a second
        // of its time.
        curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &OnProgress);
        curl_easy_setopt(easy, CURLOPT_XFERINFODATA, &a);

        if (t.method == "GET") {
            curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
        } else if (t.method == "HEAD") {
            // Makes libcurl send HEAD and expect no body; changing only the method name would
            // leave it waiting for one.
            curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
        } else {
            // The POSTFIELDS option below already makes a POST. For PUT, only the word in the
            // request line is replaced.
            if (t.method != "POST") curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, t.method.c_str());
        }
        bool hasContentType = false;
        for (const auto& [name, value] : t.headers) {
            // "Name;" sends a header with an empty value ("Name:" would remove it).
            std::string line = value.empty() ? name + ";" : name + ": " + value;
            // The list copies the string, so the local line may go out of scope.
            a.headerList = curl_slist_append(a.headerList, line.c_str());
            if (curl_strequal(name.c_str(), "Content-Type")) hasContentType = true;
        }
        if (t.upload) {
            // Without an explicit size libcurl would measure the body with strlen and cut it at
            // the first NUL byte.
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t.upload->size()));
            // Not copied by libcurl; the pointer holds because the Active owns a share of the
            // transfer and its upload is fixed after the send.
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, t.upload->data());
            // With no type given, "Content-Type:" keeps libcurl from sending its form type.
            if (!hasContentType) {
                std::string line = "Content-Type:";
                if (!t.uploadContentType.empty()) line += " " + t.uploadContentType;
                a.headerList = curl_slist_append(a.headerList, line.c_str());
            }
            // Send the body at once rather than waiting on "100 Continue".
            a.headerList = curl_slist_append(a.headerList, "Expect:");
        }
        if (a.headerList) curl_easy_setopt(easy, CURLOPT_HTTPHEADER, a.headerList);
    }

    static WebResponse ReadLocal(Active& a) {
        const std::filesystem::path& path = *a.transfer->local;
        WebResponse response;
        std::FILE* in = std::fopen(path.c_str(), "rb");
        std::string failure;
        if (!in) {
            failure = SystemError(errno);
        } else {
            std::vector<char> chunk(kFileChunk);
            for (;;) {
                std::size_t got = std::fread(chunk.data(), 1, chunk.size(), in);
                if (got > 0 && !a.Write(chunk.data(), got)) break;
                // A short read means the end or an error, which ferror tells apart. A file of
                // 150,000 bytes arrives as 65,536, 65,536 and 18,928; one of exactly 65,536 takes
                // a second, empty read to end.
                if (got < chunk.size()) {
                    if (std::ferror(in)) failure = SystemError(errno);
                    break;
                }
            }
            std::fclose(in);
        }
        if (!failure.empty()) {
            response.result = WebRequestResult::ConnectionError;
            response.error = "Cannot read file " + path.string() + ": " + failure;
        } else if (!a.writeError.empty()) {
            response.result = WebRequestResult::DataProcessingError;
            response.error = a.writeError;
        } else if (a.transfer->abortRequested.load(std::memory_order_relaxed)) {
            return Aborted();
        } else {
            response.result = WebRequestResult::Success;
            // This code also meets the default 2xx rule in Keeps, so a download from a file URL
            // replaces its output.
            response.code = 200;
            response.body = std::move(a.body);
        }
        return response;
    }

    void Collect() {
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            char* found = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &found);
            // The answer is built first, because the message is no longer valid once End removes
            // the handle.
            if (auto* a = reinterpret_cast<Active*>(found)) End(a, a->Answer(message->data.result));
        }
    }

    void Drop(const std::shared_ptr<WebTransfer>& transfer) {
        auto found = std::find_if(active_.begin(), active_.end(),
                                  [&](const std::unique_ptr<Active>& a) { return a->transfer == transfer; });
        // An abort has already ended the transfer, so this response is discarded; the call serves
        // to free the handle and remove the temporary file. A transfer that has finished is not
        // found, and nothing happens.
        if (found != active_.end()) End(found->get(), Aborted());
    }

    // Removes the transfer from the multi handle and ends it.
    void End(Active* a, WebResponse response) {
        // The handle leaves the multi handle before its cleanup, and both come before Finish, so
        // no callback can write while the file is committed.
        curl_multi_remove_handle(multi_, a->easy);
        curl_easy_cleanup(a->easy);
        a->easy = nullptr;
        a->Finish(std::move(response));
        // Destroys the Active, so nothing may use it after this.
        std::erase_if(active_, [a](const std::unique_ptr<Active>& each) { return each.get() == a; });
    }

    // Guards thread_, stopping_ and commands_. The worker uses multi_ without it, since that is
    // set before the thread starts and cleaned up after the join.
    std::mutex mutex_;
    std::thread thread_;
    CURLM* multi_ = nullptr;
    bool stopping_ = false;
    std::deque<Command> commands_;
    std::vector<std::unique_ptr<Active>> active_;  // worker thread only
};

}  // namespace

namespace {

// The transfers started and not yet seen ended; main thread only.
std::vector<std::weak_ptr<WebTransfer>>& Started() {
    static auto* started = new std::vector<std::weak_ptr<WebTransfer>>();
    return *started;
}

}  // namespace

void WebWorker::Start(std::shared_ptr<WebTransfer> transfer) {
    // Pruned at each start, so the list does not keep growing when WaitForAll is not called.
    std::erase_if(Started(), [](const std::weak_ptr<WebTransfer>& each) {
        auto held = each.lock();
        return !held || held->isDone();
    });
    Started().push_back(transfer);
    Worker::Instance().Push(Command{std::move(transfer)});
}

bool WebWorker::WaitForAll(int limitMs) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
    for (;;) {
        std::erase_if(Started(), [](const std::weak_ptr<WebTransfer>& each) {
            auto held = each.lock();
            return !held || held->isDone();
        });
        if (Started().empty()) return true;
        // Checked after the list, so a limit of 0 still answers true when nothing is left. True
        // means the transfers are done; their operations complete later, as no completion runs in
        // this loop.
        if (std::chrono::steady_clock::now() >= until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

bool WebWorker::Abort(const std::shared_ptr<WebTransfer>& transfer) {
    // The request is done at once for the caller, without waiting for the worker. False means it
    // had already ended.
    if (!transfer->TryFinish(Aborted())) return false;
    transfer->abortRequested.store(true, std::memory_order_relaxed);
    // Only cleanup is left for the worker: closing the connection and removing a partial file.
    Worker::Instance().Push(Command{transfer, true});
    System::MainThread::Post(&WebCompletions::Publish);
    return true;
}

void WebWorker::Stop() {
    Worker::Instance().Stop();
}

bool WebWorker::IsRunning() {
    return Worker::Instance().IsRunning();
}

}  // namespace Engine::Detail
