#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/shell/ISubscriber.h"

namespace Testing {

// A listener component that records every event it hears, in a journal of its own and, when
// given one, in a journal shared with other subscribers (entries "<object name>:<message>").
// `onReaction` runs inside Reaction after the entry is recorded (to add, remove or destroy
// during a dispatch, or to throw).
class RecordingSubscriber : public Engine::Component, public Tarv::ISubscriber {
public:
    struct Heard {
        Tarv::Message message;
        Tarv::MessageParameters parameters;
    };

    std::shared_ptr<std::vector<std::string>> journal;
    std::function<void(RecordingSubscriber& self, Tarv::Message message)> onReaction;

    std::string Description() const override;
    void SetDescription(std::string description) override { SetName(std::move(description)); }
    void Reaction(Tarv::Message message, const Tarv::MessageParameters& parameters) override;

    const std::vector<Heard>& heard() const { return heard_; }
    // The messages heard, in order.
    std::vector<Tarv::Message> Messages() const;

private:
    std::vector<Heard> heard_;
};

}  // namespace Testing
