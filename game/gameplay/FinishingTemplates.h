#pragma once

// The authored templates of a level's finish: the jam jar, the delivery boxes, the main topping
// pieces, and the two jam materials the finishing flow config names. Each template is built from
// the settings record at its own path (a missing record is logged and its template builds with
// defaults); a box or piece path is registered for every record found in its folder. Called by
// GameplayTemplates::Register after every engine reset; main thread only.

#include <string>
#include <vector>

#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/resources/SettingsRecord.h"
#include "game/gameplay/FinalAnimatedBox.h"

namespace Engine {
class GameObject;
}

namespace Code {

CREAMLINE_SETTINGS_RECORD(FinalAnimatedBox::BoxColor, Box, Tape)

// The jar: its squeeze and the colour of its glass.
struct FinalJarData {
    Engine::AnimationCurve StressCurve;
    Engine::Color color = Engine::Color::white;
};
CREAMLINE_SETTINGS_RECORD(FinalJarData, StressCurve, color)

// A delivery box: its type, its colour pairs, and the authored colours of its box and tape parts
// (kept when it has no pairs).
struct FinalBoxData {
    FinalAnimatedBox::BoxType TypeOfBox = FinalAnimatedBox::BoxType::Common;
    std::vector<FinalAnimatedBox::BoxColor> FinalBoxColors;
    Engine::Color boxColor = Engine::Color::white;
    Engine::Color tapeColor = Engine::Color::white;
};
CREAMLINE_SETTINGS_RECORD(FinalBoxData, TypeOfBox, FinalBoxColors, boxColor, tapeColor)

// A topping piece (a main piece, or the small piece of a topping item): its colour and size.
struct ToppingPieceData {
    Engine::Color color = Engine::Color::white;
    Engine::Vector3 scale{0.1f, 0.1f, 0.1f};
};
CREAMLINE_SETTINGS_RECORD(ToppingPieceData, color, scale)

struct FinishingTemplates {
    static constexpr const char* kJar = "Gameplay/Finish/Jar";
    static constexpr const char* kBoxes = "Gameplay/Finish/Boxes";
    static constexpr const char* kMainPieces = "Gameplay/Finish/Toppings";
    static constexpr const char* kConfitureMaterial = "Gameplay/Finish/Materials/Confiture";
    static constexpr const char* kConfitureFallingMaterial = "Gameplay/Finish/Materials/ConfitureFalling";

    static void Register();
    // Builds a topping piece under `root`: the piece component with a coloured, scaled renderer.
    static void BuildPiece(Engine::GameObject& root, const ToppingPieceData& data);
};

}  // namespace Code
