#pragma once

#include "game/shell/CheatCheckerBase.h"

namespace Tarv::CONSOLE {

// Marks a UI root that hides while the cheat EnableUI is active and shows again when it is
// switched off; it acts only while a live console has its build switched on. Main thread only.
class CheatUIRootMarker : public CheatCheckerBase {
public:
    void UpdateCheatState();

protected:
    void OnStart() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void Subscribe();

    bool subscribed = false;
};

}  // namespace Tarv::CONSOLE
