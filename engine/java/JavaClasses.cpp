/*
 * Keeps the process-wide table of Java class definitions by name. The defaults are installed
 * lazily, by whichever of Register, Unregister or Find comes first, or by Reset. Changes to the
 * table raise a generation number, by which holders of a definition can tell that theirs may be
 * out of date.
 */
#include "engine/java/JavaClasses.h"

#include <atomic>
#include <map>
#include <mutex>
#include <shared_mutex>

#include "engine/java/PhoneInternals.h"

namespace Engine {
namespace {

struct Registry {
    std::shared_mutex mutex;
    // std::less<> allows lookups by string_view without building a string.
    std::map<std::string, std::shared_ptr<const JavaClassDefinition>, std::less<>> classes;
    bool installed = false;
    std::atomic<std::uint64_t> generation{1};
    std::vector<std::function<std::vector<JavaClassDefinition>()>> extraDefaults;
};

Registry& State() {
    // Never deleted, so the registry is still usable while other static objects are destroyed at
    // exit.
    static Registry* registry = new Registry();
    return *registry;
}

void Install(Registry& registry, std::vector<JavaClassDefinition> definitions) {
    for (JavaClassDefinition& definition : definitions) {
        // The name is copied first because the definition is moved away on the next line.
        std::string name = definition.Name();
        registry.classes[name] = std::make_shared<const JavaClassDefinition>(std::move(definition));
    }
}

// The caller must hold the exclusive lock. The makers run under it, so they must not call back
// into JavaClasses. Later installs replace equal names, so added defaults can override the phone
// classes.
void InstallDefaults(Registry& registry) {
    registry.classes.clear();
    Install(registry, Detail::PhoneClasses());
    for (const auto& make : registry.extraDefaults) Install(registry, make());
    registry.installed = true;
    registry.generation.fetch_add(1, std::memory_order_release);
}

}  // namespace

void JavaClasses::Register(JavaClassDefinition definition) {
    Detail::EnsurePhoneResetHook();
    Registry& registry = State();
    auto shared = std::make_shared<const JavaClassDefinition>(std::move(definition));
    std::unique_lock lock(registry.mutex);
    // Must come before the insert: installing later would clear the table and lose the new class.
    if (!registry.installed) InstallDefaults(registry);
    // std::move is only a cast here; the pointer is emptied by the assignment itself, after Name()
    // has been read.
    registry.classes[shared->Name()] = std::move(shared);
    registry.generation.fetch_add(1, std::memory_order_release);
}

bool JavaClasses::Unregister(std::string_view name) {
    Registry& registry = State();
    std::unique_lock lock(registry.mutex);
    if (!registry.installed) InstallDefaults(registry);
    auto it = registry.classes.find(name);
    if (it == registry.classes.end()) return false;
    registry.classes.erase(it);
    registry.generation.fetch_add(1, std::memory_order_release);
    return true;
}

std::shared_ptr<const JavaClassDefinition> JavaClasses::Find(std::string_view name) {
    Detail::EnsurePhoneResetHook();
    Registry& registry = State();
    {
        std::shared_lock lock(registry.mutex);
        if (registry.installed) {
            auto it = registry.classes.find(name);
            return it == registry.classes.end() ? nullptr : it->second;
        }
    }
    std::unique_lock lock(registry.mutex);
    // Checked again, since another thread may have installed the defaults between the two locks.
    if (!registry.installed) InstallDefaults(registry);
    auto it = registry.classes.find(name);
    return it == registry.classes.end() ? nullptr : it->second;
}

std::vector<std::string> JavaClasses::Names() {
    // Called only to get the defaults installed, and before locking, because Find takes the same
    // mutex.
    Find("");
    Registry& registry = State();
    std::shared_lock lock(registry.mutex);
    std::vector<std::string> names;
    for (const auto& [name, definition] : registry.classes) names.push_back(name);
    return names;
}

std::uint64_t JavaClasses::Generation() noexcept { return State().generation.load(std::memory_order_acquire); }

void JavaClasses::AddDefaults(std::function<std::vector<JavaClassDefinition>()> make) {
    Registry& registry = State();
    std::unique_lock lock(registry.mutex);
    registry.extraDefaults.push_back(std::move(make));
    if (!registry.installed) return;  // installed with the rest on first use
    // Runs only the new maker, so classes registered by hand stay unless it supplies the same
    // name.
    Install(registry, registry.extraDefaults.back()());
    registry.generation.fetch_add(1, std::memory_order_release);
}

// Drops registered classes and brings back removed defaults, while makers given to AddDefaults are
// kept and run again.
void JavaClasses::Reset() {
    Registry& registry = State();
    std::unique_lock lock(registry.mutex);
    InstallDefaults(registry);
}

}  // namespace Engine
