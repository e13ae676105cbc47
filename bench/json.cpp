// Reading and writing a 1 MB document with the framework's JSON code and with nlohmann's
// ordered_json on the same input. The *_Ratio benchmark reports framework speed / nlohmann speed.
// BM_RecordWalkerRatio reads many records with the shared record walker and with the loop it
// replaced (kept below as the baseline), typed and through the type registry.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <random>
#include <string>

#include <nlohmann/json.hpp>

#include "framework/core/json/Json.h"
#include "runtime/DateTime.h"
#include "runtime/Guid.h"
#include "runtime/Type.h"

namespace {

// The length is drawn evenly from minLen to maxLen, both included, and the result is text for the
// inside of a JSON string: callers add the quotes themselves. The alphabet therefore holds no
// quote or backslash, and those appear only in the ready-made escapes.
std::string MakeText(std::mt19937& rng, int minLen, int maxLen) {
    static const char alphabet[] = "abcdefghijklmnopqrstuvwxyz ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_-";
    std::uniform_int_distribution<int> len(minLen, maxLen);
    // The bound is inclusive and sizeof counts the terminating zero, so 2 is taken off: one for
    // the zero, one to turn a count into a last index.
    std::uniform_int_distribution<int> pick(0, sizeof alphabet - 2);
    std::string s;
    const int n = len(rng);
    for (int i = 0; i < n; ++i) s.push_back(alphabet[pick(rng)]);
    // These are added in escaped form, 7 characters of JSON that decode to 4 (a newline and a
    // quoted q), so a text can be up to 7 longer than maxLen.
    if (rng() % 8 == 0) s += "\\n\\\"q\\\"";  // a few escapes
    return s;
}

// Appends one random JSON value, calling itself for arrays and objects. Past depth 3 only the four
// scalar cases can be drawn, so from a call at depth 0 containers nest at most four deep and the
// recursion ends.
void AppendValue(std::string& out, std::mt19937& rng, int depth) {
    const int choice = depth > 3 ? static_cast<int>(rng() % 4) : static_cast<int>(rng() % 6);
    switch (choice) {
        // The cast comes before the subtraction because rng() is unsigned and would wrap below
        // zero; the range is -1000000 to 999999.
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
                // The index, a single digit from 0 to 6, sits in front of the random tail, so no
                // two keys of one object are equal and neither library has duplicates to resolve.
                out += "\"key" + std::to_string(i) + MakeText(rng, 0, 6) + "\":";
                AppendValue(out, rng, depth + 1);
            }
            out += "}";
            break;
        }
    }
}

