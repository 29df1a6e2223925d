#pragma once
#include "engine/math/Color.h"
#include "engine/render/Material.h"

namespace engine {

// The current engine's scene environment.
namespace RenderSettings {
MaterialPtr skybox();
void SetSkybox(MaterialPtr material);
Color ambientLight();
void SetAmbientLight(const Color& color);
bool fog();
void SetFog(bool enabled);
Color fogColor();
void SetFogColor(const Color& color);
float fogDensity();
void SetFogDensity(float density);
}  // namespace RenderSettings

}  // namespace engine
