#pragma once

#include <functional>
#include <memory>
#include <string>

namespace Engine {
class Image;
class Sprite;
}  // namespace Engine

namespace Code {

class ContentAsset;
struct ContentItemInfo;

// What the prize boxes (lottery, chests, piggy bank) share beyond the reward boxes' support: the
// reward names their reports carry, their analytics events, the catalogue lookup of a prize, the
// icon fit and the "no video" info box. Main thread only.
namespace PrizeBoxSupport {

// Lower case, every blank as "_".
std::string RewardName(const std::string& name);
// "open_lootbox" {"lootbox_id", "lootbox_count", "reward" as RewardName}.
void SendOpenLootbox(const std::string& lootboxId, int count, const std::string& reward);
// An event with one text parameter ("open_window" {"window_id": ...}, "piggy_bank" {"action": ...}).
void SendEvent(const std::string& eventName, const std::string& key, const std::string& value);
// The catalogue's info of the prize's kind named like it; none when the catalogue has none.
std::shared_ptr<const ContentItemInfo> FindInfo(const ContentAsset& prize);
// Shows `sprite` in `image`, keeping the image's width and taking its height from the sprite's
// aspect ratio.
void FitIcon(Engine::Image* image, const std::shared_ptr<Engine::Sprite>& sprite);
// The info box with the translated "label_no_video"; its close runs `onClose` (may be none).
void ShowNoVideo(std::function<void()> onClose = {});
// A uniform index in [0, count); count must be above 0.
int Draw(int count);

}  // namespace PrizeBoxSupport

}  // namespace Code