const std::string& Document() {
    // Built on the first call and kept, so benchmarks that fetch it before their loop do not time
    // its making.
    static const std::string doc = [] {
        // The fixed seed repeats the same document from run to run. The distributions' algorithms
        // are left to the standard library, so another library may produce different text.
        std::mt19937 rng(20261227);
        std::string out = "{\"items\":[";
        bool first = true;
        // The size is tested before an item is added, so the document ends past 1 MiB by up to one
        // item plus the closing brackets.
        while (out.size() < 1024 * 1024) {
            if (!first) out += ",";
            first = false;
            // The id is the length of the text so far, which makes ids rise without a counter: the
            // opening is 10 characters, so the first id is 10.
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
        // The value is destroyed at the end of each pass, so the time covers freeing the tree as
        // well as parsing; the nlohmann loop pays the same.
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
        // Throughput is based on the length of the text this writer produced, not on the source
        // document, since the two writers may format the same data at different lengths.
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
    // A starting value in seconds that any real run beats.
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
    // The document and both parsed trees are prepared before the loop, so the write timings
    // contain no parsing.
    const std::string& doc = Document();
    const Jotter::JsonValue ours = Jotter::Json::Deserialize(doc);
    const auto theirs = nlohmann::ordered_json::parse(doc);
    double readRatio = 0, writeRatio = 0;
    for (auto _ : state) {
        const double readOurs = BestSeconds([&] { benchmark::DoNotOptimize(Jotter::Json::Deserialize(doc)); });
        const double readTheirs = BestSeconds([&] { benchmark::DoNotOptimize(nlohmann::ordered_json::parse(doc)); });
        const double writeOurs = BestSeconds([&] { benchmark::DoNotOptimize(Jotter::Json::Serialize(ours)); });
        const double writeTheirs = BestSeconds([&] { benchmark::DoNotOptimize(theirs.dump()); });
        // Time of the other library over time of the framework: 12 ms against 4 ms gives 3, three
        // times faster.
        readRatio = readTheirs / readOurs;
        writeRatio = writeTheirs / writeOurs;
    }
    state.counters["read_ratio"] = readRatio;
    state.counters["write_ratio"] = writeRatio;
}
// One iteration is enough, as it already makes 64 passes: four measurements of one warm-up and 15
// timed runs.
BENCHMARK(BM_Ratio)->Iterations(1)->Unit(benchmark::kMillisecond);

// --- Record walker against the loop it replaced --------------------------------------------

struct Item {
    int id = 0;
    std::string name;
    double price = 0;
    int count = 0;
    std::vector<std::string> tags;
    bool flag = false;
    float ratio = 0;
};

}  // namespace

// The specialization has to stand outside the unnamed namespace, which is closed above and
// reopened below. The tuple's order is also the order in which BaselineReadRecord compares names.
template <>
struct Jotter::Record<Item> {
    static constexpr auto fields =
        std::make_tuple(Jotter::MakeField("id", &Item::id), Jotter::MakeField("name", &Item::name),
                        Jotter::MakeField("price", &Item::price), Jotter::MakeField("count", &Item::count),
                        Jotter::MakeField("tags", &Item::tags), Jotter::MakeField("flag", &Item::flag),
                        Jotter::MakeField("ratio", &Item::ratio));
};

namespace BenchJson {
// Adds no members; it gives the registry route a type of its own, while Item is described by
// Jotter::Record.
struct ErasedItem : Item {};
}  // namespace BenchJson

CREAMLINE_DECLARE_TYPE(BenchJson::ErasedItem);

// The names must match those in Record<Item>, so that the typed and the registry readers take the
// same seven keys from the document and skip the same one.
CREAMLINE_TYPE(BenchJson::ErasedItem, "BenchJson.ErasedItem") {
    b.Constructor<>()
        .Field("id", &BenchJson::ErasedItem::id)
        .Field("name", &BenchJson::ErasedItem::name)
        .Field("price", &BenchJson::ErasedItem::price)
        .Field("count", &BenchJson::ErasedItem::count)
        .Field("tags", &BenchJson::ErasedItem::tags)
        .Field("flag", &BenchJson::ErasedItem::flag)
        .Field("ratio", &BenchJson::ErasedItem::ratio);
}

namespace {

using Jotter::JSONParser;
using Jotter::ReadResult;
using TOKEN = Jotter::JSONParser::TOKEN;

// About 1 MB of records, each with one key no field takes.
const std::string& RecordDocument() {
    static const std::string doc = [] {
        std::mt19937 rng(7);
        std::string out = "[";
        for (int i = 0; out.size() < 1024 * 1024; ++i) {
            if (i) out += ",";
            // Record 3, for example, has id 3, price 3.25 and flag true. The unknown key holds an
            // object with an array inside, so skipping it means passing over a nested value.
            out += "{\"id\":" + std::to_string(i) + ",\"name\":\"" + MakeText(rng, 4, 16) + "\",\"price\":" +
                   std::to_string(i % 1000) + ".25,\"count\":" + std::to_string(static_cast<int>(rng() % 100)) +
                   ",\"tags\":[\"a\",\"bb\"],\"flag\":" + (i % 2 ? "true" : "false") +
                   ",\"unknown\":{\"x\":[1,2]},\"ratio\":0.5}";
        }
        out += "]";
        return out;
    }();
    return doc;
}

// The typed record loop as it was before the walker.
template <class T>
void BaselineReadField(JSONParser& parser, TOKEN token, T& field) {
    // Reading into a temporary leaves the field as it was when the result is not a Value.
    T value{};
    if (Jotter::ReadAs(parser, token, value) == ReadResult::Value) field = std::move(value);
}

template <class T>
ReadResult BaselineReadRecord(JSONParser& parser, TOKEN token, T& out) {
    if (token != TOKEN::CURLY_OPEN) return Jotter::SkipOrNull(parser, token);
    parser.Consume();
    // Enter and Leave are paired: a refused Enter returns at once without Leave, and each exit
    // after it calls Leave first.
    if (!parser.Enter()) return ReadResult::Null;
    std::string key;
    for (;;) {
        TOKEN t = parser.NextToken();
        if (t == TOKEN::CURLY_OPEN) {
            parser.Consume();
            continue;
        }
        // No Consume here, unlike for braces and colons: NextToken has already moved past the
        // comma. Repeated or trailing commas are therefore accepted.
        if (t == TOKEN::COMMA) continue;
        if (t == TOKEN::CURLY_CLOSE) break;
        if (t != TOKEN::STRING) {
            // Adds a note only if the parser has not already failed, so an earlier failure is not
            // followed by a second message about its consequences.
            if (!parser.Failed()) parser.Note(t == TOKEN::NONE ? "an object is cut short" : "a record key is not a quoted text");
            parser.Leave();
            return ReadResult::Null;
        }
        // One string serves all keys, so its capacity is reused.
        key.clear();
        parser.ReadString(key);
        if (parser.NextToken() != TOKEN::COLON) {
            parser.Note(fmt::format("a ':' is missing after the key '{}'", key.substr(0, 32)));
            parser.Leave();
            return ReadResult::Null;
        }
        parser.Consume();
        TOKEN vt = parser.NextToken();
        bool found = false;
        // Compares the key with each field name until one matches; after that `found`
        // short-circuits the rest. It is set before the read, so a field whose value is rejected
        // still counts as found and its value is not parsed a second time below. The trailing 0
        // gives both branches of the conditional the same type, as the read returns void.
        std::apply(
            [&](const auto&... field) {
                (((!found && field.name == key) ? (found = true, BaselineReadField(parser, vt, out.*(field.member)), 0) : 0),
                 ...);
            },
            Jotter::Record<T>::fields);
        // The value must be consumed even though nobody wants it. Otherwise the loop would meet
        // the brace of {"x":[1,2]}, step over it and take "x" for a key of this record.
        if (!found) parser.ParseByToken(vt);
    }
    parser.Leave();
    return ReadResult::Value;
}

// The tests ReadErased makes on the type before it reaches a record, so both sides pay them.
template <class... X>
bool IsBuiltin(const System::Type& type) {
    // The null test comes first because a type may have no C++ type_info to compare.
    return ((type.CppType() != nullptr && *type.CppType() == typeid(X)) || ...);
}

// For ErasedItem none of the 17 built-in comparisons match, so it pays for all of them and then
// for the enum, sequence, map and field tests.
bool ReachesRecord(const System::Type& type) {
    if (IsBuiltin<bool, char, signed char, unsigned char, short, unsigned short, int, unsigned int, long, unsigned long,
                  long long, unsigned long long, float, double, std::string, System::Guid, System::DateTime>(type))
        return false;
    return !type.IsEnum() && type.Sequence() == nullptr && type.Map() == nullptr && !type.AllFields().empty();
}

// The registry record loop as it was before the walker.
System::Type::Erased BaselineReadErasedRecord(JSONParser& parser, TOKEN token, const System::Type& type) {
    if (!ReachesRecord(type)) return nullptr;
    // A null object stands for two cases, a value that is not an object and a type that could not
    // be created; both skip the value and answer null.
    System::Type::Erased object = token == TOKEN::CURLY_OPEN ? type.CreateInstance() : nullptr;
    if (!object) {
        Jotter::SkipOrNull(parser, token);
        return nullptr;
    }
    parser.Consume();
    if (!parser.Enter()) return nullptr;
    std::string key;
    for (;;) {
        TOKEN t = parser.NextToken();
        if (t == TOKEN::CURLY_OPEN) {
            parser.Consume();
            continue;
        }
        if (t == TOKEN::COMMA) continue;
        if (t == TOKEN::CURLY_CLOSE) break;
        if (t != TOKEN::STRING) {
            if (!parser.Failed()) parser.Note(t == TOKEN::NONE ? "an object is cut short" : "a record key is not a quoted text");
            parser.Leave();
            return nullptr;
        }
        key.clear();
        parser.ReadString(key);
        if (parser.NextToken() != TOKEN::COLON) {
            parser.Note(fmt::format("a ':' is missing after the key '{}'", key.substr(0, 32)));
            parser.Leave();
            return nullptr;
        }
        parser.Consume();
        TOKEN vt = parser.NextToken();
        const System::Type::FieldInfo* field = type.FindField(key);
        // A static field is treated like an unknown key, since there is only an instance to write
        // to; its value is still consumed.
        if (field == nullptr || field->isStatic) {
            parser.ParseByToken(vt);
            continue;
        }
        ReadResult r = ReadResult::Null;
        // Only the outer record loop is the old one: field values go through the shared
        // ReadErased, so the comparison isolates the loop.
        System::Type::Erased value = Jotter::ReadErased(parser, vt, *field->type, r);
        if (r == ReadResult::Value) field->SetValue(object.get(), value);
    }
    parser.Leave();
    return object;
}

// Reads the array of records with `readOne` per element; answers how many were read.
template <class ReadOne>
std::size_t ReadItems(const std::string& doc, ReadOne&& readOne) {
    JSONParser parser(doc);
    if (parser.NextToken() != TOKEN::SQUARED_OPEN) return 0;
    parser.Consume();
    std::size_t count = 0;
    for (;;) {
        TOKEN t = parser.NextToken();
        if (t == TOKEN::COMMA) continue;
        // Anything but a comma or an opening brace ends the reading: the closing bracket, the end
        // of the text or an element that is not an object.
        if (t != TOKEN::CURLY_OPEN) break;
        // The brace is not consumed yet; `readOne` must take the whole object, brace included. A
        // record that fails is left out of the count without ending the loop.
        count += readOne(parser, t) ? 1 : 0;
    }
    return count;
}

std::size_t WalkTyped(const std::string& doc) {
    return ReadItems(doc, [](JSONParser& parser, TOKEN t) {
        // A new Item per record keeps values from leaking between records, and puts its
        // construction and destruction in the time on both sides.
        Item item;
        const bool ok = Jotter::ReadAs(parser, t, item) == ReadResult::Value;
        benchmark::DoNotOptimize(item);
        return ok;
    });
}

std::size_t BaselineTyped(const std::string& doc) {
    return ReadItems(doc, [](JSONParser& parser, TOKEN t) {
        Item item;
        const bool ok = BaselineReadRecord(parser, t, item) == ReadResult::Value;
        benchmark::DoNotOptimize(item);
        return ok;
    });
}

std::size_t WalkErased(const std::string& doc) {
    // Looked up once per document, so the registry lookup is not charged to each record.
    const System::Type& type = System::TypeOf<BenchJson::ErasedItem>();
    return ReadItems(doc, [&type](JSONParser& parser, TOKEN t) {
        ReadResult r = ReadResult::Null;
        System::Type::Erased item = Jotter::ReadErased(parser, t, type, r);
        benchmark::DoNotOptimize(item);
        return item != nullptr;
    });
}

std::size_t BaselineErased(const std::string& doc) {
    const System::Type& type = System::TypeOf<BenchJson::ErasedItem>();
    return ReadItems(doc, [&type](JSONParser& parser, TOKEN t) {
        System::Type::Erased item = BaselineReadErasedRecord(parser, t, type);
        benchmark::DoNotOptimize(item);
        return item != nullptr;
    });
}

void BM_RecordWalker_Typed(benchmark::State& state) {
    const std::string& doc = RecordDocument();
    for (auto _ : state) benchmark::DoNotOptimize(WalkTyped(doc));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * doc.size()));
}
BENCHMARK(BM_RecordWalker_Typed)->Unit(benchmark::kMillisecond);

