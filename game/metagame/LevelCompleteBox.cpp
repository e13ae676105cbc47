#include "game/metagame/LevelCompleteBox.h"

#include <utility>

namespace Code {

void LevelCompleteBox::Init(int starsCountValue, int moneyCountValue,
                            std::shared_ptr<MetagameRoomContext> mrContextValue,
                            LevelCompleteBoxType typeValue,
                            System::Action<std::shared_ptr<MetagameRoomContext>> onHideValue) {
    starsCount = starsCountValue;
    moneyCount = moneyCountValue;
    mrContext = std::move(mrContextValue);
    type = typeValue;
    onHide = std::move(onHideValue);
}

}  // namespace Code
