/*
 * Picks between two popups by comparing a current version with a settable target, so for one pair
 * of versions exactly one answer is true.
 */
#include "framework/core/contracts/AbTestPopupData.h"

#include "framework/core/datastate/RequiredAbData.h"

namespace Modules::General::Abstraction {

AbTestPopupData::AbTestPopupData() : target_(System::Version::Parse(DefaultTargetVersion)) {}

std::string AbTestPopupData::AttPopupTargetIosVersion() const { return target_.ToString(); }

void AbTestPopupData::AttPopupTargetIosVersion(const std::string& value) { target_ = System::Version::Parse(value); }

// Parsed on first use and kept, so this const method writes current_ once.
const System::Version& AbTestPopupData::CurrentVersion() const {
    if (!current_) current_ = System::Version::Parse(DefaultCurrentVersion);
    return *current_;
}

// Equality counts as reached: 14.5 against 14.5 is true here and false in IsShowGdprPopup.
bool AbTestPopupData::IsShowAttPopup() const { return CurrentVersion() >= target_; }

bool AbTestPopupData::IsShowGdprPopup() const { return CurrentVersion() < target_; }

}  // namespace Modules::General::Abstraction

CREAMLINE_TYPE(Modules::General::Abstraction::AbTestPopupData, "Modules.General.Abstraction.AbTestPopupData") {
    b.Implements<Modules::General::Abstraction::IAbTestData>().Constructor<>().Declare(Modules::General::RequiredAbData{});
}
