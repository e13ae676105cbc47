#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/shell/Message.h"
#include "runtime/Object.h"

namespace Tarv {

// The arguments of an event: boxed values (System::Box) and objects, read by type with
// ExtensionsBase::Get.
using MessageParameters = std::vector<std::shared_ptr<System::Object>>;

// A listener of a sender's events (a static, the StaticContainer, an Instantiator). Main thread
// only. A subscriber that is an engine object counts as gone once it is destroyed; any other
// subscriber must be removed from its senders before it dies.
class ISubscriber {
public:
    virtual ~ISubscriber() = default;

    virtual std::string Description() const = 0;
    virtual void SetDescription(std::string description) = 0;
    virtual void Reaction(Message message, const MessageParameters& parameters) = 0;
};

}  // namespace Tarv
