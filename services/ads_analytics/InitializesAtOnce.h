#pragma once

#include "framework/core/contracts/IInitializable.h"
#include "runtime/Event.h"

namespace Modules::General::ServicesInitialization {

// The start of the game's services whose kits come later: Initialize reports Success at once,
// once per call, on the calling thread; pre-initialization and consent change nothing.
// `Interface` is a service contract that derives from IInitializable.
template <class Interface>
class InitializesAtOnce : public Interface {
public:
    System::Event<IInitializable*, InitializationStatus>& OnServiceInitialized() override {
        return onServiceInitialized_;
    }
    bool IsAsyncInitializationEnabled() const override { return false; }
    void PreInitialize() override {}
    void SetUserConsent(bool) override {}
    void Initialize() override { onServiceInitialized_.Raise(this, InitializationStatus::Success); }

protected:
    InitializesAtOnce() = default;

private:
    System::Event<IInitializable*, InitializationStatus> onServiceInitialized_;
};

}  // namespace Modules::General::ServicesInitialization
