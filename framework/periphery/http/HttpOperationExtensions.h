#pragma once

#include <memory>

#include "framework/periphery/http/IHttpOperation.h"

namespace Http {

struct HttpOperationExtensions {
    // Sends with the no-cancellation token.
    template <class Operation>
    static auto SendAsync(const std::shared_ptr<Operation>& operation) {
        return operation->SendAsync(System::CancellationToken::None());
    }
};

}  // namespace Http
