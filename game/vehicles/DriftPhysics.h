#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "packages/car/CarController.h"
#include "game/vehicles/DriftCanvasManager.h"

namespace game {

// Drift scoring on a car. A reported slide starts a drift and charges the HUD's gauge; once
// it is full, points accrue at 100 a second times the multiplier (x1 to x5). When the slide
// stops the gauge drains, and an empty gauge ends the drift cleanly, paying a tenth of its
// points in coins. Hitting anything but loose props and "DriftOK" objects ends it unpaid
// and locks drifting out for a second. Getting out of the car ends the drift too.
//
// It also makes its car slide more readily: counter-steering on, anti-roll bars softer.
class DriftPhysics : public engine::Behaviour {
public:
    static constexpr float kLockOutSeconds = 1;

    bool isDrifting = false;
    bool isDriftScoring = false;
    // Gauge, 0..1.2; points accrue from 1.
    float delayDrift = 0;
    float speedDelayDrift = 0;
    float driftPoint = 0;
    // Multiplier 0..5; 0 until the gauge first fills.
    int driftFactor = 0;
    float waitDriftFailed = 0;
    bool isWrongWay = false;
    engine::Ref<DriftCanvasManager> driftCanvasManager;
    // Divisor of the points for the sub-step shown after each multiplier.
    std::vector<float> TargetValuesDevided{1, 20, 120, 320, 920, 1200};

    // The drift report: true while the car slides.
    void UpdateDriftStatus(bool isdrift);
    // Drifts ended so far (a crash with no drift running ends none), and how the last one
    // ended: cleanly or not, and on how many points.
    std::uint64_t driftEnds() const { return driftEnds_; }
    bool lastDriftOk() const { return lastOk_; }
    int lastDriftPoints() const { return lastPoints_; }
    void Awakewhenicall();

    void Awake() override;
    void Update() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    void DriftEnd(bool isOK);
    void Score(float dt);

    engine::Ref<engine::Rigidbody> thisRigidbody;
    engine::Transform* thisTransform = nullptr;
    engine::Ref<packages::CarController> RCCController;
    float maxspeedDelayDrift = 0.055f;
    float accspeedDelayDrift = 0.1f;
    int sensDrift = -1;
    engine::Vector3 currentVel;
    engine::Vector3 currentVelAngle;
    int DevidedNumber = 0;
    // The controller's anti-roll strengths as the scene set them; the set-up may run again.
    std::uint64_t driftEnds_ = 0;
    bool lastOk_ = false;
    int lastPoints_ = 0;
    bool tuned_ = false;
    float antiRollFront_ = 0;
    float antiRollRear_ = 0;
};

}  // namespace game
