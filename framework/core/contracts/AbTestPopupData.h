#pragma once

#include <optional>
#include <string>

#include "framework/core/contracts/IAbTestData.h"
#include "runtime/Type.h"
#include "runtime/Version.h"

namespace Modules::General::Abstraction {

// Which privacy popup to show by operating-system version: the tracking-authorization popup
// when the current version reaches the target, the consent popup below it.
class AbTestPopupData : public virtual IAbTestData {
public:
    static constexpr const char* DefaultTargetVersion = "14.5";
    static constexpr const char* DefaultCurrentVersion = "1.0";

    AbTestPopupData();

    std::string AttPopupTargetIosVersion() const;
    // Parses the text; a text that is not a dotted version throws the parser's error and keeps
    // the old target.
    void AttPopupTargetIosVersion(const std::string& value);

    bool IsShowAttPopup() const;
    bool IsShowGdprPopup() const;

private:
    const System::Version& CurrentVersion() const;

    System::Version target_;
    mutable std::optional<System::Version> current_;
};

}  // namespace Modules::General::Abstraction

CREAMLINE_DECLARE_TYPE(Modules::General::Abstraction::AbTestPopupData);
