/*
 * Serves the shared statics through file-wide caches, one per interface. Each accessor asks its
 * cache, which answers the kept pointer while its owner lives and otherwise looks the static up by
 * its type.
 */
#include "game/shell/ComponentBase.h"

#include "engine/core/Ref.h"
#include "framework/core/contracts/IAnalytics.h"
#include "game/shell/ExtensionsBaseStatics.h"
#include "game/shell/ICheatController.h"
#include "game/shell/IDevelopmentInfo.h"
#include "game/shell/ILocalization.h"
#include "game/shell/StaticBehaviour.h"
#include "runtime/Guid.h"

namespace Tarv {

namespace {

// A static found once, kept through its Ref.
template <class I>
class CachedStatic {
public:
    explicit CachedStatic(Tarv::StaticType type) : type_(type) {}

    I* Get() {
        // value_ alone cannot tell that its object is gone; owner_ then tests false, which forces
        // a new lookup instead of a dangling answer.
        if (owner_) return value_;
        value_ = ExtensionsBase::Instance<I>(type_);
        owner_ = dynamic_cast<StaticBehaviour*>(value_);
        // A Ref can only follow the StaticBehaviour side of the object, so one without that base
        // is answered as none rather than kept unwatched.
        if (!owner_) value_ = nullptr;
        return value_;
    }

private:
    Tarv::StaticType type_;
    Engine::Ref<StaticBehaviour> owner_;
    I* value_ = nullptr;
};

CachedStatic<ILocalization> localizator(StaticType::Localization);
CachedStatic<IAnalytics> analytics(StaticType::Analytics);
CachedStatic<IDevelopmentInfo> developmentInfo(StaticType::DevelopmentInfo);
CachedStatic<CONSOLE::ICheatController> cheatController(StaticType::CheatController);

}  // namespace

ILocalization* ComponentBase::Localizator() {
    return localizator.Get();
}

IAnalytics* ComponentBase::Analytics() {
    return analytics.Get();
}

IDevelopmentInfo* ComponentBase::DevelopmentInfo() {
    return developmentInfo.Get();
}

CONSOLE::ICheatController* ComponentBase::CheatController() {
    return cheatController.Get();
}

std::string ComponentBase::GetUniqueID() {
    return System::Guid::NewGuid().ToString();
}

}  // namespace Tarv
