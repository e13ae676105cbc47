/*
 * Wraps an operation in a reachability waiter, taking the response type from the operation so that
 * callers need not name it.
 */
#pragma once

#include <memory>
#include <utility>

#include "framework/periphery/http/InternetReachabilityWaiter.h"

namespace Http {

struct InternetReachabilityWaiterExtensions {
    // A new waiter around the operation.
    template <class Operation>
    static auto AddInternetReachabilityWaiter(std::shared_ptr<Operation> operation) {
        using T = typename Operation::ResponseType;
        return std::make_shared<InternetReachabilityWaiter<T>>(std::move(operation));
    }
};

}  // namespace Http
