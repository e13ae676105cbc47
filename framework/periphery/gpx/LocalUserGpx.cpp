/*
 * Signs the player in through static calls on a native Java class and fills the inherited profile
 * from a JSON record. Authenticate passes a callback proxy whose answer reaches OnAuthenticated on
 * the main thread; that reads the record first, so the caller's callback already sees the new name
 * and id. The signed-in and under-age states are asked of the native side on each call and not
 * cached.
 */
#include "framework/periphery/gpx/LocalUserGpx.h"

#include <exception>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/Debug.h"
#include "framework/periphery/gpx/NativeAnswer.h"
#include "framework/periphery/gpx/NativeClassHandle.h"
#include "runtime/Exceptions.h"

namespace Modules::Gpx {
namespace {

// Made on first use and never deleted, so it stays usable while other statics are destroyed at
// exit.
NativeClassHandle& Native() {
    static NativeClassHandle* handle = new NativeClassHandle(LocalUserGpx::kNativeClass);
    return *handle;
}

}  // namespace

void LocalUserGpx::Authenticate(System::Action<bool> callback) {
    // Keeps the player object alive until the native answer has been handled.
    std::shared_ptr<LocalUserGpx> self = shared_from_this();
    Native().CallStatic("QxLocalUserGPXAuthenticate",
                        {AnswerOnMainThread<bool>([self, callback](bool success) { self->OnAuthenticated(success, callback); })});
}

void LocalUserGpx::OnAuthenticated(bool success, const System::Action<bool>& callback) {
    if (success) ReadPlayerRecord();
    if (callback) callback(success);
}

// A failed native call, bad JSON or a record that is not an object is logged and goes no further,
// so the callback still hears true for the sign-in itself.
void LocalUserGpx::ReadPlayerRecord() {
    std::optional<std::string> text;
    try {
        text = Native().CallStatic<std::optional<std::string>>("QxLocalUserGPXGetCurrentPlayerJSON");
    } catch (...) {
        Engine::Debug::LogError("Gpx: the player's record could not be read after sign-in; name and id are kept. " +
                                System::ExceptionToString(std::current_exception()));
        return;
    }
    // A missing or empty record is passed over without a log entry.
    if (!text || text->empty()) return;
    nlohmann::ordered_json record;
    try {
        record = nlohmann::ordered_json::parse(*text);
    } catch (const nlohmann::json::exception& error) {
        Engine::Debug::LogError(std::string("Gpx: the player's record after sign-in is not JSON; name and id are kept. ") +
                                error.what());
        return;
    }
    if (!record.is_object()) {
        Engine::Debug::LogError("Gpx: the player's record after sign-in is not a JSON object; name and id are kept.");
        return;
    }
    SetFrom(NativeUserProfile::FromJson(record));
}

bool LocalUserGpx::authenticated() const {
    // A Java exception from this call is not caught here and reaches the caller.
    return Native().CallStatic<bool>("QxLocalUserGPXIsAuthenticated");
}

std::vector<std::shared_ptr<Engine::IUserProfile>> LocalUserGpx::friends() const {
    throw System::NotImplementedException();
}

bool LocalUserGpx::underage() const {
    return Native().CallStatic<bool>("QxLocalUserGPXIsUnderage");
}

void LocalUserGpx::Authenticate(System::Action<bool, std::string>) {
    throw System::NotImplementedException();
}

void LocalUserGpx::LoadFriends(System::Action<bool>) {
    throw System::NotImplementedException();
}

}  // namespace Modules::Gpx
