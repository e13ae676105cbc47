#pragma once

#include <optional>
#include <vector>

#include "engine/app/SystemLanguage.h"

namespace Tarv {
class ILocalization;
}

namespace Code {

// What the metagame screen's language button does: move the localization static from its
// current language to the next available one, back to the first after the last. Main thread
// only.
class LanguageStep {
public:
    // The language after `current` in `available` (wrapping); the first when `current` is not
    // listed; none for an empty list.
    static std::optional<Engine::SystemLanguage> Next(Engine::SystemLanguage current,
                                                      const std::vector<Engine::SystemLanguage>& available);
    // Applies Next to the localization static; nothing without one or with no language listed.
    static void Apply(Tarv::ILocalization* localization);
};

}  // namespace Code
