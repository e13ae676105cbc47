#pragma once

#include <string>
#include <vector>

#include "game/shell/ComponentBase.h"
#include "game/shell/ISender.h"
#include "game/shell/IStatic.h"
#include "game/shell/ISubscriber.h"
#include "game/shell/SubscriberList.h"

namespace Tarv {

// Base of every static: a component that registers itself in the StaticContainer under its
// StaticType when it is created and unregisters when it is destroyed (both only while the game
// runs), sends events to its own subscribers and can listen to other senders. A static overrides
// StaticType() and usually Reaction and the creation hook (calling the base first). Main thread
// only.
//
// Creation: with dontDestroy its root object is kept across scene loads; then it registers,
// replacing any static of its number. Destruction: it sends DestroyStatic with its number to its
// own subscribers, then unregisters, unless a later static of its number has replaced it.
class StaticBehaviour : public ComponentBase, public IStatic, public ISender, public ISubscriber {
public:
    // The static's root object survives scene loads.
    bool dontDestroy = true;

    bool IsEmpty() const override { return !IsAlive(); }
    // StaticPattern (23) unless overridden.
    Tarv::StaticType StaticType() const override;
    void SaveInstance() override;
    void DeleteInstance() override;

    std::vector<ISubscriber*> Subscribers() const override { return subscribers_.Live(); }
    // An absent subscriber is refused with an error in the log.
    void AddSubscriber(ISubscriber* subscriber) override;
    void RemoveSubscriber(ISubscriber* subscriber) override;
    void Event(Message message, const MessageParameters& parameters) override;

    // "[<type name>] <object name>"; setting it renames the object.
    std::string Description() const override;
    void SetDescription(std::string description) override;
    // Does nothing here.
    void Reaction(Message message, const MessageParameters& parameters) override;

protected:
    StaticBehaviour() = default;
    // The copy has no subscribers.
    StaticBehaviour(const StaticBehaviour&) = default;

    void OnCreate() override;
    void OnDestroy() override;

private:
    SubscriberList subscribers_;
};

}  // namespace Tarv
