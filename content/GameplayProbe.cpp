/*
 * Lets a runner follow the game and play it through its own inputs. Driving resolves the current
 * vehicle to a rig of buttons, heading and body, turns a target into wanted controls, and has Hold
 * press or release HUD buttons to match; held_ remembers the fingers still down until StopDriving
 * lifts them. Walking feeds the character controller's move input instead. AfterFrame has to run
 * each frame, since it counts panels as they appear and gathers world, economy and traffic notes,
 * which TakeNotes later returns together with changes in the driven car.
 */
#include "content/GameplayProbe.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "content/gameplay/HudTemplate.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/EventSystem.h"
#include "game/ad_mediation/Tallowby_Admob.h"
#include "game/ad_mediation/Tw_appOpenHandler.h"
#include "packages/toast/Toast.h"
#include "sdk/ads/BannerView.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/LevelManager.h"
#include "game/gameplay/UiManagerObject.h"
#include "game/motorbike/VelomarkBikeController.h"
#include "game/progress/PlayerId.h"
#include "game/progress/PrefsManager.h"
#include "game/shared/EnumNames.h"
#include "game/shared/PlayerStatus.h"
#include "game/vehicles/CarDamageUI.h"
#include "game/vehicles/DriftPhysics.h"
#include "packages/car/CarController.h"
#include "packages/car/CarControls.h"
#include "packages/tps/ThirdPersonController.h"
#include "packages/traffic/TrafficSpawner.h"

namespace content {

namespace {

std::string FormatHealth(float health) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(health));
    return text;
}

// Null unless the level has a player object that is active in the scene. The game mode is not
// checked here; walker() adds that, while WalkTowards and StopWalking go by the active object
// alone.
packages::ThirdPersonController* WalkingController() {
    game::LevelManager* level = game::LevelManager::Instance;
    if (!level) return nullptr;
    engine::GameObject* player = level->TpsPlayer;
    if (!player || !player->activeInHierarchy()) return nullptr;
    return player->GetComponent<packages::ThirdPersonController>();
}

}  // namespace

std::optional<std::string> GameplayProbe::currentMode() {
    game::GameManager* manager = game::GameManager::Instance;
    if (!manager) return std::nullopt;
    return std::string(game::NameOf(manager->TpsStatus));
}

std::vector<std::string> GameplayProbe::modeNames() {
    const auto& names = game::EnumNames<game::PlayerStatus>::names;
    return {names.begin(), names.end()};
}

// A manager in another mode rules out walking even if the character is still active. With no
// manager, the active character alone decides.
engine::Transform* GameplayProbe::walker() {
    game::GameManager* manager = game::GameManager::Instance;
    if (manager && manager->TpsStatus != game::PlayerStatus::ThirdPerson) return nullptr;
    packages::ThirdPersonController* controller = WalkingController();
    return controller ? controller->transform() : nullptr;
}

namespace {

// Pointer ids of the driving fingers, clear of the runner's own (0).
constexpr int kFirstFinger = 10;

// A missing button and one the pointer cannot reach both become null, so later code needs a single
// test for either.
template <class Button>
engine::GameObject* Reachable(const engine::Ref<Button>& button) {
    engine::GameObject* go = button ? button->gameObject() : nullptr;
    return go && engine::EventSystem::ReachableByPointer(go) ? go : nullptr;
}

}  // namespace

// The cache is keyed on frame, mode and car, so a change of mode or car within one frame also
// forces a new search. A failed search is cached too, through rigFound_.
bool GameplayProbe::CurrentRig(Rig& rig) {
    // Asked several times a frame while driving (where it is, how fast, which buttons); the
    // buttons' reach is a walk over the canvases, so it is worked out once a frame.
    const std::uint64_t frame = engine::Time::frameCount();
    game::GameManager* manager = game::GameManager::Instance;
    const int mode = manager ? static_cast<int>(manager->TpsStatus) : -1;
    engine::GameObject* car = manager ? manager->CurrentCar.get() : nullptr;
    if (rigFrame_ != frame || rigMode_ != mode || rigCar_ != car) {
        rigFrame_ = frame;
        rigMode_ = mode;
        rigCar_ = car;
        // FindRig writes only what it finds, so without this reset the previous vehicle's buttons
        // could remain.
        rig_ = Rig{};
        rigFound_ = FindRig(rig_);
    }
    rig = rig_;
    return rigFound_;
}

