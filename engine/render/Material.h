/*
 * Describes a material as a shader name, a render queue and lists of named floats, vectors,
 * textures and keywords. The typed accessors are thin layers over these lists: integers are kept
 * as floats, colours as vectors, and the main texture and colour are ordinary properties under
 * fixed names. Textures are held as strings, so nothing here loads or owns image data.
 */
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"

namespace engine {

// How a material's emission feeds global illumination; bit flags.
enum class MaterialGlobalIlluminationFlags : int {
    None = 0,
    RealtimeEmissive = 1,
    BakedEmissive = 2,
    // Both emissive bits together: 1 | 2 = 3.
    AnyEmissive = 3,
    EmissiveIsBlack = 4,
};

// Shading parameters shared by every renderer that uses the material. Properties are
// free-form names ("_Color", "_MainTex", "_Glossiness"); an unset float reads 0 and an unset
// colour reads white, as a fresh shader's defaults would.
class Material {
public:
    explicit Material(std::string name = "Material", std::string shader = "Standard");
    // Copies every list by value, so later changes to the copy leave the source alone. Sharing one
    // material goes through the shared pointer instead.
    Material(const Material&) = default;
    Material& operator=(const Material&) = default;
    static std::shared_ptr<Material> Create(std::string name, std::string shader = "Standard") {
        return std::make_shared<Material>(std::move(name), std::move(shader));
    }

    std::string name;
    std::string shader;
    int renderQueue = 2000;
    MaterialGlobalIlluminationFlags globalIlluminationFlags = MaterialGlobalIlluminationFlags::EmissiveIsBlack;

    // "_MainTex" and "_Color".
    std::string mainTexture() const { return GetTexture("_MainTex"); }
    // Writes the same entry as the general setter, so a change made through either is seen by
    // both.
    void SetMainTexture(std::string texture) { SetTexture("_MainTex", std::move(texture)); }
    Vector2 mainTextureOffset() const { return GetTextureOffset("_MainTex"); }
    void SetMainTextureOffset(Vector2 offset) { SetTextureOffset("_MainTex", offset); }
    Vector2 mainTextureScale() const { return GetTextureScale("_MainTex"); }
    void SetMainTextureScale(Vector2 scale) { SetTextureScale("_MainTex", scale); }
    Color color() const { return GetColor("_Color"); }
    void SetColor(const Color& c) { SetColor("_Color", c); }

    bool HasProperty(std::string_view property) const;
    void SetFloat(std::string_view property, float value);
    float GetFloat(std::string_view property) const;
    // Stored as a float, which is exact for whole numbers up to 16777216; 16777217 would read back
    // as 16777216.
    void SetInt(std::string_view property, int value) { SetFloat(property, static_cast<float>(value)); }
    // The cast drops the fraction towards zero: 2.9 reads as 2 and -2.9 as -2.
    int GetInt(std::string_view property) const { return static_cast<int>(GetFloat(property)); }
    void SetColor(std::string_view property, const Color& value);
    Color GetColor(std::string_view property) const;
    void SetVector(std::string_view property, const Vector4& value);
    Vector4 GetVector(std::string_view property) const;
    void SetTexture(std::string_view property, std::string texture);
    std::string GetTexture(std::string_view property) const;
    void SetTextureOffset(std::string_view property, Vector2 offset);
    Vector2 GetTextureOffset(std::string_view property) const;
    void SetTextureScale(std::string_view property, Vector2 scale);
    Vector2 GetTextureScale(std::string_view property) const;

    void EnableKeyword(std::string_view keyword);
    void DisableKeyword(std::string_view keyword);
    bool IsKeywordEnabled(std::string_view keyword) const;
    // A live view of the list, not a snapshot: enabling or disabling keywords changes it and can
    // invalidate iterators held over it.
    const std::vector<std::string>& shaderKeywords() const { return keywords_; }

    void CopyPropertiesFromMaterial(const Material& other);

private:
    struct FloatProperty {
        std::string name;
        float value;
    };
    struct VectorProperty {
        std::string name;
        Vector4 value;
    };
    struct TextureProperty {
        std::string name;
        std::string texture;
        Vector2 offset;
        // Starts at one rather than zero, so an entry created by setting the texture or offset
        // alone tiles once.
        Vector2 scale{1, 1};
    };
    TextureProperty& Texture(std::string_view property);
    // Null when there is no such entry. Like the reference above, the pointer does not survive the
    // addition of another texture property.
    const TextureProperty* FindTexture(std::string_view property) const;

    // Floats and vectors are searched separately, so one name can hold a value in both lists at
    // the same time.
    std::vector<FloatProperty> floats_;
    std::vector<VectorProperty> vectors_;  // colours and vectors
    std::vector<TextureProperty> textures_;
    std::vector<std::string> keywords_;
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace engine
