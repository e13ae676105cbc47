#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace Modules::Advertising {

// The consent window's Hindi company-name line, in a short and a long layout. Main thread only.
class HindiBlockController : public Engine::Component {
public:
    static constexpr std::size_t kLongNameLength = 12;

    Engine::Ref<Engine::GameObject> shortCompanyNameBlock;
    Engine::Ref<Engine::GameObject> longCompanyNameBlock;
    Engine::Ref<Engine::Text> shortCompanyNameTextView;
    Engine::Ref<Engine::Text> longCompanyNameTextView;

    // A name of kLongNameLength code points or more goes to the long block, a shorter one to the
    // short block; only the chosen block shows.
    void SetCompanyName(const std::string& companyName);
};

}  // namespace Modules::Advertising
