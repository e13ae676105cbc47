#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/social/IScore.h"
#include "engine/social/Range.h"
#include "engine/social/SocialArray.h"
#include "engine/social/TimeScope.h"
#include "engine/social/UserScope.h"
#include "runtime/Delegate.h"

namespace Engine {

// A leaderboard of the social platform as the game asks for it (id, whose scores, which rows,
// which period, optionally only some users) and what it loaded: the scores, the local user's
// score, the title and the number of rows the platform holds. LoadScores loads it; `loading`
// holds while that runs; the callback hears whether it worked. Implemented by the platform in use.
class ILeaderboard {
public:
    virtual ~ILeaderboard() = default;

    virtual void SetUserFilter(std::vector<std::string> userIDs) = 0;
    virtual void LoadScores(System::Action<bool> callback) = 0;
    virtual bool loading() const = 0;
    virtual std::string id() const = 0;
    virtual void id(std::string value) = 0;
    virtual UserScope userScope() const = 0;
    virtual void userScope(UserScope value) = 0;
    virtual Range range() const = 0;
    virtual void range(Range value) = 0;
    virtual TimeScope timeScope() const = 0;
    virtual void timeScope(TimeScope value) = 0;
    virtual std::shared_ptr<IScore> localUserScore() const = 0;
    virtual std::uint32_t maxRange() const = 0;
    virtual SocialArray<IScore> scores() const = 0;
    virtual std::string title() const = 0;
};

}  // namespace Engine
