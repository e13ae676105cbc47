#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/java/JavaClassDefinition.h"

namespace Engine {

// The Java classes the bridge can reach: classes and interfaces implemented in C++. The default
// registration is the stand-in phone (Phone): its native library and platform classes. Tests
// register their own; every engine reset (Player::Reset) goes back to the default registration.
// Layers above the engine that stand behind classes of the phone (the kits) add them to the
// default registration with AddDefaults, when the program loads. Safe from any thread.
class JavaClasses {
public:
    // Replaces a class of the same name.
    static void Register(JavaClassDefinition definition);
    // False when no such class was registered.
    static bool Unregister(std::string_view name);
    // The class, or null.
    static std::shared_ptr<const JavaClassDefinition> Find(std::string_view name);
    static std::vector<std::string> Names();
    // Back to the default registration.
    static void Reset();
    // Adds the classes `make` answers to the default registration, now and at every reset, after
    // the phone's own (a class of the same name replaces the phone's).
    static void AddDefaults(std::function<std::vector<JavaClassDefinition>()> make);
    // Changes whenever a class is registered or removed, and at every reset.
    static std::uint64_t Generation() noexcept;
};

}  // namespace Engine
