/*
 * Reports the platform's unique identifier and system version, and derives a lasting device id
 * from the first. DeviceId looks in memory, then in storage, and hashes a new id only when both
 * have none. One mutex covers that whole path, so threads asking together get the same id.
 * RequestDeviceId and its async form are both built on it.
 */
#include "framework/core/device/DeviceInfo.h"

#include <algorithm>
#include <cctype>
#include <mutex>
#include <utility>

#include <fmt/format.h>

#include "engine/Debug.h"
#include "engine/app/SystemInfo.h"
#include "engine/core/Player.h"
#include "engine/java/JavaClass.h"
#include "framework/core/device/HashUtilities.h"
#include "framework/core/prefs/StorageUtility.h"
#include "framework/core/scheduler/ThreadDispatcher.h"
#include "runtime/Delay.h"

namespace Modules::General::HelperClasses {
namespace {

using Storage = Utilities::StorageUtility::StorageUtility;

struct Cache {
    std::mutex mutex;
    std::string deviceId;
};

Cache& State() {
    // Made on first use, so it is ready even for a call during static initialization.
    static Cache cache;
    return cache;
}

[[maybe_unused]] const bool resetHooked = [] {
    // Clears only the copy in memory; the next request loads the stored id again, so the device
    // keeps its id.
    Engine::Player::AddResetCallback([] {
        std::lock_guard lock(State().mutex);
        State().deviceId.clear();
    });
    return true;
}();

bool IsDeviceId(const std::string& text) {
    // A SHA-1 hash is 20 bytes, or 40 hex digits. Capitals are refused, so a stored id with "A" in
    // it counts as corrupt.
    return text.size() == 40 &&
           std::all_of(text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

std::string LowerCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The cached id, else the stored one, else a new one (stored).
std::string DeviceId() {
    Cache& cache = State();
    // Held through the load, the hash and the save; otherwise two first calls could both do the
    // work.
    std::lock_guard lock(cache.mutex);
    if (cache.deviceId.empty()) {
        std::string stored = Storage::Instance().Load(DeviceInfo::DeviceIdKey);
        if (!stored.empty() && !IsDeviceId(stored)) {
            const std::string aside = std::string(DeviceInfo::DeviceIdKey) + ".corrupt";
            // Saved aside first, because the new id will overwrite the original key.
            Storage::Instance().Save(aside, stored);
            Engine::Debug::LogError(fmt::format(
                "DeviceInfo: the stored device id is not 40 hex digits; it is kept aside under \"{}\" and made again.",
                aside));
            stored.clear();
        }
        cache.deviceId = std::move(stored);
    }
    if (cache.deviceId.empty()) {
        // Lowered before hashing, so "AB12" and "ab12" give the same id. Changing the salt or this
        // step would give new ids to devices with nothing stored.
        cache.deviceId = HashUtilities::Sha1Hash(LowerCase(DeviceInfo::UUID()), DeviceInfo::DeviceIdHashSalt);
        Storage::Instance().Save(DeviceInfo::DeviceIdKey, cache.deviceId);
    }
    return cache.deviceId;
}

}  // namespace

std::string DeviceInfo::UUID() {
    return Engine::SystemInfo::DeviceUniqueIdentifier();
}

std::string DeviceInfo::OperationSystemVersion() {
    std::string release;
    // The lambda fills a local by reference, so it has to run before CheckThreadAttach returns.
    ThreadDispatcher::CheckThreadAttach(
        [&] { release = Engine::JavaClass("android.os.Build$VERSION").GetStatic<std::string>("RELEASE"); });
    return release;
}

void DeviceInfo::RequestDeviceId(System::Action<std::string> callback) {
    // The lock is already released here, so the callback may ask for the id again.
    std::string id = DeviceId();
    if (callback) callback.Invoke(std::move(id));
}

System::Task<std::string> DeviceInfo::RequestDeviceIdAsync(int delay) {
    std::string id;
    bool received = false;
    // Capturing locals by reference works because RequestDeviceId invokes the callback before it
    // returns.
    RequestDeviceId(System::Action<std::string>([&](std::string answer) {
        if (answer.empty()) return;
        id = std::move(answer);
        received = true;
    }));
    while (!received) {
        co_await System::Delay(delay);
        // Reached only after an empty answer; tries again after each delay, with no limit on
        // attempts.
        id = DeviceId();
        received = !id.empty();
    }
    co_return id;
}

}  // namespace Modules::General::HelperClasses
