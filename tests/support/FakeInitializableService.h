#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "framework/core/contracts/IInitializableService.h"

namespace Testing {

// A start-up queue step whose answer a test chooses: complete, or an error with any status, at
// once inside InitializeService or later (ReportComplete / ReportError, from any thread).
class FakeInitializableService : public Modules::General::InitializationQueue::IInitializableService {
public:
    using Status = Modules::General::ServicesInitialization::InitializationStatus;

    // The answer given inside InitializeService; none waits for the test.
    struct Immediate {
        bool complete = true;
        Status errorStatus = Status::Failed;
    };

    FakeInitializableService() = default;
    explicit FakeInitializableService(std::string name) : name_(std::move(name)) {}

    void AnswerAtOnceWithComplete() { SetImmediate(Immediate{true, Status::None}); }
    void AnswerAtOnceWithError(Status status) { SetImmediate(Immediate{false, status}); }
    void AnswerLater() { SetImmediate(std::nullopt); }

    void InitializeService(const std::shared_ptr<Modules::Atrium::Ioc::IServiceContainer>& container,
                           CompleteCallback onCompleteCallback, ErrorCallback onErrorCallback) override;

    // Later answers, with the callbacks of the last InitializeService call.
    void ReportComplete();
    void ReportError(Status status);

    const std::string& Name() const { return name_; }
    int InitializeCount() const { return initializeCount_.load(); }
    bool WasStarted() const { return InitializeCount() > 0; }
    std::shared_ptr<Modules::Atrium::Ioc::IServiceContainer> ReceivedContainer() const;

private:
    void SetImmediate(std::optional<Immediate> value);

    std::string name_;
    mutable std::mutex mutex_;
    std::optional<Immediate> immediate_ = Immediate{};
    CompleteCallback onComplete_;
    ErrorCallback onError_;
    std::shared_ptr<Modules::Atrium::Ioc::IServiceContainer> container_;
    std::atomic<int> initializeCount_{0};
};

}  // namespace Testing
