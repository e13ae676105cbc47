#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/shell/ISender.h"
#include "game/shell/IStatic.h"
#include "game/shell/StaticType.h"
#include "game/shell/SubscriberList.h"

namespace Tarv {

class StaticBehaviour;

// The one registry of statics by number, for the whole process, and a sender of its own. Statics
// register and unregister themselves (StaticBehaviour); anyone looks them up by number. Entries
// hold their static through its Ref, so a static destroyed while still registered reads as none.
// An engine reset (Player::Reset) empties the registry, its subscribers and its lookup counts.
// Main thread only; nothing is locked.
class StaticContainer final : public ISender {
public:
    static StaticContainer& Instance();

    // Registers `value` under `type`, replacing the entry there; with no static (or a destroyed
    // one) removes the entry. Then, whether anything changed or not, sends StaticInicialized with
    // `type` to the container's subscribers.
    static void Set(Tarv::StaticType type, StaticBehaviour* value);
    // The static registered under `type`, or null; neither counts nor logs. For use within the
    // current call.
    static StaticBehaviour* Get(Tarv::StaticType type);
    // The static of `type` as an M. A static that is no M is reported in the log and answered as
    // null without counting; otherwise the lookup is counted and, from the second lookup of a type
    // on, a warning gives the count.
    template <class M>
    static M* Get(Tarv::StaticType type);
    // Whether the entry of `type` is this very static (also inside its destroy hook).
    static bool Holds(Tarv::StaticType type, const StaticBehaviour* value);

    std::string Description() const override { return description_; }
    void SetDescription(std::string description) override { description_ = std::move(description); }
    std::vector<ISubscriber*> Subscribers() const override { return subscribers_.Live(); }
    // An absent subscriber is refused with an error in the log.
    void AddSubscriber(ISubscriber* subscriber) override;
    void RemoveSubscriber(ISubscriber* subscriber) override;
    void Event(Message message, const MessageParameters& parameters) override;

private:
    struct Entry {
        Engine::Ref<StaticBehaviour> value;
        int instanceId = 0;
    };

    StaticContainer() = default;
    void Clear();
    static IStatic* Find(Tarv::StaticType type);
    static void ReportWrongInterface(Tarv::StaticType type);
    static void CountLookup(Tarv::StaticType type);

    std::map<Tarv::StaticType, Entry> entries_;
    std::map<Tarv::StaticType, int> counts_;
    SubscriberList subscribers_;
    std::string description_;
};

template <class M>
M* StaticContainer::Get(Tarv::StaticType type) {
    IStatic* entry = Find(type);
    M* typed = entry ? dynamic_cast<M*>(entry) : nullptr;
    if (entry && !typed) {
        ReportWrongInterface(type);
        return nullptr;
    }
    CountLookup(type);
    return typed;
}

}  // namespace Tarv
