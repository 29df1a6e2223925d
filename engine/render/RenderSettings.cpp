/*
 * Forwards reads and writes of the scene environment to the RenderState service, keeping no values
 * of its own. S() looks the service up on every call, so the functions follow whichever engine is
 * current at that moment.
 */
#include "engine/render/RenderSettings.h"

#include "engine/render/RenderState.h"

namespace engine::RenderSettings {

namespace {
RenderState& S() { return Engine::current().Service<RenderState>(); }
}  // namespace

MaterialPtr skybox() { return S().skybox; }
void SetSkybox(MaterialPtr material) { S().skybox = std::move(material); }
Color ambientLight() { return S().ambientLight; }
void SetAmbientLight(const Color& color) { S().ambientLight = color; }
bool fog() { return S().fog; }
void SetFog(bool enabled) { S().fog = enabled; }
Color fogColor() { return S().fogColor; }
void SetFogColor(const Color& color) { S().fogColor = color; }
float fogDensity() { return S().fogDensity; }
void SetFogDensity(float density) { S().fogDensity = density; }

}  // namespace engine::RenderSettings
