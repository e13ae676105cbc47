#pragma once

#include "game/shell/ContentAsset.h"

namespace Code {

// The content template of a shape on the tape.
class Shape : public ContentAsset {
public:
    Shape() = default;
    Shape(const Shape& other) = default;

    AssetType GetAssetType() const override;
};

}  // namespace Code
