#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "engine/java/JavaProxy.h"
#include "engine/java/Phone.h"

namespace EngineTests {

// A proxy that records each call the Java side makes (method, arguments as the bridge
// describes them, thread) and answers through `answer` (null by default). Safe from any thread.
class RecordingProxy : public Engine::JavaProxy {
public:
    struct Call {
        std::string text;  // "OnCallback(true, 2)"
        std::thread::id thread;
    };
    using Answer = std::function<Engine::JavaValue(std::string_view method, Engine::JavaArgs args)>;

    explicit RecordingProxy(std::string javaInterface, Answer answer = {})
        : JavaProxy(std::move(javaInterface)), answer_(std::move(answer)) {}

    std::vector<Call> Calls() const {
        std::lock_guard lock(mutex_);
        return calls_;
    }
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const Call& call : Calls()) texts.push_back(call.text);
        return texts;
    }

protected:
    Engine::JavaValue OnInvoke(std::string_view method, Engine::JavaArgs args) override {
        std::string text = std::string(method) + "(";
        for (std::size_t i = 0; i < args.size(); ++i) text += (i ? ", " : "") + args[i].Describe();
        {
            std::lock_guard lock(mutex_);
            calls_.push_back({text + ")", std::this_thread::get_id()});
        }
        return answer_ ? answer_(method, args) : Engine::JavaValue();
    }

private:
    Answer answer_;
    mutable std::mutex mutex_;
    std::vector<Call> calls_;
};

// The id of the phone's thread (it runs something there to learn it).
inline std::thread::id PhoneThreadId() {
    std::thread::id id;
    Engine::Phone::Post([&] { id = std::this_thread::get_id(); });
    Engine::Phone::Flush();
    return id;
}

}  // namespace EngineTests
