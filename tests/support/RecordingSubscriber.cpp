/*
 * Stores each message with a copy of its parameters, then writes to the shared journal, then runs
 * the hook.
 */
#include "tests/support/RecordingSubscriber.h"

namespace Testing {

std::string RecordingSubscriber::Description() const {
    return "[Recording] " + name();
}

void RecordingSubscriber::Reaction(Tarv::Message message, const Tarv::MessageParameters& parameters) {
    heard_.push_back({message, parameters});
    if (journal) journal->push_back(name() + ":" + Tarv::ToString(message));
    // Comes last because the hook may destroy this subscriber or throw: no member is touched after
    // it.
    if (onReaction) onReaction(*this, message);
}

std::vector<Tarv::Message> RecordingSubscriber::Messages() const {
    std::vector<Tarv::Message> messages;
    for (const Heard& entry : heard_) messages.push_back(entry.message);
    return messages;
}

}  // namespace Testing
