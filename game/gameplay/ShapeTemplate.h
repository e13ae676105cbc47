#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Template.h"
#include "engine/math/Vector3.h"
#include "engine/resources/SettingsRecord.h"
#include "game/gameplay/Shape.h"

namespace Code {

// The settings asset of a shape template (Resources/<template path>.json): its length, kind,
// set flag and box colliders (tagged, in the shape's local space); `animated` gives it an
// animator, so it stops the tape at the nozzle.
struct ShapeData {
    struct BoxData {
        Engine::Vector3 center;
        Engine::Vector3 size{1.0f, 1.0f, 1.0f};
        std::string tag;
    };

    std::string name;
    float lengthSize = 1.0f;
    bool hasSet = false;
    Shape::Type selfType = Shape::Type::None;
    bool animated = false;
    std::vector<BoxData> colliders;
};
CREAMLINE_SETTINGS_RECORD(ShapeData::BoxData, center, size, tag)
CREAMLINE_SETTINGS_RECORD(ShapeData, name, lengthSize, hasSet, selfType, animated, colliders)

// A shape template by path together with the values of its settings asset, so the generator
// can measure a shape before it makes one. Main thread only.
class ShapeTemplate {
public:
    // The template at `path`: registered on first use with a builder that makes the shape from
    // its settings asset. None, with an error naming the path, when the asset is missing.
    static std::shared_ptr<const ShapeTemplate> Load(const std::string& path);

    ShapeTemplate(std::string path, ShapeData data, std::shared_ptr<const Engine::Template> prefab);

    const std::string& Path() const { return path_; }
    const ShapeData& Data() const { return data_; }
    float LengthSize() const { return data_.lengthSize; }
    bool HasSet() const { return data_.hasSet; }
    const Engine::Template& Prefab() const { return *prefab_; }

    // Makes the shape's components from the data on a template's root.
    static void Build(Engine::GameObject& root, const ShapeData& data);

private:
    std::string path_;
    ShapeData data_;
    std::shared_ptr<const Engine::Template> prefab_;
};

}  // namespace Code
