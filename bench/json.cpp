// Reading and writing a 1 MB document with the framework's JSON code and with nlohmann's
// ordered_json on the same input. The *_Ratio benchmark reports framework speed / nlohmann speed.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <random>
#include <string>

#include <nlohmann/json.hpp>

#include "framework/core/json/Json.h"

namespace {

std::string MakeText(std::mt19937& rng, int minLen, int maxLen) {
    static const char alphabet[] = "abcdefghijklmnopqrstuvwxyz ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_-";
    std::uniform_int_distribution<int> len(minLen, maxLen);
    std::uniform_int_distribution<int> pick(0, sizeof alphabet - 2);
    std::string s;
    const int n = len(rng);
    for (int i = 0; i < n; ++i) s.push_back(alphabet[pick(rng)]);
    if (rng() % 8 == 0) s += "\\n\\\"q\\\"";  // a few escapes
    return s;
}

void AppendValue(std::string& out, std::mt19937& rng, int depth) {
    const int choice = depth > 3 ? static_cast<int>(rng() % 4) : static_cast<int>(rng() % 6);
    switch (choice) {
        case 0: out += std::to_string(static_cast<int>(rng() % 2000000) - 1000000); break;
        case 1: {
            char buf[32];
            std::snprintf(buf, sizeof buf, "%.6f", std::uniform_real_distribution<double>(-1000, 1000)(rng));
            out += buf;
            break;
        }
        case 2: out += "\"" + MakeText(rng, 3, 24) + "\""; break;
        case 3: out += (rng() % 3 == 0) ? "null" : (rng() % 2 ? "true" : "false"); break;
        case 4: {
            out += "[";
            const int n = 2 + static_cast<int>(rng() % 6);
            for (int i = 0; i < n; ++i) {
                if (i) out += ",";
                AppendValue(out, rng, depth + 1);
            }
            out += "]";
            break;
        }
        default: {
            out += "{";
            const int n = 2 + static_cast<int>(rng() % 6);
            for (int i = 0; i < n; ++i) {
                if (i) out += ",";
                out += "\"key" + std::to_string(i) + MakeText(rng, 0, 6) + "\":";
                AppendValue(out, rng, depth + 1);
            }
            out += "}";
            break;
        }
    }
}

const std::string& Document() {
    static const std::string doc = [] {
        std::mt19937 rng(20261227);
        std::string out = "{\"items\":[";
        bool first = true;
        while (out.size() < 1024 * 1024) {
            if (!first) out += ",";
            first = false;
            out += "{\"id\":" + std::to_string(out.size()) + ",\"name\":\"" + MakeText(rng, 4, 16) + "\",\"data\":";
            AppendValue(out, rng, 0);
            out += ",\"tags\":[\"a\",\"b\",\"c\"],\"score\":" + std::to_string(static_cast<int>(rng() % 100000)) + ".5}";
        }
        out += "]}";
        return out;
    }();
    return doc;
}

void BM_Read_Jotter(benchmark::State& state) {
    const std::string& doc = Document();
    for (auto _ : state) {
        Jotter::JsonValue v = Jotter::Json::Deserialize(doc);
        benchmark::DoNotOptimize(v);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * doc.size()));
}
BENCHMARK(BM_Read_Jotter)->Unit(benchmark::kMillisecond);

void BM_Read_Nlohmann(benchmark::State& state) {
    const std::string& doc = Document();
    for (auto _ : state) {
        auto v = nlohmann::ordered_json::parse(doc);
        benchmark::DoNotOptimize(v);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * doc.size()));
}
BENCHMARK(BM_Read_Nlohmann)->Unit(benchmark::kMillisecond);

void BM_Write_Jotter(benchmark::State& state) {
    const Jotter::JsonValue v = Jotter::Json::Deserialize(Document());
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::string text = Jotter::Json::Serialize(v);
        bytes = text.size();
        benchmark::DoNotOptimize(text);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_Write_Jotter)->Unit(benchmark::kMillisecond);

void BM_Write_Nlohmann(benchmark::State& state) {
    const auto v = nlohmann::ordered_json::parse(Document());
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::string text = v.dump();
        bytes = text.size();
        benchmark::DoNotOptimize(text);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_Write_Nlohmann)->Unit(benchmark::kMillisecond);

// The fastest of a number of runs: the least disturbed by other work on the machine.
template <class F>
double BestSeconds(F&& f) {
    using Clock = std::chrono::steady_clock;
    f();  // warm up
    double best = 1e9;
    for (int run = 0; run < 15; ++run) {
        const auto start = Clock::now();
        f();
        best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count());
    }
    return best;
}

// Counters read_ratio and write_ratio: how many times faster the framework's code is.
void BM_Ratio(benchmark::State& state) {
    const std::string& doc = Document();
    const Jotter::JsonValue ours = Jotter::Json::Deserialize(doc);
    const auto theirs = nlohmann::ordered_json::parse(doc);
    double readRatio = 0, writeRatio = 0;
    for (auto _ : state) {
        const double readOurs = BestSeconds([&] { benchmark::DoNotOptimize(Jotter::Json::Deserialize(doc)); });
        const double readTheirs = BestSeconds([&] { benchmark::DoNotOptimize(nlohmann::ordered_json::parse(doc)); });
        const double writeOurs = BestSeconds([&] { benchmark::DoNotOptimize(Jotter::Json::Serialize(ours)); });
        const double writeTheirs = BestSeconds([&] { benchmark::DoNotOptimize(theirs.dump()); });
        readRatio = readTheirs / readOurs;
        writeRatio = writeTheirs / writeOurs;
    }
    state.counters["read_ratio"] = readRatio;
    state.counters["write_ratio"] = writeRatio;
}
BENCHMARK(BM_Ratio)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
