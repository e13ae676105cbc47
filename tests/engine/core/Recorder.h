/*
 * Turns the hooks the engine calls on a component into text lines in one shared list, so tests can
 * compare the order of calls across objects and phases. Each override calls the base hook first
 * and then writes its line; the optional actions for create and update run after that. Nothing
 * here empties the list, so tests clear it themselves.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"

namespace Testing {

// Hook calls in the order they happened, as "label:hook".
inline std::vector<std::string>& HookLines() {
    // Being a static of an inline function, this is one list for all source files that include the
    // header. It has no lock, so threads must not append at the same time.
    static std::vector<std::string> lines;
    return lines;
}

// A component that writes every hook to HookLines and can run an action in its update.
class Recorder : public Engine::Component {
public:
    std::string label;
    int value = 0;
    std::function<void(Recorder&)> onUpdate;
    std::function<void(Recorder&)> onCreate;

protected:
    // Without a label the name is used, which is why a Recorder on an object named A writes
    // "A:update".
    void Write(const char* hook) { HookLines().push_back((label.empty() ? name() : label) + ":" + hook); }
    void OnCreate() override {
        Component::OnCreate();
        Write("create");
        if (onCreate) onCreate(*this);
    }
    void OnEnable() override {
        Component::OnEnable();
        Write("enable");
    }
    void OnStart() override {
        Component::OnStart();
        Write("start");
    }
    void OnUpdate() override {
        Component::OnUpdate();
        Write("update");
        // Runs after the line is written, so lines the action adds follow this component's update
        // line.
        if (onUpdate) onUpdate(*this);
    }
    void OnLateUpdate() override {
        Component::OnLateUpdate();
        Write("late");
    }
    void OnDisable() override {
        Component::OnDisable();
        Write("disable");
    }
    void OnDestroy() override {
        Component::OnDestroy();
        Write("destroy");
    }
    void OnApplicationPause(bool paused) override {
        Component::OnApplicationPause(paused);
        Write(paused ? "pause" : "resume");
    }
    void OnApplicationFocus(bool focused) override {
        Component::OnApplicationFocus(focused);
        Write(focused ? "focus" : "blur");
    }
};

}  // namespace Testing
