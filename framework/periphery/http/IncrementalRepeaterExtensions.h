/*
 * Lets a repeater be built and configured by nesting calls: one wraps an operation, and the others
 * change the repeater they are given and hand back the same pointer.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <utility>

#include "framework/periphery/http/IncrementalRepeater.h"

namespace Http {

// Builds and sets up incremental repeaters; each setter answers the repeater for chaining.
struct IncrementalRepeaterExtensions {
    // A new repeater around the operation, with the defaults.
    template <class Operation>
    static auto AddIncrementalRepeater(std::shared_ptr<Operation> operation) {
        using T = typename Operation::ResponseType;
        // T comes from the operation's ResponseType, so a pointer to a derived request type still
        // converts to the IHttpOperation<T> the constructor takes.
        return std::make_shared<IncrementalRepeater<T>>(std::move(operation));
    }
    template <class T>
    static std::shared_ptr<IncrementalRepeater<T>> SetBaseDelay(std::shared_ptr<IncrementalRepeater<T>> repeater,
                                                                std::int32_t delay) {
        // Changes the repeater itself, not a copy, so other holders see the new pause too. The
        // pointer must not be null.
        repeater->SetBaseDelay(delay);
        return repeater;
    }
    template <class T>
    static std::shared_ptr<IncrementalRepeater<T>> SetMaxDelay(std::shared_ptr<IncrementalRepeater<T>> repeater,
                                                               std::int32_t delay) {
        repeater->SetMaxDelay(delay);
        return repeater;
    }
    template <class T>
    static std::shared_ptr<IncrementalRepeater<T>> SetMaxAttempts(std::shared_ptr<IncrementalRepeater<T>> repeater,
                                                                  std::int32_t maxAttempts) {
        // The first send counts, so 1 means no repeat.
        repeater->SetMaxAttempts(maxAttempts);
        return repeater;
    }
    // No limit on the attempts.
    template <class T>
    static std::shared_ptr<IncrementalRepeater<T>> MakeInfinity(std::shared_ptr<IncrementalRepeater<T>> repeater) {
        // Zero fails the "maxAttempts_ > 0" test in GetNextDelayTime, so the count no longer ends
        // the run.
        repeater->SetMaxAttempts(0);
        return repeater;
    }
};

}  // namespace Http
