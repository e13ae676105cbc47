/*
 * Forwards popup requests from the service interface to the static QxSystemPopupManager and makes
 * that manager ready during start-up. InitializeService has to run before a popup call, because
 * the manager throws until then. The block at the end describes the type to the runtime: its
 * interfaces, its constructor and its place in the init queue.
 */
#include "framework/core/native/SystemPopupService.h"

#include <utility>

#include "framework/core/native/QxSystemPopupManager.h"

namespace Modules::General {

void SystemPopupService::ShowPopupWithoutButtons(const std::string& title, const std::string& message) {
    // The pointers are never null here, so the manager's null handling does not come into play; a
    // zero character inside a text would end it early.
    QxSystemPopupManager::ShowPopupWithoutButtons(title.c_str(), message.c_str());
}

void SystemPopupService::HidePopupWithoutButtons() {
    QxSystemPopupManager::HidePopupWithoutButtons();
}

void SystemPopupService::ShowPopUp(const std::string& title, const std::string& message,
                                   const std::string& buttonTitle, System::Action<> callback) {
    QxSystemPopupManager::ShowPopUp(title.c_str(), message.c_str(), buttonTitle.c_str(), std::move(callback));
}

void SystemPopupService::ShowPopUpWithTwoButtons(const std::string& title, const std::string& message,
                                                 const std::string& firstButtonTitle,
                                                 const std::string& secondButtonTitle,
                                                 System::Action<> firstButtonCallback,
                                                 System::Action<> secondButtonCallback, bool isVerticalLayout) {
    // The closing true makes the second button bold, as this interface has no parameter for it.
    QxSystemPopupManager::ShowPopUpWithTwoButtons(title.c_str(), message.c_str(), firstButtonTitle.c_str(),
                                                  secondButtonTitle.c_str(), std::move(firstButtonCallback),
                                                  std::move(secondButtonCallback), isVerticalLayout, true);
}

void SystemPopupService::InitializeService(const std::shared_ptr<Atrium::Ioc::IServiceContainer>&,
                                           CompleteCallback onCompleteCallback, ErrorCallback) {
    // Comes before the completion callback, which may show a popup at once; an empty callback is
    // skipped.
    QxSystemPopupManager::Initialize();
    if (onCompleteCallback) onCompleteCallback.Invoke();
}

}  // namespace Modules::General

CREAMLINE_TYPE(Modules::General::SystemPopupService, "Modules.General.SystemPopupService") {
    using namespace Modules::General;
    b.Implements<Abstraction::ISystemPopupService>()
        .Implements<InitializationQueue::IInitializableService>()
        .Constructor<>()
        .Declare(InitializationQueue::InitQueueService::Bound<Abstraction::ISystemPopupService>(-300));
}
