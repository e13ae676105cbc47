#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"
#include "engine/render/Shader.h"

namespace Engine {

class Texture;

// A shader and named property values: floats, ints, colours, vectors, matrices, float arrays
// and textures, each kind under its own names. Held by std::shared_ptr; renderers share one
// unless an instance copy is made. Destroy makes it none and renderers let go of it. A property never set reads as a neutral value (0, clear
// colour, zero vector, identity matrix, empty array, no texture).
class Material : public Object {
public:
    explicit Material(std::shared_ptr<Shader> shader);
    explicit Material(std::string_view shaderName);
    // A copy of the shader, properties, keywords and queue, with its own identity.
    Material(const Material& other);

    const std::shared_ptr<Shader>& shader() const noexcept { return shader_; }
    void SetShader(std::shared_ptr<Shader> shader) { shader_ = std::move(shader); }

    // Whether any kind of property of this name was set.
    bool HasProperty(std::string_view name) const;
    bool HasFloat(std::string_view name) const { return floats_.count(name) != 0; }
    bool HasInt(std::string_view name) const { return ints_.count(name) != 0; }
    bool HasColor(std::string_view name) const { return colors_.count(name) != 0; }
    bool HasVector(std::string_view name) const { return vectors_.count(name) != 0; }
    bool HasMatrix(std::string_view name) const { return matrices_.count(name) != 0; }
    bool HasTexture(std::string_view name) const { return textures_.count(name) != 0; }

    float GetFloat(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    int GetInt(std::string_view name) const;
    void SetInt(std::string_view name, int value);
    Color GetColor(std::string_view name) const;
    void SetColor(std::string_view name, Color value);
    Vector4 GetVector(std::string_view name) const;
    void SetVector(std::string_view name, Vector4 value);
    Matrix4x4 GetMatrix(std::string_view name) const;
    void SetMatrix(std::string_view name, const Matrix4x4& value);
    std::vector<float> GetFloatArray(std::string_view name) const;
    void SetFloatArray(std::string_view name, std::vector<float> values);
    std::shared_ptr<Texture> GetTexture(std::string_view name) const;
    void SetTexture(std::string_view name, std::shared_ptr<Texture> texture);
    // Tiling and offset of a texture property (vector "<name>_ST": scale in xy, offset in zw;
    // scale (1, 1) when never set).
    Vector2 GetTextureScale(std::string_view name) const;
    void SetTextureScale(std::string_view name, Vector2 scale);
    Vector2 GetTextureOffset(std::string_view name) const;
    void SetTextureOffset(std::string_view name, Vector2 offset);

    // "_Color" and "_MainTex".
    Color color() const { return GetColor("_Color"); }
    void SetColor(Color value) { SetColor("_Color", value); }
    std::shared_ptr<Texture> mainTexture() const { return GetTexture("_MainTex"); }
    void SetMainTexture(std::shared_ptr<Texture> texture) { SetTexture("_MainTex", std::move(texture)); }
    Vector2 mainTextureScale() const { return GetTextureScale("_MainTex"); }
    void SetMainTextureScale(Vector2 scale) { SetTextureScale("_MainTex", scale); }
    Vector2 mainTextureOffset() const { return GetTextureOffset("_MainTex"); }
    void SetMainTextureOffset(Vector2 offset) { SetTextureOffset("_MainTex", offset); }

    // The shader's queue unless set here (-1 goes back to the shader's).
    int renderQueue() const;
    void SetRenderQueue(int queue) noexcept { renderQueue_ = queue; }

    void EnableKeyword(std::string_view keyword);
    void DisableKeyword(std::string_view keyword);
    bool IsKeywordEnabled(std::string_view keyword) const;

    int passCount() const noexcept { return 1; }
    // Makes a pass current for drawing; true for pass 0.
    bool SetPass(int pass) const noexcept { return pass == 0; }

    // Takes every property, keyword and the queue of `other`; the shader stays.
    void CopyPropertiesFromMaterial(const Material& other);

private:
    template <class T>
    using Table = std::map<std::string, T, std::less<>>;

    std::shared_ptr<Shader> shader_;
    Table<float> floats_;
    Table<int> ints_;
    Table<Color> colors_;
    Table<Vector4> vectors_;
    Table<Matrix4x4> matrices_;
    Table<std::vector<float>> floatArrays_;
    Table<std::shared_ptr<Texture>> textures_;
    std::set<std::string, std::less<>> keywords_;
    int renderQueue_ = -1;
};

}  // namespace Engine
