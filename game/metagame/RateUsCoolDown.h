#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Code {

class MetagameRoomUI;

// How often the rate-us prompt may come back, on the metagame screen's object. This form keeps no
// record: the prompt is never available. Main thread only.
class RateUsCoolDown : public Engine::Component {
public:
    RateUsCoolDown() = default;
    RateUsCoolDown(const RateUsCoolDown& other) = default;

    void Constructor(MetagameRoomUI* screen);
    void LoadCoolDownData();
    bool CheckShowAvailable();
    void ResetCoolDown();
    void SaveCoolDownData();
    bool IsNewDay() const;
    bool CoolDownAvailable() const { return false; }

private:
    Engine::Ref<MetagameRoomUI> _metaGameRoomUI;
};

}  // namespace Code
