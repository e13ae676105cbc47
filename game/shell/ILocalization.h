#pragma once

#include <string>
#include <vector>

#include "engine/app/SystemLanguage.h"

namespace Tarv {

// The interface of the localization static (number 10), reached through
// ComponentBase::Localizator(). Main thread only.
class ILocalization {
public:
    virtual ~ILocalization() = default;

    // The text of `key` in the current language; false (and `value` untouched) when there is none.
    virtual bool TryLocalize(const std::string& key, std::string& value) = 0;
    virtual std::vector<Engine::SystemLanguage> GetAvailableLanguages() const = 0;
    virtual void SetSystemLanguage(Engine::SystemLanguage language) = 0;
    virtual Engine::SystemLanguage CurrentLanguage() const = 0;
};

}  // namespace Tarv
