/*
 * Plays one start-up step: it keeps the callbacks it is handed, then answers at once or leaves
 * that to ReportComplete and ReportError. Callbacks are copied under the mutex but called outside
 * it, so they may call back into this object.
 */
#include "tests/support/FakeInitializableService.h"

namespace Testing {

void FakeInitializableService::SetImmediate(std::optional<Immediate> value) {
    std::lock_guard lock(mutex_);
    immediate_ = value;
}

void FakeInitializableService::InitializeService(
    const std::shared_ptr<Modules::Atrium::Ioc::IServiceContainer>& container, CompleteCallback onCompleteCallback,
    ErrorCallback onErrorCallback) {
    std::optional<Immediate> answer;
    {
        std::lock_guard lock(mutex_);
        container_ = container;
        onComplete_ = onCompleteCallback;
        onError_ = onErrorCallback;
        answer = immediate_;
    }
    // Counted after the callbacks are stored, so a thread that sees WasStarted true can report an
    // answer and find them in place.
    ++initializeCount_;
    if (!answer) return;
    if (answer->complete) {
        if (onCompleteCallback) onCompleteCallback();
    } else if (onErrorCallback) {
        onErrorCallback(this, answer->errorStatus);
    }
}

// Does nothing before the first InitializeService. The callback is kept, so a second report calls
// it again.
void FakeInitializableService::ReportComplete() {
    CompleteCallback callback;
    {
        std::lock_guard lock(mutex_);
        callback = onComplete_;
    }
    if (callback) callback();
}

void FakeInitializableService::ReportError(Status status) {
    ErrorCallback callback;
    {
        std::lock_guard lock(mutex_);
        callback = onError_;
    }
    if (callback) callback(this, status);
}

std::shared_ptr<Modules::Atrium::Ioc::IServiceContainer> FakeInitializableService::ReceivedContainer() const {
    std::lock_guard lock(mutex_);
    return container_;
}

}  // namespace Testing
