/*
 * Holds the one shaper shared by the consent texts and falls back to a static pass-through when
 * none is installed.
 */
#include "services/ads_analytics/ConsentTextShaper.h"

#include <utility>

namespace Modules::Advertising {
namespace {

std::shared_ptr<const ConsentTextShaper>& Installed() {
    static auto* shaper = new std::shared_ptr<const ConsentTextShaper>();
    return *shaper;
}

}  // namespace

// The reference is for immediate use: a later Install can destroy the shaper behind it.
const ConsentTextShaper& ConsentTextShaper::Current() {
    static const PassThroughTextShaper passThrough;
    const auto& installed = Installed();
    return installed ? *installed : static_cast<const ConsentTextShaper&>(passThrough);
}

void ConsentTextShaper::Install(std::shared_ptr<const ConsentTextShaper> shaper) { Installed() = std::move(shaper); }

}  // namespace Modules::Advertising