// On false the rig may be partly filled, for instance with only its root, so callers must test the
// result before using it.
bool GameplayProbe::FindRig(Rig& rig) {
    game::GameManager* manager = game::GameManager::Instance;
    if (!manager) return false;
    engine::GameObject* vehicle = manager->CurrentCar;
    if (!vehicle) return false;
    rig.root = vehicle->transform();
    switch (manager->TpsStatus) {
        case game::PlayerStatus::CarDriving:
        case game::PlayerStatus::Boatmode: {
            auto* car = vehicle->GetComponentInChildren<packages::CarController>();
            if (!car || !car->isActiveAndEnabled()) return false;
            packages::CarControls* controls = car->controls;
            if (!controls) return false;
            rig.buttons[Gas] = Reachable(controls->gasButton);
            rig.buttons[Brakes] = Reachable(controls->brakeButton);
            rig.buttons[Left] = Reachable(controls->leftButton);
            rig.buttons[Right] = Reachable(controls->rightButton);
            rig.buttons[Handbrake] = Reachable(controls->handbrakeButton);
            rig.heading = car->transform();
            rig.body = car->body ? car->body.get() : vehicle->GetComponent<engine::Rigidbody>();
            break;
        }
        case game::PlayerStatus::BikeDriving: {
            auto* bike = vehicle->GetComponentInChildren<game::Velomark::VelomarkBikeController>();
            if (!bike || !bike->isActiveAndEnabled()) return false;
            const auto& in = bike->bikeInput;
            rig.buttons[Gas] = Reachable(in.AccelerateButton);
            rig.buttons[Brakes] = Reachable(in.HandBrakeButton);
            rig.buttons[Left] = Reachable(in.SteeringLeftButton);
            rig.buttons[Right] = Reachable(in.SteeringRightButton);
            // One button fills both slots, so Brake() can ask for either control; Hold merges them
            // when both are wanted.
            rig.buttons[Handbrake] = rig.buttons[Brakes];
            // The body keeps its rotation; the heading lives on the rotator.
            rig.heading = bike->bikeReferences.Rotator ? bike->bikeReferences.Rotator.get()
                                                       : bike->transform();
            rig.body = bike->bikeReferences.BikeRb ? bike->bikeReferences.BikeRb.get()
                                                   : vehicle->GetComponent<engine::Rigidbody>();
            rig.bike = true;
            break;
        }
        default:
            return false;
    }
    // Without the gas and both steering buttons there is no driving it by hand.
    return rig.buttons[Gas] && rig.buttons[Left] && rig.buttons[Right] && rig.heading;
}

// Compares button objects, not control numbers. If the vehicle changes and its gas button is
// another object, the old one gets a pointer up and the new one a pointer down, while a button
// still wanted stays pressed without new events.
void GameplayProbe::Hold(const Rig& rig, const std::array<bool, kControls>& wanted) {
    auto& events = engine::Engine::current().Service<engine::EventSystem>();
    std::array<engine::GameObject*, kControls> next{};
    for (int c = 0; c < kControls; ++c)
        if (wanted[c] && rig.buttons[c]) next[c] = rig.buttons[c];
    // The bike's one brake button serves both brake controls; hold it on one finger.
    if (next[Handbrake] == next[Brakes]) next[Handbrake] = nullptr;
    for (int c = 0; c < kControls; ++c) {
        engine::GameObject* now = held_[c].get();
        if (now == next[c]) continue;
        if (now) events.PointerUp(now, kFirstFinger + c);
        held_[c] = nullptr;
        // A press the event system refuses is not recorded as held, so the next call tries it
        // again.
        if (next[c] && events.PointerDown(next[c], kFirstFinger + c)) held_[c] = next[c];
    }
}

// Velocity along the heading: positive rolling forwards, negative in reverse, near zero in a pure
// sideways slide.
float GameplayProbe::ForwardSpeed(const Rig& rig) const {
    if (!rig.body) return 0;
    return engine::Vector3::Dot(rig.body->velocity(), rig.heading->forward());
}

engine::Transform* GameplayProbe::vehicle() {
    Rig rig;
    return CurrentRig(rig) ? rig.root : nullptr;
}

