/*
 * Registers text names for the slot kinds of the tape and for the finish variants. A value added
 * to either enum needs its own entry here to get a name.
 */
#include "game/gameplay/LevelSettings.h"

CREAMLINE_TYPE(Code::ShapesSettings::ShapeType, "Code.ShapesSettings+ShapeType") {
    using T = Code::ShapesSettings::ShapeType;
    b.Value("Base", T::Base).Value("Obstacle", T::Obstacle).Value("Fever", T::Fever);
}

CREAMLINE_TYPE(Code::FinishShapeType, "Code.FinishShapeType") {
    using T = Code::FinishShapeType;
    b.Value("Default", T::Default)
        .Value("Bathroom", T::Bathroom)
        .Value("Cleaning", T::Cleaning)
        .Value("Golden", T::Golden)
        .Value("Pizza", T::Pizza);
}
