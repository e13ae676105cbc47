/*
 * Exposes a readable and writable flag for deleted personal data, and supplies the terms and
 * policy location on request.
 */
#pragma once

#include <string>

#include "runtime/Delegate.h"
#include "runtime/Type.h"

namespace Modules::General::Abstraction {

class IPrivacyManager {
public:
    virtual ~IPrivacyManager() = default;

    virtual bool IsPrivacyButtonAvailable() const = 0;
    virtual bool WasPersonalDataDeleted() const = 0;
    virtual void WasPersonalDataDeleted(bool value) = 0;
    // The answer comes through the callback, so callers must not count on having it when this call
    // returns.
    virtual void GetTermsAndPolicyURI(System::Action<bool, std::string> callback) = 0;
};

}  // namespace Modules::General::Abstraction

CREAMLINE_DECLARE_TYPE(Modules::General::Abstraction::IPrivacyManager);
