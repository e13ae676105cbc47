/*
 * Lets the advertising manager read two facts about the game and subscribe to an event for each,
 * so it need not poll.
 */
#pragma once

#include "runtime/Event.h"
#include "runtime/Type.h"

namespace Modules::General::Abstraction {

// What the advertising manager asks of the game.
class IAdvertisingNecessaryInfo {
public:
    virtual ~IAdvertisingNecessaryInfo() = default;

    virtual bool IsPersonalDataDeleted() const = 0;
    // Carries no argument; a handler that needs the state reads IsPersonalDataDeleted.
    virtual System::Event<>& OnPersonalDataDeletingDetect() = 0;
    virtual int CurrentPlayerLevel() const = 0;
    virtual System::Event<int>& OnPlayerLevelUpdate() = 0;
};

}  // namespace Modules::General::Abstraction

CREAMLINE_DECLARE_TYPE(Modules::General::Abstraction::IAdvertisingNecessaryInfo);
