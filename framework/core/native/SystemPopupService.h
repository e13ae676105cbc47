#pragma once

#include <memory>
#include <string>

#include "framework/core/contracts/IInitializableService.h"
#include "framework/core/contracts/ISystemPopupService.h"
#include "framework/core/locator/InitQueueService.h"
#include "runtime/Type.h"

namespace Modules::General {

// The start-up service behind ISystemPopupService: initializes QxSystemPopupManager and hands
// every popup to it (two buttons with the second one bold). Main thread.
class SystemPopupService : public Abstraction::ISystemPopupService, public InitializationQueue::IInitializableService {
public:
    void ShowPopupWithoutButtons(const std::string& title, const std::string& message) override;
    void HidePopupWithoutButtons() override;
    void ShowPopUp(const std::string& title, const std::string& message, const std::string& buttonTitle,
                   System::Action<> callback) override;
    void ShowPopUpWithTwoButtons(const std::string& title, const std::string& message,
                                 const std::string& firstButtonTitle, const std::string& secondButtonTitle,
                                 System::Action<> firstButtonCallback, System::Action<> secondButtonCallback,
                                 bool isVerticalLayout) override;

    // Initializes the manager and completes at once; never reports an error.
    void InitializeService(const std::shared_ptr<Atrium::Ioc::IServiceContainer>& container,
                           CompleteCallback onCompleteCallback, ErrorCallback onErrorCallback) override;
};

}  // namespace Modules::General

CREAMLINE_DECLARE_TYPE(Modules::General::SystemPopupService);
