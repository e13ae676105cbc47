/*
 * Plug-ins that record which lifecycle steps a host calls on them, and in what order. Spies given
 * the same Journal pointer append to one vector, so a test can compare order across plug-ins as
 * well as within one. The public fields are the controls: a test sets failOn or pendingConfigure
 * before the host reaches that step, and reads seenHost afterwards.
 */
#pragma once

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "framework/periphery/hosting/IAppHost.h"
#include "framework/periphery/hosting/IAppHostBuilder.h"
#include "framework/periphery/hosting/IAppHostPlugin.h"
#include "runtime/TaskCompletionSource.h"
#include "runtime/Type.h"

namespace HostingTests {

using Journal = std::shared_ptr<std::vector<std::string>>;

// A plug-in that writes "<name>.setup", "<name>.configure" and "<name>.run" to a journal. It can
// fail a step, or hold its configure step until the test settles `pendingConfigure`.
class SpyPlugin : public Modules::Atrium::Hosting::IAppHostPlugin {
public:
    SpyPlugin(std::string name, Modules::Atrium::Hosting::AppHostLayer layer, Journal journal)
        : name(std::move(name)), layer(layer), journal(std::move(journal)) {}

    Modules::Atrium::Hosting::AppHostLayer Layer() const override { return layer; }
    void Setup(Modules::Atrium::Hosting::IAppHostBuilder&) override { journal->push_back(name + ".setup"); }
    System::Task<> ConfigureAsync(const std::shared_ptr<Modules::Atrium::Hosting::IAppHost>& host) override {
        journal->push_back(name + ".configure");
        // Stored before any failure is raised, so a test can inspect the host even when
        // configuring fails.
        seenHost = host;
        // Throws straight out of the call, whereas a failing run step returns a faulted task;
        // callers therefore meet both ways an asynchronous step can fail.
        if (failOn == "configure") throw std::runtime_error(name + " cannot configure");
        if (pendingConfigure) return pendingConfigure->Task();
        return System::Task<>::CompletedTask();
    }
    System::Task<> RunAsync(const std::shared_ptr<Modules::Atrium::Hosting::IAppHost>&) override {
        journal->push_back(name + ".run");
        if (failOn == "run") return System::Task<>::FromException(std::make_exception_ptr(std::runtime_error(name + " cannot run")));
        return System::Task<>::CompletedTask();
    }

    std::string name;
    Modules::Atrium::Hosting::AppHostLayer layer;
    Journal journal;
    std::string failOn;
    // While this is empty, configuring completes at once. It is checked after failOn, so a spy
    // told to fail at "configure" never waits on it.
    std::optional<System::TaskCompletionSource<>> pendingConfigure;
    // Weak, so that the spy does not prolong the host's life; lock it before use.
    std::weak_ptr<Modules::Atrium::Hosting::IAppHost> seenHost;
};

// Plug-ins of different concrete types (a hub holds one per type).
class SpyA final : public SpyPlugin {
public:
    using SpyPlugin::SpyPlugin;
};
class SpyB final : public SpyPlugin {
public:
    using SpyPlugin::SpyPlugin;
};
class SpyC final : public SpyPlugin {
public:
    using SpyPlugin::SpyPlugin;
};

}  // namespace HostingTests

CREAMLINE_DECLARE_TYPE(HostingTests::SpyA);
