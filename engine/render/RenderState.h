#pragma once
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"

namespace engine {

class Camera;
class Light;
class ParticleSystem;

enum class FogMode { Linear, Exponential, ExponentialSquared };

// Per-engine render state: the enabled cameras, which one counts as the view for
// visibility, the scene's environment (skybox, ambient, fog, sun), and the particle systems
// it advances after LateUpdate.
class RenderState : public EngineService, public EngineSystem {
public:
    explicit RenderState(Engine& engine);
    ~RenderState() override;

    // Enabled cameras on active objects, in creation order.
    const std::vector<Camera*>& cameras() const { return cameras_; }
    Camera* mainCamera() const;
    // The view that decides visibility: the one set here while it is enabled, else the main
    // camera, else the first enabled camera.
    Camera* activeCamera() const;
    void SetActiveCamera(Camera* camera);

    MaterialPtr skybox;
    Color ambientLight{0.2f, 0.2f, 0.2f, 1};
    float ambientIntensity = 1;
    bool fog = false;
    Color fogColor{0.5f, 0.5f, 0.5f, 1};
    FogMode fogMode = FogMode::ExponentialSquared;
    float fogDensity = 0.01f;
    float fogStartDistance = 0;
    float fogEndDistance = 300;
    Ref<Light> sun;

    void OnLateUpdate() override;

private:
    friend class Camera;
    friend class ParticleSystem;
    void Register(Camera* camera);
    void Unregister(Camera* camera);
    void Register(ParticleSystem* system);
    void Unregister(ParticleSystem* system);

    Engine& engine_;
    std::vector<Camera*> cameras_;
    Ref<Camera> activeOverride_;
    std::vector<ParticleSystem*> particles_;
    std::vector<ObjectId> particleIds_;
};

}  // namespace engine
