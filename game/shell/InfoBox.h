#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "game/shell/UIMessageBox.h"

namespace Engine {
class Text;
}

namespace Code {

// A one-line box showing a translated text; it closes on the first release of the primary
// pointer (mouse button 0 or a touch) after the frame it was shown in. Main thread only.
class InfoBox : public UIMessageBox {
public:
    Engine::Ref<Engine::Text> text;

    void Init(const std::string& description);

protected:
    void OnEnable() override;
    void OnUpdate() override;

private:
    int shownFrame_ = -1;
};

}  // namespace Code
