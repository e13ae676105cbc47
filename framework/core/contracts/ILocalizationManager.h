/*
 * Gives access to the current and device locales, switches between locales, and looks up text by
 * key. Locales are plain strings, so their format is not fixed by the type.
 */
#pragma once

#include <string>
#include <vector>

#include "runtime/Event.h"
#include "runtime/Type.h"

namespace Modules::General::Abstraction {

// Declared only; no service of this system implements it.
class ILocalizationManager {
public:
    virtual ~ILocalizationManager() = default;

    virtual System::Event<std::string>& OnLocaleChanged() = 0;
    virtual std::string CurrentLocale() const = 0;
    virtual std::string DeviceLocale() const = 0;
    virtual bool HasLocale(const std::string& locale) const = 0;
    virtual bool TrySetLocale(const std::string& locale, bool isForce) = 0;
    virtual std::vector<std::string> GetAllLocales() const = 0;
    // There is no separate failure result, so the signature alone does not tell a caller how a
    // missing key is reported.
    virtual std::string GetLocalizedText(const std::string& key) const = 0;
};

}  // namespace Modules::General::Abstraction

CREAMLINE_DECLARE_TYPE(Modules::General::Abstraction::ILocalizationManager);
