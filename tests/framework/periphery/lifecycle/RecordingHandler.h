#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "framework/periphery/lifecycle/IAppLifecycleHandler.h"

namespace LifecycleTests {

// A lifecycle handler that writes "<name>.<event>" to a shared journal; it can throw on one
// event and run a hook when it hears one (to change the dispatcher during a pass).
class RecordingHandler final : public Modules::Atrium::Hosting::IAppLifecycleHandler {
public:
    using Journal = std::shared_ptr<std::vector<std::string>>;

    RecordingHandler(std::string name, Journal journal) : name(std::move(name)), journal(std::move(journal)) {}

    void OnAppLaunch() override { Hear("launch"); }
    void OnAppResume() override { Hear("resume"); }
    void OnAppPause() override { Hear("pause"); }
    void OnAppQuit() override { Hear("quit"); }

    std::string name;
    Journal journal;
    std::string failOn;              // the event that throws std::runtime_error("<name> failed")
    std::function<void()> whenHeard;  // runs at every event, before a failure

private:
    void Hear(const char* event) {
        journal->push_back(name + "." + event);
        // a copy, so the hook may replace itself
        if (auto hook = whenHeard) hook();
        if (failOn == event) throw std::runtime_error(name + " failed");
    }
};

inline RecordingHandler::Journal NewJournal() { return std::make_shared<std::vector<std::string>>(); }

}  // namespace LifecycleTests