// One steering step, to be repeated while driving: the buttons stay as chosen here until the next
// call or StopDriving. A positive holdKmh replaces the approach speed, so the vehicle then does
// not slow with distance.
void GameplayProbe::DriveTowards(const engine::Vector3& target, float holdKmh) {
    Rig rig;
    if (!CurrentRig(rig)) {
        StopDriving();
        return;
    }
    engine::Vector3 heading = rig.heading->forward();
    heading.y = 0;
    engine::Vector3 to = target - rig.root->position();
    to.y = 0;
    const float distance = to.magnitude();
    // Positive to the right (Y up, left-handed).
    const float bearing = engine::Mathf::Atan2(heading.z * to.x - heading.x * to.z,
                                               engine::Vector3::Dot(heading, to)) *
                          engine::Mathf::Rad2Deg;
    const float speed = ForwardSpeed(rig);

    // Slow enough to stop at the target on a gentle brake, and slower still through a turn.
    float wanted = holdKmh > 0 ? holdKmh / 3.6f : std::min(kCruiseSpeed, 1.5f + std::sqrt(2 * 2.5f * distance));
    // At 5 m from the target wanted is 1.5 + sqrt(25) = 6.5 m/s, at 20 m it is 11.5, and from
    // about 22 m the cruise cap of 12 applies. A holdKmh of 36 gives 10. A bearing past 45 degrees
    // on either side caps all of these at 5.
    if (std::abs(bearing) > 45) wanted = std::min(wanted, kTurningSpeed);

    std::array<bool, kControls> press{};
    // Heading along +Z with the target along +X gives a bearing of 90 degrees, so Right is
    // pressed. Within 6 degrees either way neither button is, and the vehicle runs straight.
    press[Left] = bearing < -kSteerDeadband;
    press[Right] = bearing > kSteerDeadband;
    // In the band between the two thresholds neither pedal is pressed. With 5 m/s wanted, gas goes
    // on below 4.5 and the brake above 6.5.
    if (speed < wanted - 0.5f)
        press[Gas] = true;
    // A car's brake held at a standstill reverses; only brake while rolling forwards.
    else if (speed > wanted + 1.5f && speed > 1.5f)
        press[Brakes] = true;
    Hold(rig, press);
}

// One braking step, to be repeated until it returns false. False means under 0.3 m/s along the
// heading, or no rig; in both cases the fingers have already been lifted.
bool GameplayProbe::Brake() {
    Rig rig;
    if (!CurrentRig(rig)) {
        StopDriving();
        return false;
    }
    const float speed = ForwardSpeed(rig);
    if (std::abs(speed) < 0.3f) {
        StopDriving();
        return false;
    }
    std::array<bool, kControls> press{};
    // Asked for even when the vehicle has none, since Hold ignores a control without a button. On
    // a car it keeps holding after the brake lets go at 1.5 m/s.
    press[Handbrake] = true;
    // Without a handbrake (the boat) the brake works on down to a crawl, short of where
    // holding it would reverse.
    press[Brakes] = speed > (rig.buttons[Handbrake] ? 1.5f : 0.6f);
    // On the bike, dropping to 1.5 m/s moves the press from the brake finger to the handbrake
    // finger on the same button, release first.
    Hold(rig, press);
    return true;
}

// Works from held_ alone and needs no rig, so it can lift the fingers after the player has left
// the vehicle or the mode has changed.
void GameplayProbe::StopDriving() {
    auto& events = engine::Engine::current().Service<engine::EventSystem>();
    for (int c = 0; c < kControls; ++c) {
        if (engine::GameObject* go = held_[c].get()) events.PointerUp(go, kFirstFinger + c);
        held_[c] = nullptr;
    }
}

// Panels are counted on the change from hidden to shown, so one left up for 100 frames counts
// once. A missing HUD reads as hidden.
void GameplayProbe::AfterFrame() {
    game::UiManagerObject* hud = game::UiManagerObject::instance;
    engine::GameObject* passed = hud ? hud->MissionPassed.get() : nullptr;
    const bool shown = passed && passed->activeInHierarchy();
    if (shown && !passedShown_) ++missionsPassed_;
    passedShown_ = shown;
    engine::GameObject* complete = hud ? hud->Complete.get() : nullptr;
    const bool completed = complete && complete->activeInHierarchy();
    if (completed && !completeShown_) ++levelsPassed_;
    completeShown_ = completed;
    world_.Observe();
    economy_.Observe();
    NoteTraffic();
}

