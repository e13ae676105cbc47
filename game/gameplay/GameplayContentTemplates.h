#pragma once

// The authored templates of the gameplay's content items: cream skins, nozzle skins and
// toppings. An item record of the catalogue names its template by resource path ("Asset"); for
// these kinds that path holds a settings record (CreamSkinData, ValveSkinData, ToppingPieceData)
// from which Register makes a hidden, inactive template object kept across scene loads and
// registers its content asset under the same path, so the catalogue's lookups by name find it.
// Register is idempotent and cheap once done; the emitter, the valve and the toppings call it
// before their lookups. An engine reset forgets the templates. Main thread only.

#include <string>

#include "engine/math/Color.h"
#include "engine/resources/SettingsRecord.h"
#include "game/gameplay/CreamSkinValues.h"

namespace Code {

class ContentManager;
class CreamSkinMeshBuilder;

// A cream skin as authored: the builder by name ("Stars" or "Cylinder"), the cream's colour (its
// material's "_MainColor") and the skin's look, all at the top level of the asset.
struct CreamSkinData : CreamSkinValues {
    std::string builder = "Cylinder";
    Engine::Color color = Engine::Color::white;
};
CREAMLINE_SETTINGS_RECORD(CreamSkinData, builder, color, MeshTwistingAngle, TextureTwistingAngle, TextureLengthScale,
                          TextureWidthScale, AmplitudeCurve, FXColor)

// A nozzle skin as authored: the colour of its body's material ("_MainColor").
struct ValveSkinData {
    Engine::Color color = Engine::Color::white;
};
CREAMLINE_SETTINGS_RECORD(ValveSkinData, color)

class GameplayContentTemplates {
public:
    // Makes and registers the template of every cream skin, valve and topping item whose record
    // names a settings record that exists; an unknown builder name is logged and gives the
    // cylinder.
    static void Register(const ContentManager& content);
    // The builder of a skin that names none, and of the emitter before any skin: the stars.
    static const CreamSkinMeshBuilder& DefaultCreamBuilder();
};

}  // namespace Code
