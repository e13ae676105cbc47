#pragma once

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "runtime/Delegate.h"

namespace Engine {
class Transform;
}
namespace Code {
class Inventory;
class MetagameRoomUI;
}  // namespace Code

namespace App {

// One metagame visit as the host reports it: after level N, the line
// "creamline: play: metagame after level N: ..." with the characters' reaction and the delivery
// box shown, the interior grade and each slot's object, the shapes the next-shape bar bought
// since the last line (the complete box's too), then the parts in the order they came: the
// piggy bank's gift and payout (from the inventory's events), an upgrade bought, and whatever
// other host players add, such as a shop purchase. The play
// report begins a visit when a level hands over to the metagame room and prints it when the
// stand-in presses start, or at the run's end. Between, on the metagame screen, the stand-in
// buys the interior upgrade whenever its button is interactable and the coins suffice, and
// takes the bubbles. Main thread.
class MetagameReport {
public:
    explicit MetagameReport(std::ostream& out) : out_(out) {}
    ~MetagameReport();
    MetagameReport(const MetagameReport&) = delete;
    MetagameReport& operator=(const MetagameReport&) = delete;

    // Follows the environment's inventory (the bar's purchases, the piggy bank); after each frame.
    void AfterFrame();
    // The metagame room after level `level`, from `frame`: the next line collects from now.
    void Begin(int level, int frame);
    // A part of the current visit's line, in the order added.
    void Add(std::string part);
    // The stand-in's turn on the metagame screen, once its boxes are closed: after a look of
    // kLookFrames it buys an affordable upgrade (once a grade), taps the piggy bubble and the
    // client's bubble (once a visit each). False while it still has something to do there, or
    // waits for a box on its way or a video playing, before it presses start.
    bool Play(Code::MetagameRoomUI& screen, int frame);
    // The visit's line, once; nothing outside a visit.
    void Print();
    bool InVisit() const { return inVisit_; }

    // "interior grade 2, shapes owned 3 (cake_1, donut_2, waffle_3)", for the run's summary.
    static std::string Holdings();

private:
    static constexpr int kLookFrames = 150;
    // The longest wait for an upgrade's objects to grow in.
    static constexpr int kSettleFrames = 600;

    // Each answers whether it tapped.
    bool BuyUpgrade(Code::MetagameRoomUI& screen, int frame);
    bool TakePiggyBubble(Code::MetagameRoomUI& screen, int frame);
    bool TakeClientBubble(Code::MetagameRoomUI& screen, int frame);
    void Follow(const std::shared_ptr<Code::Inventory>& inventory);
    void Unfollow();
    void Subscribe(Code::Inventory& inventory, bool add);
    using Root = Engine::Ref<Engine::Transform>;
    void OnStars(int amount, Root root, System::Action<> callback);
    void OnCoins(int amount, Root root, System::Action<> callback);
    void OnBank(int amount, Root root, System::Action<> callback);
    void OnShape(std::string name);

    std::ostream& out_;
    bool inVisit_ = false;
    int level_ = 0;
    int since_ = 0;
    bool piggyBubbleTapped_ = false;
    // The shape the client's bubble was tapped for.
    std::string bubbleReward_;
    std::vector<std::string> parts_;
    // The bar's purchases since the last line; a shape received right after a star spend.
    std::vector<std::string> barShapes_;
    bool starsSpent_ = false;
    // The last coins gain, which a piggy bank's payout comes with.
    int lastCoins_ = 0;
    // The grade the upgrade was last tapped at in this visit: one tap a grade.
    int tappedGrade_ = -1;
    // The frame of the last upgrade while its objects grow in, else -1.
    int upgradedAt_ = -1;
    std::weak_ptr<Code::Inventory> inventory_;
};

}  // namespace App