void GameplayProbe::NoteTraffic() {
    // Scenes without traffic are searched once, not every frame.
    const int scene = engine::Engine::current().activeScene().handle;
    // The scene handle is remembered even when nothing is found, so a spawner has to exist by the
    // first frame observed in its scene.
    if (!spawner_ && scene != spawnerSearchedIn_) {
        spawnerSearchedIn_ = scene;
        if (auto* spawner = engine::FindObjectOfType<packages::TrafficSpawner>(true)) {
            spawner_ = spawner;
            spawner->onCarLost.AddListener(
                [this](const std::string& name) { trafficNotes_.push_back({"traffic", "traffic car TrafficCars/" + name + " destroyed"}); });
        }
    }
    game::GameManager* hub = game::GameManager::Instance;
    engine::GameObject* car = hub ? hub->CurrentCar.get() : nullptr;
    const game::PlayerId* id = car ? car->GetComponent<game::PlayerId>() : nullptr;
    const bool driving = hub && hub->TpsStatus == game::PlayerStatus::CarDriving;
    engine::GameObject* now = driving && id && id->TrafficCar ? car : nullptr;
    if (now == takenOver_.get()) return;
    // Moving straight from one traffic car to another gives both notes, the car left coming first.
    if (takenOver_) trafficNotes_.push_back({"traffic", "traffic car " + takenOver_->name() + " left to traffic"});
    if (now) trafficNotes_.push_back({"traffic", "traffic car " + now->name() + " taken over"});
    takenOver_ = now;
}


// The direction is normalised, so the stick is tilted as far at 1 m as at 100 m; the caller has to
// use StopWalking on arrival.
void GameplayProbe::WalkTowards(const engine::Vector3& target) {
    packages::ThirdPersonController* controller = WalkingController();
    if (!controller) return;
    engine::Vector3 along = target - controller->transform()->position();
    along.y = 0;
    // The controller reads its stick relative to the camera's heading, as a thumb would.
    if (engine::Transform* camera = controller->cameraTransform) {
        const float yaw = camera->eulerAngles().y;
        // Undoes the camera's yaw. With the camera facing +X (yaw 90) and the target along +X, the
        // result is (0, 0, 1), which becomes stick (0, 1), straight ahead. Without a camera the
        // world axes are used.
        along = engine::Quaternion::Inverse(engine::Quaternion::Euler(0, yaw, 0)) * along;
    }
    const engine::Vector3 direction = along.normalized();
    controller->SetMoveInput(engine::Vector2(direction.x, direction.z));
}

void GameplayProbe::StopWalking() {
    if (packages::ThirdPersonController* controller = WalkingController()) controller->ClearMoveInput();
}

std::optional<long long> GameplayProbe::coins() { return game::PrefsManager::GetCoinsValue(); }

// No value means there is no ad component or the format is unknown; false means nothing is ready.
// For appOpen a missing handler also reads as false.
std::optional<bool> GameplayProbe::adLoaded(const std::string& format) {
    using game::Tallowby_Mediation::Tallowby_Admob;
    Tallowby_Admob* admob = Tallowby_Admob::instance.get();
    if (!admob) return std::nullopt;
    if (format == "interstitial") return admob->checkInterstitialAD();
    if (format == "rewarded") return admob->checkRewardAD();
    if (format == "rewardedInterstitial") return admob->checkRewardIntAD();
    if (format == "appOpen") {
        game::Tw_appOpenHandler* appOpen = game::Tw_appOpenHandler::Instance.get();
        return appOpen && appOpen->IsAdAvailable();
    }
    return std::nullopt;
}

std::optional<bool> GameplayProbe::bannerVisible(const std::string& name) {
    using game::Tallowby_Mediation::Tallowby_Admob;
    Tallowby_Admob* admob = Tallowby_Admob::instance.get();
    if (!admob) return std::nullopt;
    // Any name other than first and second selects the medium banner, so an unknown name still
    // gets an answer.
    const auto& view = name == "first"    ? admob->SmallBanner_L_Medium_Ecpm
                       : name == "second" ? admob->SmallBanner_R_Medium_Ecpm
                                          : admob->MediumBannerMediumEcpm;
    return view && view->isVisible();
}

