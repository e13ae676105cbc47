#pragma once

#include <memory>
#include <string_view>

#include "framework/core/contracts/IInitializableService.h"
#include "framework/core/datastate/DataState.h"
#include "framework/core/datastate/IDataStateService.h"
#include "runtime/Type.h"

namespace Modules::General {

// The data-state service (see IDataStateService): a step of the start-up queue that can also
// make itself on first use through Instance. Values put without writing to the store live only
// in memory; a path read once is not read from the store again. Main thread only.
//
// There is one tree however the service is first reached: a service the queue starts after
// Instance made one (or after another was registered) takes that service's tree.
class DataStateService : public Abstraction::IDataStateService,
                         public InitializationQueue::IInitializableService,
                         public std::enable_shared_from_this<DataStateService> {
public:
    DataStateService();

    // The remembered service; else the locator's; else a new one, registered with the locator
    // as a singleton bound to IDataStateService.
    static std::shared_ptr<Abstraction::IDataStateService> Instance();
    // Forgets the remembered service (tests only).
    static void ResetInstance();

    // Completes at once; never reports an error.
    void InitializeService(const std::shared_ptr<Atrium::Ioc::IServiceContainer>& container,
                           CompleteCallback onCompleteCallback, ErrorCallback onErrorCallback) override;

    void Remove(std::string_view path) override;
    void AddListener(std::string_view valueName, Listener callback) override;
    void RemoveListener(std::string_view valueName) override;

    // Reads the store under the path when the tree holds nothing there, and keeps what it read
    // (which the path's listeners hear as a set from the default).
    Abstraction::StateValue GetState(std::string_view path, const Abstraction::StateValue& defaultValue,
                                     const Abstraction::DataStateKind& kind) override;
    bool TryGetState(std::string_view path, Abstraction::StateValue& value) override;
    // Writes the store first when asked (without saving), then the tree.
    void SetState(std::string_view path, Abstraction::StateValue value,
                  const Abstraction::DataStateKind& kind, bool writeToPrefs) override;

private:
    std::shared_ptr<DataState> state;

    static inline std::shared_ptr<Abstraction::IDataStateService> instance;
};

}  // namespace Modules::General

CREAMLINE_DECLARE_TYPE(Modules::General::DataStateService);
