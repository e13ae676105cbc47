#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <typeindex>

#include "engine/core/Template.h"

namespace Code {

// The box kind each message-box template makes, so UIMessages can pick a template by the exact
// kind asked for without building it. A box template is registered here (which registers it with
// the engine's templates too) under the kind it stands for; the component its builder adds may be
// of a class derived from that kind. Main thread only.
class MessageBoxTemplates {
public:
    static void Register(std::string path, std::type_index kind, Engine::Template::Builder builder);
    template <class M>
    static void Register(std::string path, Engine::Template::Builder builder) {
        Register(std::move(path), std::type_index(typeid(M)), std::move(builder));
    }
    // The kind registered at `path`, or none.
    static std::optional<std::type_index> KindOf(std::string_view path);
    static void Clear();

    // The two-button and info box templates of the shell ("UI/Boxes/UIMessageBoxTwoButtons",
    // "UI/Boxes/InfoBox").
    static void RegisterShellBoxes();
};

}  // namespace Code