void BM_RecordBaseline_Typed(benchmark::State& state) {
    const std::string& doc = RecordDocument();
    for (auto _ : state) benchmark::DoNotOptimize(BaselineTyped(doc));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * doc.size()));
}
BENCHMARK(BM_RecordBaseline_Typed)->Unit(benchmark::kMillisecond);

// Counters typed_ratio and erased_ratio: baseline time / walker time (1 or more: not slower).
void BM_RecordWalkerRatio(benchmark::State& state) {
    const std::string& doc = RecordDocument();
    // Checked before any timing, because a ratio means little if the sides read different numbers
    // of records. Only counts are compared, not contents; the test for 0 catches typed readers
    // that agree by reading nothing.
    if (WalkTyped(doc) != BaselineTyped(doc) || WalkErased(doc) != BaselineErased(doc) || WalkTyped(doc) == 0) {
        state.SkipWithError("the walker and the baseline read different counts");
        return;
    }
    double typedRatio = 0, erasedRatio = 0;
    for (auto _ : state) {
        // interleaved, so a change in the machine's load falls on both
        double walkTyped = 1e9, baseTyped = 1e9, walkErased = 1e9, baseErased = 1e9;
        // Each side keeps its best of five rounds of 15 timed runs, 75 in all.
        for (int round = 0; round < 5; ++round) {
            walkTyped = std::min(walkTyped, BestSeconds([&] { benchmark::DoNotOptimize(WalkTyped(doc)); }));
            baseTyped = std::min(baseTyped, BestSeconds([&] { benchmark::DoNotOptimize(BaselineTyped(doc)); }));
            walkErased = std::min(walkErased, BestSeconds([&] { benchmark::DoNotOptimize(WalkErased(doc)); }));
            baseErased = std::min(baseErased, BestSeconds([&] { benchmark::DoNotOptimize(BaselineErased(doc)); }));
        }
        // Baseline over walker: 10 ms against 8 ms gives 1.25.
        typedRatio = baseTyped / walkTyped;
        erasedRatio = baseErased / walkErased;
    }
    state.counters["typed_ratio"] = typedRatio;
    state.counters["erased_ratio"] = erasedRatio;
}
BENCHMARK(BM_RecordWalkerRatio)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
