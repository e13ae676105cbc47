// Saving and re-reading a preferences file of 1,000 keys through the file store.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/prefs/FilePrefsStore.h"

namespace {

// Two benchmarks time a store's Save, and the opening of a store with its first lookup, each in a
// temporary directory of its own. The directory is declared before the stores, so it is removed
// after they are destroyed. Filling the store happens ahead of the timed loops.
class Folder {
public:
    Folder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "creamline-bench-XXXXXX").string();
        // mkdtemp replaces the X's in the buffer itself, so pattern holds the real name only after
        // success.
        if (::mkdtemp(pattern.data()) != nullptr) {
            path = pattern;
        }
    }
    ~Folder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::filesystem::path path;
};

// A third each of ints, floats and short strings, as a game's settings and counters look.
void Fill(Engine::FilePrefsStore& store, int keys) {
    for (int i = 0; i < keys; ++i) {
        const std::string key = "key." + std::to_string(i);
        // With 1,000 keys this gives 334 ints, 333 floats and 333 strings: key.0 is 0, key.1 is
        // 0.37f and key.2 is {"level":2,"stars":3}.
        switch (i % 3) {
            case 0: store.Set(key, i); break;
            case 1: store.Set(key, static_cast<float>(i) * 0.37f); break;
            default: store.Set(key, std::string("{\"level\":") + std::to_string(i) + ",\"stars\":3}"); break;
        }
    }
}

void BM_PrefsSave(benchmark::State& state) {
    Folder folder;
    Engine::FilePrefsStore store(folder.path / "prefs.json");
    Fill(store, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        if (!store.Save()) {
            state.SkipWithError("save failed");
            // SkipWithError does not leave the loop by itself.
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PrefsSave)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_PrefsReadBack(benchmark::State& state) {
    Folder folder;
    {
        Engine::FilePrefsStore store(folder.path / "prefs.json");
        Fill(store, static_cast<int>(state.range(0)));
        store.Save();
    }
    for (auto _ : state) {
        Engine::FilePrefsStore store(folder.path / "prefs.json");
        // Asking for a key inside the timing counts the load whether the store reads its file on
        // construction or on first use.
        benchmark::DoNotOptimize(store.HasKey("key.0"));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PrefsReadBack)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
