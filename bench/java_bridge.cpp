// Calls through the Java bridge against calling the same C++ function directly: a static call with
// two string arguments, and a round trip in which a static call hands a proxy back its argument
// (directly: a C++ function handing the same callback wrapper its argument). Each benchmark
// reports the bridge's cost (bridge_ns), the direct cost (direct_ns) and bridge / direct (ratio);
// the round trip also reports the bare callee alone (bare_ns).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/java/JavaClass.h"
#include "engine/java/JavaClasses.h"
#include "engine/java/JavaProxy.h"
#include "framework/core/utilities/JavaCallbackWrappers.h"
#include "runtime/MainThread.h"

namespace JavaBridgeBench {

using namespace Engine;

const std::string kKey = "com.example.key";
const std::string kValue = "a value of the key";

// The work behind the static method: a key path from its two parts.
[[gnu::noinline]] std::int32_t JoinLength(const std::string& a, const std::string& b) {
    std::string joined = a + "/" + b;
    return static_cast<std::int32_t>(joined.size());
}

// The work behind the callback.
std::int64_t received = 0;
[[gnu::noinline]] void OnValue(std::int32_t value) {
    received += value;
}

using Modules::Atrium::InteropServices::AndroidJni::Int32CallbackWrapper;

// The static method's body without the bridge.
[[gnu::noinline]] void PingDirect(Int32CallbackWrapper& callback, std::int32_t value) {
    callback.onComplete(value);
}

void Register() {
    System::MainThread::Record();
    JavaClasses::Register(
        JavaClassDefinition("com.example.Bench")
            .Static("int Join(String, String)",
                    [](JavaArgs args) {
                        return JavaValue(JoinLength(std::get<std::string>(args[0].Get()),
                                                    std::get<std::string>(args[1].Get())));
                    })
            .Static("void Ping(org.atrium.foundation.callbacks.EngineInt32Callback, int)", [](JavaArgs args) {
                std::get<std::shared_ptr<JavaProxy>>(args[0].Get())->Invoke("onComplete", {args[1]});
                return JavaValue();
            }));
}

template <class F>
double NanosecondsPerCall(F call) {
    constexpr int calls = 2000000;
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < calls; ++i) call();
    auto elapsed = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
    return elapsed / calls;
}

// Runs `bridge` in the benchmark loop and reports it against `direct`.
template <class B, class D>
void Compare(benchmark::State& state, B bridge, D direct) {
    for (int i = 0; i < 1000; ++i) bridge();
    auto start = std::chrono::steady_clock::now();
    std::int64_t calls = 0;
    for (auto _ : state) {
        bridge();
        ++calls;
    }
    auto elapsed = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
    const double bridgeNs = elapsed / static_cast<double>(calls);
    const double directNs = NanosecondsPerCall(direct);
    state.counters["bridge_ns"] = bridgeNs;
    state.counters["direct_ns"] = directNs;
    state.counters["ratio"] = bridgeNs / directNs;
}

void StaticCallWithTwoStrings(benchmark::State& state) {
    Register();
    JavaClass bench("com.example.Bench");
    Compare(
        state,
        [&] {
            benchmark::DoNotOptimize(bench.CallStatic<std::int32_t>("Join", {kKey, kValue}));
        },
        [] { benchmark::DoNotOptimize(JoinLength(kKey, kValue)); });
}
BENCHMARK(StaticCallWithTwoStrings);

void ProxyCallbackRoundTrip(benchmark::State& state) {
    Register();
    JavaClass bench("com.example.Bench");
    auto callback = std::make_shared<Int32CallbackWrapper>(System::Action<std::int32_t>(&OnValue));
    std::int32_t value = 0;
    Compare(
        state,
        [&] {
            bench.CallStatic("Ping", {callback, ++value});
        },
        [&] { PingDirect(*callback, ++value); });
    state.counters["bare_ns"] = NanosecondsPerCall([&] { OnValue(++value); });
    benchmark::DoNotOptimize(received);
}
BENCHMARK(ProxyCallbackRoundTrip);

}  // namespace JavaBridgeBench
