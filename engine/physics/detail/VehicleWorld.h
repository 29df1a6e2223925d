#pragma once
// Internal to the physics module: the raycast vehicles behind the wheel colliders.
#include <BulletDynamics/Vehicle/btRaycastVehicle.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/physics/detail/WorldState.h"

namespace engine {
class Rigidbody;
class WheelCollider;
}  // namespace engine

namespace engine::physics_detail {

// One raycast vehicle per rigid body that has enabled wheel colliders, stepped at the start
// of each world step (Bullet's pre-tick), so the tyre and suspension impulses join gravity
// and the contacts of that step and the velocities read after it are the step's result.
// Wheels join and leave as they are enabled and disabled; the grouping is redone only then,
// so steady driving allocates nothing.
class VehicleWorld final : public EngineService {
public:
    explicit VehicleWorld(Engine& engine);
    ~VehicleWorld() override;
    VehicleWorld(const VehicleWorld&) = delete;
    VehicleWorld& operator=(const VehicleWorld&) = delete;

    void Add(WheelCollider* wheel);
    void Remove(WheelCollider* wheel);
    // One step of `h` seconds, from the world's pre-tick.
    void Step(float h);

    int vehicleCount() const { return static_cast<int>(vehicles_.size()); }

private:
    struct WheelScratch {
        btVector3 relPos;
        btVector3 forward, side;
        btScalar load = 0;
        btScalar forwardMass = 0, sideMass = 0;
        btScalar drive = 0;         // impulse applied this step
        btScalar brakeLimit = 0;    // impulse
        btScalar sideLimit = 0;     // impulse
        btScalar brakeImpulse = 0;  // accumulated
        btScalar sideImpulse = 0;   // accumulated
        btScalar forwardGrip = 0;   // impulse
        bool grounded = false;
    };
    struct Vehicle {
        Rigidbody* rb = nullptr;
        ObjectId rbId;
        std::vector<WheelCollider*> wheels;
        std::vector<WheelScratch> scratch;
        std::unique_ptr<btRaycastVehicle> bt;
        const BodyRecord* record = nullptr;
        std::size_t recordIndex = 0;
    };
    class Raycaster;
    static void PreTick(btDynamicsWorld* world, btScalar step);

    void Regroup();
    const BodyRecord* FindRecord(Vehicle& v) const;
    void Build(Vehicle& v, const BodyRecord& record);
    void StepVehicle(Vehicle& v, const BodyRecord& record, float h);
    static void Clear(Vehicle& v);

    WorldState& state_;
    std::unique_ptr<Raycaster> raycaster_;
    btRaycastVehicle::btVehicleTuning tuning_;
    std::vector<WheelCollider*> wheels_;   // enabled, by creation order
    std::vector<WheelCollider*> orphans_;  // enabled but with no body above them yet
    std::vector<std::unique_ptr<Vehicle>> vehicles_;
    bool dirty_ = false;
};

}  // namespace engine::physics_detail
