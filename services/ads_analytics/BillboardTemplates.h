#pragma once

namespace Code {

// The billboard templates: the billboard service's ("Ads/BillboardService", with its events
// handler and the configuration "Ads/BillboardConfiguration") and the two billboards the
// conveyor places ("Ads/GameplayVideoBillBoard", "Ads/GameplayBannerBillBoard"). The host
// registers them with the main scene's templates. Main thread only.
class BillboardTemplates {
public:
    static constexpr const char* kService = "Ads/BillboardService";
    static constexpr const char* kConfiguration = "Ads/BillboardConfiguration";
    static constexpr const char* kVideoBillBoard = "Ads/GameplayVideoBillBoard";
    static constexpr const char* kBannerBillBoard = "Ads/GameplayBannerBillBoard";

    static void Register();
};

}  // namespace Code
