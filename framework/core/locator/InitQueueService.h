#pragma once

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "runtime/Type.h"

namespace Modules::General::InitializationQueue {

// The declaration on a service class of its place in the start-up queue: its order (lower starts
// earlier) and the abstraction under which the finished service is registered as a singleton
// (none: started but not registered). Declared in the class's type registration with
// `.Declare(InitQueueService(...))`; a subclass without its own takes its nearest base's.
class InitQueueService {
public:
    explicit InitQueueService(std::int32_t order) : order_(order) {}
    InitQueueService(std::int32_t order, const System::Type* bindTo, std::vector<const System::Type*> dependencies = {})
        : bindTo_(bindTo), dependencies_(std::move(dependencies)), order_(order) {
        std::erase(dependencies_, nullptr);
    }

    // The declaration bound to TAbstraction.
    template <class TAbstraction>
    static InitQueueService Bound(std::int32_t order) {
        return InitQueueService(order, &System::TypeOf<TAbstraction>());
    }

    std::int32_t Order() const { return order_; }
    const System::Type* BindTo() const { return bindTo_; }
    // Named for the reader only; the queue never reads them.
    const std::vector<const System::Type*>& Dependencies() const { return dependencies_; }

private:
    const System::Type* bindTo_ = nullptr;
    std::vector<const System::Type*> dependencies_;
    std::int32_t order_ = 0;
};

}  // namespace Modules::General::InitializationQueue
