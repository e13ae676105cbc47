#pragma once

#include <memory>
#include <string>

namespace Code {

class ContentDelivery;
class ContentManager;
class GameplayRules;

// What the inventory reaches through the environment: its sound facade, content catalogue,
// gameplay rules and the prize picker it keeps. The environment installs one for its life; the
// inventory asks the installed one at each use. Main thread only.
class IInventoryHost {
public:
    virtual ~IInventoryHost() = default;

    // Plays the sound once, without looping; nothing while the environment has no sound facade.
    virtual void PlaySound(const std::string& soundId) = 0;
    // The catalogue; none before the environment made it.
    virtual const ContentManager* Content() const = 0;
    // The gameplay rules; none before the environment made them.
    virtual GameplayRules* Rules() = 0;
    // A new prize picker for a new inventory.
    virtual std::shared_ptr<ContentDelivery> CreateDelivery() = 0;
};

// Where the inventory finds its host. With none installed there is no sound, no catalogue (so no
// catalogue item is found), no rules and no prize picker.
class InventoryHost {
public:
    // Replaces the host; null removes it.
    static void Install(std::shared_ptr<IInventoryHost> host);
    static IInventoryHost* Current();
};

}  // namespace Code
