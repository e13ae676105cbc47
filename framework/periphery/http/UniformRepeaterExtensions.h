#pragma once

#include <cstdint>
#include <memory>
#include <utility>

#include "framework/periphery/http/UniformRepeater.h"

namespace Http {

// Builds and sets up uniform repeaters; each setter answers the repeater for chaining.
struct UniformRepeaterExtensions {
    // A new repeater around the operation, with the defaults.
    template <class Operation>
    static auto AddUniformRepeater(std::shared_ptr<Operation> operation) {
        using T = typename Operation::ResponseType;
        return std::make_shared<UniformRepeater<T>>(std::move(operation));
    }
    template <class T>
    static std::shared_ptr<UniformRepeater<T>> SetDelay(std::shared_ptr<UniformRepeater<T>> repeater,
                                                        std::int32_t delay) {
        repeater->SetDelay(delay);
        return repeater;
    }
    template <class T>
    static std::shared_ptr<UniformRepeater<T>> SetMaxAttempts(std::shared_ptr<UniformRepeater<T>> repeater,
                                                              std::int32_t maxAttempts) {
        repeater->SetMaxAttempts(maxAttempts);
        return repeater;
    }
    // No limit on the attempts.
    template <class T>
    static std::shared_ptr<UniformRepeater<T>> MakeInfinity(std::shared_ptr<UniformRepeater<T>> repeater) {
        repeater->SetMaxAttempts(0);
        return repeater;
    }
};

}  // namespace Http
