#pragma once

#include <cstdint>
#include <optional>
#include <utility>

#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace Code {

// The delivery box that closes over the finished cake. This form answers its authored type and
// no random colours; the box's animation comes later. Main thread only.
class FinalAnimatedBox : public Engine::Component {
public:
    enum class BoxType : std::int32_t { Unknown = 0, Common = 1, Plastic = 2, Metall = 3, Soap = 4, FastFood = 5 };
    // (box colour, tape colour).
    using BoxColor = std::pair<Engine::Color, Engine::Color>;

    FinalAnimatedBox() = default;
    FinalAnimatedBox(const FinalAnimatedBox& other) = default;

    // The colours it chose, or none when it keeps its own.
    virtual std::optional<BoxColor> ApplyRandomColors() { return std::nullopt; }

    BoxType TypeOfBox = BoxType::Unknown;
};

}  // namespace Code