// Keeps the highest count seen, so the total does not fall when the component is missing or
// reports less: after 3, a report of 1 still gives 3.
int GameplayProbe::rewardsPaid() {
    auto* admob = game::Tallowby_Mediation::Tallowby_Admob::instance.get();
    if (admob) rewardsPaid_ = std::max(rewardsPaid_, admob->rewardsPaid());
    return rewardsPaid_;
}

std::vector<std::string> GameplayProbe::toasts() {
    std::vector<std::string> texts;
    if (auto* toast = engine::Engine::current().FindService<packages::Toast>())
        for (const auto& m : toast->messages()) texts.push_back(m.text);
    return texts;
}

// Uses the full velocity, sideways and vertical parts included, unlike ForwardSpeed. 10 m/s reads
// as 36.
std::optional<float> GameplayProbe::speedKmh() {
    Rig rig;
    if (!CurrentRig(rig) || !rig.body) return std::nullopt;
    return rig.body->velocity().magnitude() * 3.6f;
}

// Notes come grouped by source, world, then economy, then car, so their order is not the order of
// events across sources.
std::vector<GameProbe::GameNote> GameplayProbe::TakeNotes() {
    std::vector<GameNote> notes = world_.Take();
    for (GameNote& note : economy_.Take()) notes.push_back(std::move(note));
    for (GameNote& note : CarNotes()) notes.push_back(std::move(note));
    return notes;
}

// Compares the driven car with what watch_ held at the previous call, not the previous frame, so
// changes in between merge: health going 100, 80, 60 gives one note, 100 -> 60. Queued traffic
// notes come first.
std::vector<GameProbe::GameNote> GameplayProbe::CarNotes() {
    std::vector<GameNote> notes;
    notes.swap(trafficNotes_);
    game::GameManager* manager = game::GameManager::Instance;
    engine::GameObject* car = manager && manager->TpsStatus == game::PlayerStatus::CarDriving
                                  ? manager->CurrentCar.get()
                                  : nullptr;
    auto* damage = car ? car->GetComponent<game::CarDamageUI>() : nullptr;
    auto* drift = car ? car->GetComponent<game::DriftPhysics>() : nullptr;
    // A different car only sets a new baseline, so damage or drifts it already had are not
    // reported as new.
    if (car != watch_.car.get()) {
        watch_ = {car, damage ? damage->currentHealth : 0.f, damage && damage->isonetime,
                  drift ? drift->driftEnds() : 0};
        return notes;
    }
    if (!car) return notes;
    const std::string name = car->name();
    if (damage && damage->enabled()) {
        if (damage->currentHealth != watch_.health) {
            const bool repaired = damage->currentHealth > watch_.health;
            notes.push_back({repaired ? "repair" : "damage",
                             std::string(repaired ? "repair " : "damage ") + name + " health " +
                                 FormatHealth(watch_.health) + " -> " + FormatHealth(damage->currentHealth)});
            watch_.health = damage->currentHealth;
        }
        if (damage->isonetime != watch_.wrecked) {
            if (damage->isonetime) notes.push_back({"wreck", "wreck " + name + " blown up"});
            watch_.wrecked = damage->isonetime;
        }
    }
    // driftEnds is a counter, so several drifts ended since the last call give one note, with the
    // last drift's points.
    if (drift && drift->driftEnds() != watch_.driftEnds) {
        watch_.driftEnds = drift->driftEnds();
        const game::DriftCanvasManager* hud = drift->driftCanvasManager.get();
        notes.push_back({"drift", drift->lastDriftOk()
                                      ? "drift end " + name + ": " + std::to_string(drift->lastDriftPoints()) +
                                            " points, " + std::to_string(hud ? hud->lastPaidCoins() : 0) + " coins"
                                      : "drift end " + name + ": crashed at " + std::to_string(drift->lastDriftPoints()) +
                                            " points, no coins"});
    }
    return notes;
}

std::vector<std::string> GameplayProbe::panels() {
    const char* const widgets[] = {hudpath::TpsControls,    hudpath::CarControle, hudpath::BikeControles,
                                   hudpath::BoatControles,  hudpath::HeliCanvas,  hudpath::TrainControles,
                                   hudpath::WheelControles, hudpath::Phone,       hudpath::BlankImage};
    std::vector<std::string> paths;
    for (const char* widget : widgets) paths.push_back(std::string(kHudTemplate) + "/" + widget);
    return paths;
}

}  // namespace content
