#pragma once

#include <string>

namespace Modules::Advertising {

// What the banner controller asks of a banner implementor; main thread.
class IBanner {
public:
    virtual ~IBanner() = default;

    virtual bool IsBannerAvailable() const = 0;
    virtual void IsBannerAvailable(bool value) = 0;
    virtual void ShowBanner(const std::string& placementName) = 0;
    virtual void HideBanner() = 0;
};

}  // namespace Modules::Advertising
