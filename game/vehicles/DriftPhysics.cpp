/*
 * Turns the per-frame sliding report into a charged gauge, points and a multiplier, and pays or
 * fails the drift at its end. UpdateDriftStatus() only opens a drift and sets the direction of
 * charge; Update() moves the gauge, calls Score() while it is full and ends the drift when it is
 * empty. DriftEnd() is the single way out, used by an empty gauge, a parked car and a collision,
 * and it resets the state for the next drift. FixedUpdate() keeps the velocities that
 * OnCollisionEnter() may put back.
 */
#include "game/vehicles/DriftPhysics.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"

namespace game {

namespace {

// Points above which multiplier n steps up to n + 1 (0 steps up at once).
constexpr std::array<float, 5> kNextFactorAbove{0, 200, 1200, 3200, 9200};
constexpr int kTopFactor = 5;
constexpr float kPointsPerSecond = 100;
constexpr float kGaugeRate = 50;
constexpr float kGaugeFull = 1;
constexpr float kGaugeTop = 1.2f;

bool Tagged(const engine::GameObject* go, const char* tag) { return go && go->CompareTag(tag); }

}  // namespace

void DriftPhysics::Awake() { Awakewhenicall(); }

void DriftPhysics::Awakewhenicall() {
    if (driftCanvasManager) driftCanvasManager->gameObject()->SetActive(true);
    thisRigidbody = GetComponent<engine::Rigidbody>();
    thisTransform = transform();
    RCCController = GetComponent<packages::CarController>();
    if (packages::CarController* car = RCCController.get()) {
        car->useCounterSteering = true;
        // The original stiffness is stored once, so calling this again divides the same base: 3000
        // gives 2000 each time and does not shrink further.
        if (!tuned_) {
            tuned_ = true;
            antiRollFront_ = car->antiRollFrontHorizontal;
            antiRollRear_ = car->antiRollRearHorizontal;
        }
        car->antiRollFrontHorizontal = antiRollFront_ / 1.5f;
        car->antiRollRearHorizontal = antiRollRear_ / 1.5f;
    }
    speedDelayDrift = maxspeedDelayDrift;
}

void DriftPhysics::UpdateDriftStatus(bool isdrift) {
    // A pause in sliding doesn't end the drift; it only makes the gauge drain, and sliding again
    // before it is empty carries the same drift on.
    if (!isdrift) {
        sensDrift = -1;
        return;
    }
    if (!isDrifting && waitDriftFailed <= 0) {
        isDrifting = true;
        if (DriftCanvasManager* hud = driftCanvasManager.get())
            if (hud->canvasWheelAll) hud->canvasWheelAll->SetActive(true);
    }
    sensDrift = 1;
}

void DriftPhysics::FixedUpdate() {
    if (engine::Rigidbody* rb = thisRigidbody.get()) {
        currentVel = rb->velocity();
        currentVelAngle = rb->angularVelocity();
    }
}

void DriftPhysics::Update() {
    const float dt = engine::Time::deltaTime();
    if (engine::Rigidbody* rb = thisRigidbody.get())
        if (!rb->useGravity()) rb->AddForce(engine::Vector3::down(), engine::ForceMode::Acceleration);
    // A drift belongs to the driver: once the car is parked it ends as it stands.
    if (isDrifting && !(RCCController && RCCController->enabled())) DriftEnd(true);
    if (isDrifting) {
        // The charge speed itself is eased up or down, so the gauge turns round gradually. The
        // lower limit is negative, which is what lets it drain, at less than half the top charging
        // speed.
        speedDelayDrift = engine::Mathf::Clamp(speedDelayDrift + dt * accspeedDelayDrift * static_cast<float>(sensDrift),
                                               -0.48f * maxspeedDelayDrift, 1.1f * maxspeedDelayDrift);
        delayDrift += dt * speedDelayDrift * kGaugeRate;
        if (DriftCanvasManager* hud = driftCanvasManager.get()) hud->UpdateWheel(delayDrift);
        isDriftScoring = false;
        if (delayDrift <= 0) {
            delayDrift = 0;
            DriftEnd(true);
        } else if (delayDrift >= kGaugeFull) {
            isDriftScoring = true;
            // The stretch from 1 to 1.2 is a reserve: points keep coming while the gauge falls
            // through it. Zeroing the speed lets draining begin at once when sliding stops.
            if (delayDrift >= kGaugeTop) {
                delayDrift = kGaugeTop;
                speedDelayDrift = 0;
            }
            if (!isWrongWay) Score(dt);
        }
    }
    if (waitDriftFailed > 0) waitDriftFailed -= dt;
}

void DriftPhysics::Score(float dt) {
    // Uses the multiplier from before this frame's step, so the first scoring frame, at 0, adds
    // nothing and only raises it to 1.
    driftPoint += dt * static_cast<float>(driftFactor) * kPointsPerSecond;
    DriftCanvasManager* hud = driftCanvasManager.get();
    if (hud) hud->UpdatePoint(driftPoint);
    // A table shorter than the multipliers, or a zero in it, leaves the sub-step at 0.
    const std::size_t slot = static_cast<std::size_t>(std::clamp(driftFactor, 0, kTopFactor));
    const float divisor = slot < TargetValuesDevided.size() ? TargetValuesDevided[slot] : 0.f;
    DevidedNumber = divisor > 0 ? static_cast<int>(driftPoint / divisor) : 0;
    // Climbs at most one step a frame. At x1 the rate is 100 points a second, so x2 comes after
    // about two seconds, just past 200 points. The index stays between 1 and 4, inside the table.
    if (driftFactor <= 0)
        driftFactor = 1;
    else if (driftFactor < kTopFactor && driftPoint > kNextFactorAbove[static_cast<std::size_t>(driftFactor)])
        ++driftFactor;
    if (hud) hud->UpdateFactor(driftFactor, DevidedNumber);
}

// The HUD's end text is taken from the running points, so UpdatePointEnd() has to precede the
// reset to 0, and the payout has to read driftPoint before it is cleared.
void DriftPhysics::DriftEnd(bool isOK) {
    DriftCanvasManager* hud = driftCanvasManager.get();
    if (hud) hud->UpdatePointEnd(isOK);
    // A collision can call this with no drift running; the record of the last drift is then left
    // alone.
    if (isDrifting) {
        ++driftEnds_;
        lastOk_ = isOK;
        lastPoints_ = engine::Mathf::RoundToInt(driftPoint);
    }
    if (isOK) {
        if (hud) hud->UpdatePointFreeFlight(engine::Mathf::RoundToInt(driftPoint));
    } else {
        // A failed drift pays nothing and blocks new ones until Update() has counted this down.
        waitDriftFailed = kLockOutSeconds;
    }
    driftPoint = 0;
    if (hud) hud->UpdatePoint(0);
    driftFactor = 0;
    if (hud) hud->UpdateFactor(0, 0);
    // The next drift begins charging at full speed instead of with the speed this one ended on.
    speedDelayDrift = maxspeedDelayDrift;
    // The next drift charges the gauge from empty, however this one ended.
    delayDrift = 0;
    isDriftScoring = false;
    if (hud && hud->canvasWheelAll) hud->canvasWheelAll->SetActive(false);
    isDrifting = false;
}

void DriftPhysics::OnCollisionEnter(const engine::Collision& collision) {
    const engine::GameObject* other = collision.gameObject();
    const bool loose = Tagged(other, "RigidKine");
    if (loose || Tagged(other, "TrafficCar")) {
        // Knocking props and traffic aside costs the car none of its speed.
        if (collision.rigidbody) collision.rigidbody->SetIsKinematic(false);
        if (engine::Rigidbody* rb = thisRigidbody.get()) {
            // Puts back the velocity saved in FixedUpdate(), undoing what the contact changed.
            rb->SetVelocity(currentVel);
            rb->SetAngularVelocity(currentVelAngle);
        }
    }
    // Traffic still fails the drift although the car keeps its speed; objects tagged "RigidKine"
    // or "DriftOK" do not. During the lock-out further hits are ignored, so scraping along cannot
    // prolong it.
    if (waitDriftFailed <= 0 && !loose && !Tagged(other, "DriftOK")) DriftEnd(false);
}

}  // namespace game
