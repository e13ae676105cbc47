#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "game/shell/ContentItemInfo.h"
#include "game/shell/UIMessageBox.h"
#include "runtime/Delegate.h"

namespace Engine {
class Button;
class Image;
}  // namespace Engine

namespace Code {

struct ContentItemIconRef;

// The received-item box. Init loads the item's icon (shown in _icon), plays "ConfettiDrop" and
// hooks the get button. A get tap plays "ClickButtons", gives the item to the player through the
// inventory's prize picker and fades the overlay; when it is reached the overlay request closes,
// onGet runs once and the box closes. Later taps do nothing. The box unloads the icon it loaded
// when it is destroyed. Created and pushed by UIMessages.ShowContentReceive. Main thread only.
class ContentReceiveBox : public UIMessageBox {
public:
    ContentReceiveBox() = default;
    ContentReceiveBox(const ContentReceiveBox& other);

    Engine::Ref<Engine::Button> _get;
    Engine::Ref<Engine::Image> _icon;

    virtual void Init(ContentItemInfo itemInfo, System::Action<> onGet);

    ContentItemInfo itemInfo;
    System::Action<> onGet;

protected:
    void OnDestroy() override;

private:
    void OnGetClick();

    std::shared_ptr<ContentItemIconRef> iconRef;
    bool taken_ = false;
};

}  // namespace Code
