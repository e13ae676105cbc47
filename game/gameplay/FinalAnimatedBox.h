#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "runtime/Type.h"

namespace Engine {
class GameObject;
}

namespace Code {

// The delivery box that closes over the finished cake. It paints its box and tape parts in one
// colour pair drawn from its authored list (into each renderer's "_MainColor"); its type picks
// the finishing sequence's closing sound and wait. Instantiated once at the end of a level; main
// thread only.
class FinalAnimatedBox : public Engine::Component {
public:
    enum class BoxType : std::int32_t { Unknown = 0, Common = 1, Plastic = 2, Metall = 3, Soap = 4, FastFood = 5 };

    struct BoxColor {
        Engine::Color Box;
        Engine::Color Tape;
    };

    FinalAnimatedBox() = default;
    FinalAnimatedBox(const FinalAnimatedBox& other) = default;

    // Paints one pair drawn from FinalBoxColors and answers it; with no pairs it paints nothing
    // and answers none.
    virtual std::optional<BoxColor> ApplyRandomColors();

    std::vector<BoxColor> FinalBoxColors;
    // Painted with the box colour, and with the tape colour: each object and its children.
    std::vector<Engine::Ref<Engine::GameObject>> BoxObjects;
    std::vector<Engine::Ref<Engine::GameObject>> TapeObjects;
    BoxType TypeOfBox = BoxType::Unknown;
};

}  // namespace Code

CREAMLINE_DECLARE_TYPE(Code::FinalAnimatedBox::BoxType);
