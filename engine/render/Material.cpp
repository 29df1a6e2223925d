/*
 * Reads and writes a material's named properties by searching small lists from front to back.
 * Setters overwrite the entry with a matching name or append a new one, while getters fall back to
 * a default and never add anything. Colours go through the vector list, and a texture's name,
 * offset and scale share one entry.
 */
#include "engine/render/Material.h"

#include <algorithm>

namespace engine {

Material::Material(std::string materialName, std::string shaderName) : name(std::move(materialName)), shader(std::move(shaderName)) {}

bool Material::HasProperty(std::string_view property) const {
    for (const auto& p : floats_)
        if (p.name == property) return true;
    for (const auto& p : vectors_)
        if (p.name == property) return true;
    // Setting just an offset or scale also creates a texture entry, so the property then counts as
    // present even though no texture was assigned.
    return FindTexture(property) != nullptr;
}

void Material::SetFloat(std::string_view property, float value) {
    for (auto& p : floats_)
        if (p.name == property) {
            p.value = value;
            return;
        }
    floats_.push_back({std::string(property), value});
}

float Material::GetFloat(std::string_view property) const {
    for (const auto& p : floats_)
        if (p.name == property) return p.value;
    return 0;
}

void Material::SetVector(std::string_view property, const Vector4& value) {
    for (auto& p : vectors_)
        if (p.name == property) {
            p.value = value;
            return;
        }
    vectors_.push_back({std::string(property), value});
}

Vector4 Material::GetVector(std::string_view property) const {
    for (const auto& p : vectors_)
        if (p.name == property) return p.value;
    // Colours and plain vectors share this list, so an unset vector reads as white too, not as
    // zero.
    return Vector4(Color::white());
}

void Material::SetColor(std::string_view property, const Color& value) { SetVector(property, Vector4(value)); }
Color Material::GetColor(std::string_view property) const { return Color(GetVector(property)); }

// Finds or creates the entry. The reference points into the vector, and adding another texture
// property may move the storage, so use it at once and don't keep it.
Material::TextureProperty& Material::Texture(std::string_view property) {
    for (auto& t : textures_)
        if (t.name == property) return t;
    TextureProperty t;
    t.name = std::string(property);
    textures_.push_back(std::move(t));
    return textures_.back();
}

const Material::TextureProperty* Material::FindTexture(std::string_view property) const {
    for (const auto& t : textures_)
        if (t.name == property) return &t;
    return nullptr;
}

void Material::SetTexture(std::string_view property, std::string texture) { Texture(property).texture = std::move(texture); }
std::string Material::GetTexture(std::string_view property) const {
    const TextureProperty* t = FindTexture(property);
    return t ? t->texture : std::string();
}
void Material::SetTextureOffset(std::string_view property, Vector2 offset) { Texture(property).offset = offset; }
Vector2 Material::GetTextureOffset(std::string_view property) const {
    const TextureProperty* t = FindTexture(property);
    return t ? t->offset : Vector2{};
}
void Material::SetTextureScale(std::string_view property, Vector2 scale) { Texture(property).scale = scale; }
Vector2 Material::GetTextureScale(std::string_view property) const {
    const TextureProperty* t = FindTexture(property);
    // Matches the default of a fresh entry, so an absent texture and one with an untouched scale
    // read the same.
    return t ? t->scale : Vector2{1, 1};
}

void Material::EnableKeyword(std::string_view keyword) {
    // The check keeps each keyword in the list once, however often it is enabled.
    if (!IsKeywordEnabled(keyword)) keywords_.emplace_back(keyword);
}

void Material::DisableKeyword(std::string_view keyword) {
    std::erase_if(keywords_, [&](const std::string& k) { return k == keyword; });
}

bool Material::IsKeywordEnabled(std::string_view keyword) const {
    return std::find(keywords_.begin(), keywords_.end(), keyword) != keywords_.end();
}

// Replaces the lists outright, so properties set only on this material are lost. Its name, shader
// and render queue stay as they were.
void Material::CopyPropertiesFromMaterial(const Material& other) {
    floats_ = other.floats_;
    vectors_ = other.vectors_;
    textures_ = other.textures_;
    keywords_ = other.keywords_;
    globalIlluminationFlags = other.globalIlluminationFlags;
}

}  // namespace engine
