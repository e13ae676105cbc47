/*
 * Holds a simulated phone's state behind one mutex and hands Java callbacks to a separate thread.
 * A setter changes a fact under the lock, copies out the registered proxy, releases the lock and
 * only then posts the call, so a callback can itself use Phone. The Java classes reach the same
 * state through the Detail functions, which register callbacks, show popups and record calls. The
 * mutex is not recursive: code that holds it must not call a function that takes it. Start puts
 * the phone's device id into the engine, and Reset stops the thread before it restores the
 * defaults.
 */
#include "engine/java/Phone.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <iterator>
#include <mutex>
#include <system_error>
#include <utility>

#include <fmt/format.h>

#include "engine/Debug.h"
#include "engine/app/Application.h"
#include "engine/app/SystemInfo.h"
#include "engine/core/Player.h"
#include "engine/java/JavaClasses.h"
#include "engine/java/JavaProxy.h"
#include "engine/java/PhoneInternals.h"
#include "engine/java/PhoneThread.h"
#include "runtime/Guid.h"
#include "runtime/MainThread.h"

namespace Engine {
namespace {

// The `$` is Java's binary name for a nested class; SetFacts looks the class up by this text, so
// it must equal the name BuildVersion() registers.
constexpr const char* kBuildVersion = "android.os.Build$VERSION";

// All fields are guarded by `mutex`. Proxies and popups that get replaced are moved out and
// destroyed after unlocking, since letting go of a proxy could run code that needs the lock again.
struct PhoneState {
    std::mutex mutex;
    bool visible = true;
    PhoneNetwork network = PhoneNetwork::WiFi;
    Phone::Facts facts;
    bool debugEnabled = false;
    std::vector<std::string> toasts;
    std::optional<Phone::Popup> popup;
    std::shared_ptr<JavaProxy> visibilityCallback;
    std::shared_ptr<JavaProxy> reachabilityCallback;
    std::vector<std::string> calls;
    std::optional<std::string> deviceId;
    std::string deviceIdFolder;                   // the data folder the id belongs to
    std::optional<std::string> identifierBefore;  // the engine's identifier before Start
};

// Never freed: callbacks the phone keeps may outlive what statics they reach.
PhoneState& State() {
    static PhoneState* state = new PhoneState();
    return *state;
}

// Like the state, the thread object is never deleted, so late callers still find it during static
// destruction; the joiner below only stops it.
Detail::PhoneThread& Thread() {
    static Detail::PhoneThread* thread = new Detail::PhoneThread();
    return *thread;
}

// Joins the phone's thread when the program ends.
struct ThreadJoiner {
    ~ThreadJoiner() { Thread().Stop(); }
};
ThreadJoiner joiner;

// These numbers are what Java sees, both in the reachability callback and in the status query. The
// return after the switch covers a value cast from outside the enumerators.
int StatusOf(PhoneNetwork network) {
    switch (network) {
        case PhoneNetwork::None:
            return 0;
        case PhoneNetwork::Cellular:
            return 1;
        case PhoneNetwork::WiFi:
            return 2;
    }
    return 0;
}

NetworkReachability ReachabilityOf(PhoneNetwork network) {
    switch (network) {
        case PhoneNetwork::None:
            return NetworkReachability::NotReachable;
        case PhoneNetwork::Cellular:
            return NetworkReachability::ReachableViaCarrierDataNetwork;
        case PhoneNetwork::WiFi:
            return NetworkReachability::ReachableViaLocalAreaNetwork;
    }
    return NetworkReachability::NotReachable;
}

// Calls `proxy` on the phone's thread.
void Deliver(std::shared_ptr<JavaProxy> proxy, std::vector<JavaValue> args) {
    // No callback registered means nothing to deliver, so no job is queued.
    if (!proxy) return;
    // The job owns the proxy and its arguments, so the callback stays alive until it has run even
    // if it is replaced meanwhile.
    Thread().Post([proxy = std::move(proxy), args = std::move(args)] { proxy->Invoke("OnCallback", args); });
}

// Upper-case digits are refused. The cast matters because isdigit is undefined for a negative
// char.
bool IsDeviceId(const std::string& text) {
    return text.size() == 32 && std::all_of(text.begin(), text.end(), [](char c) {
               return std::isdigit(static_cast<unsigned char>(c)) || (c >= 'a' && c <= 'f');
           });
}

// Turns " ab\n" into "ab". For the tail, base() of the reverse iterator points just past the last
// non-space character; a text of spaces alone is already empty after the first erase.
std::string Trimmed(std::string text) {
    auto space = [](unsigned char c) { return std::isspace(c) != 0; };
    text.erase(text.begin(), std::find_if_not(text.begin(), text.end(), space));
    text.erase(std::find_if_not(text.rbegin(), text.rend(), space).base(), text.end());
    return text;
}

// Writes a temporary file beside the target and renames it over, so a reader never finds a
// half-written id under the real name.
bool WriteDeviceId(const std::filesystem::path& file, const std::string& id) {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    if (ec) return false;
    std::filesystem::path temporary = file;
    temporary += ".tmp";
    {
        // The inner scope closes the stream before the rename, and the flush brings a write error
        // out in time for the check.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << id;
        out.flush();
        if (!out) return false;
    }
    std::filesystem::rename(temporary, file, ec);
    if (ec) std::filesystem::remove(temporary, ec);
    return !ec;
}

// Reads the id kept in `folder`, or makes and keeps a new one.
std::string LoadDeviceId(const std::string& folder) {
    const std::filesystem::path file = std::filesystem::path(folder) / "phone" / "device_id";
    std::error_code ec;
    // With an error code, exists does not throw; if the check itself fails it answers false and a
    // new id is made.
    if (std::filesystem::exists(file, ec)) {
        std::string text;
        {
            // A file that cannot be opened leaves `text` empty, which IsDeviceId refuses, so it
            // goes the same way as a file with wrong content. The scope closes the file before it
            // is renamed.
            std::ifstream in(file, std::ios::binary);
            std::ostringstream content;
            content << in.rdbuf();
            if (in.good() || in.eof()) text = Trimmed(content.str());
        }
        // A fresh string: g++ 12 at -O2 warns, wrongly, on moving `text` out here.
        if (IsDeviceId(text)) return std::string(text.data(), text.size());
        std::filesystem::path aside = file;
        aside += ".corrupt";
        std::filesystem::rename(file, aside, ec);
        Debug::LogError(
            fmt::format("Phone: the device id in {} cannot be read; {}, and a new id is made.", file.string(),
                        ec ? "it could not be moved aside" : "it is kept aside as " + aside.string()));
    }
    // The result must have the form IsDeviceId accepts, otherwise the next run would move the file
    // aside and change the id.
    std::string id = System::Guid::NewGuid().ToString('N');
    if (!WriteDeviceId(file, id))
        Debug::LogError(fmt::format(
            "Phone: the device id cannot be written to {}; it holds for this run only.", file.string()));
    return id;
}

// Set replaces the whole record, so the current facts are copied first and keep their other
// values.
void SetEngineIdentifier(const std::string& id) {
    SystemInfo::Facts facts = SystemInfo::Current();
    facts.deviceUniqueIdentifier = id;
    SystemInfo::Set(std::move(facts));
}

}  // namespace

std::string_view ToString(PhoneNetwork network) {
    switch (network) {
        case PhoneNetwork::None:
            return "none";
        case PhoneNetwork::Cellular:
            return "cellular";
        case PhoneNetwork::WiFi:
            return "wifi";
    }
    return "none";
}

// Compares with ToString, so the match is exact: "wifi" gives WiFi, "WiFi" gives none. A new
// enumerator must also be added to this list.
std::optional<PhoneNetwork> PhoneNetworkFromName(std::string_view name) {
    for (PhoneNetwork network : {PhoneNetwork::None, PhoneNetwork::Cellular, PhoneNetwork::WiFi})
        if (ToString(network) == name) return network;
    return std::nullopt;
}

void Phone::Start() {
    Detail::EnsurePhoneResetHook();
    // DeviceId takes the state lock itself, so it has to run before the block below.
    std::string id = DeviceId();
    {
        std::lock_guard lock(State().mutex);
        // Saved only once until Reset: a second Start would otherwise store the phone's own id as
        // the one to restore.
        if (!State().identifierBefore) State().identifierBefore = SystemInfo::DeviceUniqueIdentifier();
    }
    SetEngineIdentifier(id);
    Thread().Post([] {});  // the phone's thread is up
}

// More than a read: the first call may create the device id file. Each getter takes the lock
// separately, so none may be held here.
std::string Phone::Describe() {
    std::string id = DeviceId();
    PhoneNetwork network = Network();
    const char* reach = network == PhoneNetwork::WiFi       ? "reachable via Wi-Fi"
                        : network == PhoneNetwork::Cellular ? "reachable via cellular data"
                                                            : "not reachable";
    return fmt::format("device id {}, network {}, activity {}", id, reach,
                       Visible() ? "visible" : "in the background");
}

std::size_t Phone::Stop() {
    return Thread().Stop();
}

void Phone::Reset() {
    // Joined first, so no callback runs while the state is being turned back.
    Thread().Stop();
    PhoneState& s = State();
    // Taken out under the lock, let go outside it.
    std::shared_ptr<JavaProxy> visibility, reachability;
    std::optional<Popup> popup;
    std::optional<std::string> identifier;
    bool networkMoved = false;
    {
        std::lock_guard lock(s.mutex);
        visibility = std::move(s.visibilityCallback);
        reachability = std::move(s.reachabilityCallback);
        popup = std::move(s.popup);
        // A moved-from optional still counts as holding a value; without this, ShownPopup would
        // answer an emptied popup.
        s.popup.reset();
        // Taking the value also clears it, so the next Start saves the engine's identifier afresh.
        identifier = std::exchange(s.identifierBefore, std::nullopt);
        // Must be read before the network is overwritten below.
        networkMoved = s.network != PhoneNetwork::WiFi;
        s.visible = true;
        s.network = PhoneNetwork::WiFi;
        s.facts = Facts();
        s.debugEnabled = false;
        s.toasts.clear();
        s.calls.clear();
        // Drops just the cached copy; the file stays, so the next DeviceId reads the same id back.
        s.deviceId.reset();
        s.deviceIdFolder.clear();
    }
    if (identifier) SetEngineIdentifier(*identifier);
    if (networkMoved) Application::SetInternetReachability(ReachabilityOf(PhoneNetwork::WiFi));
}

bool Phone::Visible() {
    std::lock_guard lock(State().mutex);
    return State().visible;
}

void Phone::SetVisible(bool visible) {
    std::shared_ptr<JavaProxy> callback;
    {
        std::lock_guard lock(State().mutex);
        // Setting the value it already has delivers no callback.
        if (State().visible == visible) return;
        State().visible = visible;
        callback = State().visibilityCallback;
    }
    Deliver(std::move(callback), {JavaValue(visible)});
}

PhoneNetwork Phone::Network() {
    std::lock_guard lock(State().mutex);
    return State().network;
}

void Phone::SetNetwork(PhoneNetwork network) {
    std::shared_ptr<JavaProxy> callback;
    {
        std::lock_guard lock(State().mutex);
        if (State().network == network) return;
        State().network = network;
        callback = State().reachabilityCallback;
    }
    // The engine learns of the change on the caller's thread before the callback is posted, so the
    // callback does not run ahead of it.
    Application::SetInternetReachability(ReachabilityOf(network));
    Deliver(std::move(callback), {JavaValue(std::int32_t{StatusOf(network)})});
}

std::string Phone::DeviceId() {
    const std::string folder = Application::PersistentDataPath();
    PhoneState& s = State();
    // Held through the file work too, so two threads asking at once cannot each make an id. The
    // cache belongs to one folder; if the data path changes, the id is loaded from the new one.
    std::lock_guard lock(s.mutex);
    if (!s.deviceId || s.deviceIdFolder != folder) {
        s.deviceId = LoadDeviceId(folder);
        s.deviceIdFolder = folder;
    }
    return *s.deviceId;
}

Phone::Facts Phone::CurrentFacts() {
    std::lock_guard lock(State().mutex);
    return State().facts;
}

void Phone::SetFacts(Facts facts) {
    // Copied before `facts` is moved away.
    std::string release = facts.release;
    {
        std::lock_guard lock(State().mutex);
        State().facts = std::move(facts);
    }
    // RELEASE is a static field with a value of its own, so it must be updated here; the library's
    // methods read the facts at each call.
    if (auto version = JavaClasses::Find(kBuildVersion)) version->SetStatic("RELEASE", JavaValue(release));
}

std::optional<Phone::Popup> Phone::ShownPopup() {
    std::lock_guard lock(State().mutex);
    return State().popup;
}

// Check and close happen under one lock, so two simultaneous presses cannot both succeed and the
// callback is posted once.
bool Phone::PressPopupButton(int index) {
    std::shared_ptr<JavaProxy> button;
    std::optional<Popup> closed;
    {
        std::lock_guard lock(State().mutex);
        std::optional<Popup>& popup = State().popup;
        // The tests run in order: popup present, index from 0 to 2, slot filled. The negative test
        // must come before the cast to size_t.
        if (!popup || index < 0 || index >= static_cast<int>(popup->buttons.size()) ||
            !popup->buttons[static_cast<std::size_t>(index)])
            return false;
        button = popup->buttons[static_cast<std::size_t>(index)];
        closed = std::move(popup);
        popup.reset();
    }
    Deliver(std::move(button), {});
    return true;
}

bool Phone::DismissPopup() {
    // Must stay declared before the lock: locals are destroyed in reverse order, so the mutex is
    // free when the popup goes.
    std::optional<Popup> closed;  // let go outside the lock
    std::lock_guard lock(State().mutex);
    std::optional<Popup>& popup = State().popup;
    if (!popup || !popup->cancelable) return false;
    closed = std::move(popup);
    popup.reset();
    return true;
}

std::vector<std::string> Phone::Toasts() {
    std::lock_guard lock(State().mutex);
    return State().toasts;
}

bool Phone::DebugEnabled() {
    std::lock_guard lock(State().mutex);
    return State().debugEnabled;
}

std::vector<std::string> Phone::Calls() {
    std::lock_guard lock(State().mutex);
    return State().calls;
}

// Counts exact name matches since the last reset.
int Phone::CallCount(std::string_view method) {
    std::lock_guard lock(State().mutex);
    return static_cast<int>(std::count(State().calls.begin(), State().calls.end(), method));
}

void Phone::Post(std::function<void()> work) {
    Detail::EnsurePhoneResetHook();
    Thread().Post(std::move(work));
}

void Phone::Flush() {
    Thread().Flush();
}

bool Phone::IsPhoneThread() {
    return Thread().IsCurrent();
}

bool Phone::IsRunning() {
    return Thread().IsRunning();
}

namespace Detail {

// Registers the reset callback once. Off the main thread it returns without registering, leaving
// that to a later call on the main thread. The acquire load pairs with the release store; the
// second check, under the mutex, stops a caller that waited from registering again.
void EnsurePhoneResetHook() {
    static std::atomic<bool> hooked{false};
    static std::mutex mutex;
    if (hooked.load(std::memory_order_acquire) || !System::MainThread::IsCurrent()) return;
    std::lock_guard lock(mutex);
    if (hooked.load(std::memory_order_relaxed)) return;
    Player::AddResetCallback([] {
        // The phone goes first: its thread is joined and its facts are back to defaults before the
        // classes are reset, and BuildVersion() reads the release from those facts.
        Phone::Reset();
        JavaClasses::Reset();
    });
    hooked.store(true, std::memory_order_release);
}

void RecordPhoneCall(std::string_view method) {
    std::lock_guard lock(State().mutex);
    State().calls.emplace_back(method);
}

Phone::Facts PhoneFacts() {
    return Phone::CurrentFacts();
}

int PhoneNetworkStatus() {
    return StatusOf(Phone::Network());
}

// A null callback unregisters. The current visibility is not sent on registration; only later
// changes are.
void SetVisibilityCallback(std::shared_ptr<JavaProxy> callback) {
    std::lock_guard lock(State().mutex);
    std::swap(State().visibilityCallback, callback);  // the one replaced goes after the lock
}

void SetReachabilityCallback(std::shared_ptr<JavaProxy> callback) {
    std::lock_guard lock(State().mutex);
    std::swap(State().reachabilityCallback, callback);
}

// Replaces a popup already shown without calling any of its buttons. `replaced` is declared before
// the lock so that the old popup is destroyed after it.
void ShowPhonePopup(Phone::Popup popup) {
    std::optional<Phone::Popup> replaced(std::move(popup));
    std::lock_guard lock(State().mutex);
    std::swap(State().popup, replaced);
}

void ShowPhoneToast(std::string text) {
    // Logged before the lock is taken and before the text is moved into the list.
    Debug::Log("Phone: toast \"" + text + "\"");
    std::lock_guard lock(State().mutex);
    State().toasts.push_back(std::move(text));
}

void SetPhoneDebug(bool enabled) {
    std::lock_guard lock(State().mutex);
    State().debugEnabled = enabled;
}

}  // namespace Detail

}  // namespace Engine
