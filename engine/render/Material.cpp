/*
 * Keeps property values in one map per kind, read and written through the Read and Write helpers.
 * Names are not checked against the shader, so a value can be set whether or not the shader uses
 * it. Floats and ints fall back on each other's table when read. A texture's scale and offset are
 * not stored with the texture but share one entry in the vector table.
 */
#include "engine/render/Material.h"

namespace Engine {

namespace {

// Answers a copy, so the caller's value does not change with later writes. The tables' transparent
// comparator lets find take the string_view without building a string.
template <class Map, class T>
T Read(const Map& map, std::string_view name, T fallback) {
    auto it = map.find(name);
    return it == map.end() ? fallback : it->second;
}

// Overwrites an existing entry in place; a key string is built only for a new name.
template <class Map, class T>
void Write(Map& map, std::string_view name, T value) {
    auto it = map.find(name);
    if (it == map.end())
        map.emplace(std::string(name), std::move(value));
    else
        it->second = std::move(value);
}

// "_MainTex" becomes "_MainTex_ST".
std::string StName(std::string_view name) { return std::string(name) + "_ST"; }

}  // namespace

// The base is initialized before the members, so the shader's name is read before the pointer is
// moved from. A null shader gives an empty name.
Material::Material(std::shared_ptr<Shader> shader) : Object(shader ? shader->name() : std::string()), shader_(std::move(shader)) {}

Material::Material(std::string_view shaderName) : Material(Shader::Find(shaderName)) {}

// Values are copied, while the shader and the textures are shared with the original. A new
// property table must be added here and in CopyPropertiesFromMaterial.
Material::Material(const Material& other)
    : Object(other),
      shader_(other.shader_),
      floats_(other.floats_),
      ints_(other.ints_),
      colors_(other.colors_),
      vectors_(other.vectors_),
      matrices_(other.matrices_),
      floatArrays_(other.floatArrays_),
      textures_(other.textures_),
      keywords_(other.keywords_),
      renderQueue_(other.renderQueue_) {}

// Looks for the exact name: setting only the scale of "_MainTex" makes "_MainTex_ST" known, not
// "_MainTex". A texture set to null still counts as set.
bool Material::HasProperty(std::string_view name) const {
    return floats_.count(name) || ints_.count(name) || colors_.count(name) || vectors_.count(name) ||
           matrices_.count(name) || floatArrays_.count(name) || textures_.count(name);
}

// The float table wins when a name is in both; otherwise an int 3 reads as 3.0.
float Material::GetFloat(std::string_view name) const {
    auto it = floats_.find(name);
    if (it != floats_.end()) return it->second;
    return static_cast<float>(Read(ints_, name, 0));
}

void Material::SetFloat(std::string_view name, float value) { Write(floats_, name, value); }

int Material::GetInt(std::string_view name) const {
    auto it = ints_.find(name);
    if (it != ints_.end()) return it->second;
    // The cast drops the fraction: 2.9 reads as 2 and -2.9 as -2.
    return static_cast<int>(Read(floats_, name, 0.0f));
}

void Material::SetInt(std::string_view name, int value) { Write(ints_, name, value); }

Color Material::GetColor(std::string_view name) const { return Read(colors_, name, Color()); }
void Material::SetColor(std::string_view name, Color value) { Write(colors_, name, value); }
Vector4 Material::GetVector(std::string_view name) const { return Read(vectors_, name, Vector4()); }
void Material::SetVector(std::string_view name, Vector4 value) { Write(vectors_, name, value); }
Matrix4x4 Material::GetMatrix(std::string_view name) const { return Read(matrices_, name, Matrix4x4::identity); }
void Material::SetMatrix(std::string_view name, const Matrix4x4& value) { Write(matrices_, name, value); }

std::vector<float> Material::GetFloatArray(std::string_view name) const {
    return Read(floatArrays_, name, std::vector<float>());
}

void Material::SetFloatArray(std::string_view name, std::vector<float> values) {
    Write(floatArrays_, name, std::move(values));
}

std::shared_ptr<Texture> Material::GetTexture(std::string_view name) const {
    return Read(textures_, name, std::shared_ptr<Texture>());
}

void Material::SetTexture(std::string_view name, std::shared_ptr<Texture> texture) {
    Write(textures_, name, std::move(texture));
}

Vector2 Material::GetTextureScale(std::string_view name) const {
    Vector4 st = Read(vectors_, StName(name), Vector4(1, 1, 0, 0));
    return {st.x, st.y};
}

void Material::SetTextureScale(std::string_view name, Vector2 scale) {
    // Reads the whole vector first so that the offset survives. Scale (2, 2) on an untouched
    // texture stores (2, 2, 0, 0).
    Vector4 st = Read(vectors_, StName(name), Vector4(1, 1, 0, 0));
    Write(vectors_, StName(name), Vector4(scale.x, scale.y, st.z, st.w));
}

Vector2 Material::GetTextureOffset(std::string_view name) const {
    Vector4 st = Read(vectors_, StName(name), Vector4(1, 1, 0, 0));
    return {st.z, st.w};
}

void Material::SetTextureOffset(std::string_view name, Vector2 offset) {
    // The same for the offset: the scale is kept, or becomes (1, 1) if none was set.
    Vector4 st = Read(vectors_, StName(name), Vector4(1, 1, 0, 0));
    Write(vectors_, StName(name), Vector4(st.x, st.y, offset.x, offset.y));
}

int Material::renderQueue() const {
    // Any negative value defers to the shader, while 0 is a real override. Without a shader the
    // queue is 2000.
    if (renderQueue_ >= 0) return renderQueue_;
    return shader_ ? shader_->renderQueue() : 2000;
}

void Material::EnableKeyword(std::string_view keyword) { keywords_.emplace(keyword); }

void Material::DisableKeyword(std::string_view keyword) {
    // Erases by iterator, so no string is built; a keyword that is not enabled is ignored.
    auto it = keywords_.find(keyword);
    if (it != keywords_.end()) keywords_.erase(it);
}

bool Material::IsKeywordEnabled(std::string_view keyword) const { return keywords_.count(keyword) != 0; }

// Replaces whole tables instead of merging, so properties that only this material had are dropped.
// Its name stays as well.
void Material::CopyPropertiesFromMaterial(const Material& other) {
    if (&other == this) return;
    floats_ = other.floats_;
    ints_ = other.ints_;
    colors_ = other.colors_;
    vectors_ = other.vectors_;
    matrices_ = other.matrices_;
    floatArrays_ = other.floatArrays_;
    textures_ = other.textures_;
    keywords_ = other.keywords_;
    renderQueue_ = other.renderQueue_;
}

}  // namespace Engine
