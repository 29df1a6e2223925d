/*
 * Builds the small game that the runner's tests play, and runs scenario texts on it. One GameState
 * ties the parts together: button listeners and components write to it, the probe reads it to
 * answer the runner and to move the walker and the car, and the tests set it before a play and
 * look at it afterwards. The scene's objects are made when its builder is called, not when the
 * content is put together. The state is not reset by the builder, so it carries over from one play
 * to the next.
 */
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/render/RenderSettings.h"
#include "RunnerFixture.h"

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerHandler.h"
#include "sdk/ads/MobileAds.h"
#include "engine/ui/Text.h"
#include "sdk/ads/BannerView.h"
#include "sdk/ads/InterstitialAd.h"
#include "sdk/analytics/CustomEvents.h"
#include "sdk/analytics/DesignAnalytics.h"
#include "sdk/analytics/EventAnalytics.h"

namespace apptest {

namespace {

// Copies whether it is pressed into a flag outside the scene, where a test can read it between two
// commands.
class HoldButton : public engine::Component, public engine::PointerHandler {
public:
    explicit HoldButton(bool& held) : held_(held) {}
    void OnPointerDown(const engine::PointerEventData&) override { held_ = true; }
    void OnPointerUp(const engine::PointerEventData&) override { held_ = false; }

private:
    bool& held_;
};

class PauseListener : public engine::Behaviour {
public:
    explicit PauseListener(GameState& state) : state_(state) {}
    void OnApplicationPause(bool paused) override {
        // The call with false on resuming is not counted, so one pause and resume add 1.
        if (paused) ++state_.pauses;
    }

private:
    GameState& state_;
};

// Adds World/Late half a second into the scene.
class LateSpawner : public engine::Behaviour {
public:
    void Update() override {
        elapsed_ += engine::Time::deltaTime();
        // Without the flag a new object would be added in every frame after the half second.
        if (spawned_ || elapsed_ < 0.5f) return;
        spawned_ = true;
        engine::GameObject::Create("Late", transform());
    }

private:
    bool spawned_ = false;
    float elapsed_ = 0;
};

// Answers from GameState at the time of the call and looks objects up by path again each time, so
// a changed mode or a newly loaded scene is seen at once.
class FakeProbe : public content::GameProbe {
public:
    explicit FakeProbe(GameState& state) : state_(state) {}
    // Empty when the test set no mode, which the runner reports as a scene with no game manager.
    std::optional<std::string> currentMode() override { return state_.mode; }
    std::vector<std::string> modeNames() override { return {"ThirdPerson", "CarDriving"}; }
    engine::Transform* walker() override {
        // The tests switch the walker off this way while World/Walker itself stays in the scene.
        if (!state_.hasWalker) return nullptr;
        auto* go = engine::Engine::current().Find("World/Walker");
        return go ? go->transform() : nullptr;
    }
    // Moves the walker one frame's way, taking a frame as 1/60 s: at 6 m/s a step is 0.1 m. When
    // the target is no further than one step the walker is put right on it, so it cannot swing to
    // and fro around it. Needs a walker.
    void WalkTowards(const engine::Vector3& target) override {
        engine::Transform* t = walker();
        engine::Vector3 to = target - t->position();
        float step = state_.walkSpeed / 60.f;
        t->SetPosition(to.magnitude() <= step ? target : t->position() + to.normalized() * step);
    }
    engine::Transform* vehicle() override {
        if (!state_.hasVehicle) return nullptr;
        auto* go = engine::Engine::current().Find("World/Car");
        return go ? go->transform() : nullptr;
    }
    // Goes to full speed at once, with no build-up, and ignores the second argument. Needs a
    // vehicle.
    void DriveTowards(const engine::Vector3& target, float) override {
        state_.speed = state_.driveSpeed;
        Roll(target - vehicle()->position());
    }
    // Takes off speed first and then rolls on the way the car faces; false means it stands still.
    // From 6 m/s at 0.25 a frame, 23 calls roll at 5.75 down to 0.25 m/s, 1.15 m in all, and the
    // 24th reaches 0 and returns false without being counted.
    bool Brake() override {
        state_.speed = std::max(0.f, state_.speed - state_.brakeStep);
        if (state_.speed == 0) return false;
        ++state_.brakeFrames;
        Roll(vehicle()->forward());
        return true;
    }
    // Just counted, so that tests can tell how often the runner let go of the controls.
    void StopDriving() override { ++state_.stops; }
    std::optional<long long> coins() override { return state_.coins; }
    std::vector<std::string> panels() override { return {"HUD/Hidden"}; }

private:
    // Moves the car this frame's way along `direction` at the current speed, facing it.
    void Roll(const engine::Vector3& direction) {
        engine::Transform* t = vehicle();
        // A direction this short gives no usable heading, so the car keeps its place and its
        // rotation.
        if (direction.magnitude() < 1e-4f) return;
        // Brake rolls along forward(), so the facing set here is also the way the car goes on
        // while braking.
        t->SetRotation(engine::Quaternion::LookRotation(direction));
        t->SetPosition(t->position() + direction.normalized() * (state_.speed / 60.f));
    }

    GameState& state_;
};

engine::Button* MakeButton(const char* name, engine::GameObject* parent) {
    return engine::GameObject::Create(name, parent->transform())->AddComponent<engine::Button>();
}

}  // namespace

// The scene builder and the probe maker keep a reference to `state`, so it must outlive the
// returned content and any runner using it. Without a probe the runner has nobody to ask for the
// mode, the walker or the vehicle.
content::GameContent TestContent(GameState& state, bool withProbe) {
    content::GameContent game;
    // The number after the name can be used for loading as well: `load 1` loads Other.
    game.scenes.push_back(
        {"Test", 0, [&state] {
             engine::GameObject* world = engine::GameObject::Create("World");
             engine::GameObject* walker = engine::GameObject::Create("Walker", world->transform());
             auto controller = engine::AnimatorController::Create("Walker");
             // Nothing in the scene changes Speed or sets off Jump, so conditions read 1.5 and
             // false.
             controller->AddFloat("Speed", 1.5f);
             controller->AddTrigger("Jump");
             walker->AddComponent<engine::Animator>()->SetRuntimeAnimatorController(controller);
             engine::RenderSettings::SetSkybox(engine::Material::Create("TestSky"));
             engine::GameObject::Create("Car", world->transform());
             engine::GameObject::Create("Target", world->transform())
                 ->transform()
                 ->SetPosition({10, 0, 0});
             world->AddComponent<PauseListener>(state);
             world->AddComponent<LateSpawner>();

             engine::GameObject* hud = engine::GameObject::Create("HUD");
             hud->AddComponent<engine::Canvas>();
             engine::Ref<engine::Text> label = engine::GameObject::Create("Label", hud->transform())
                                                   ->AddComponent<engine::Text>();
             label->text = "idle";
             engine::GameObject* hidden = engine::GameObject::Create("Hidden", hud->transform());
             engine::GameObject::Create("Inner", hidden->transform());
             // Inner keeps its own active flag and is inactive through its parent, which the
             // runner reports differently from an object switched off itself.
             hidden->SetActive(false);
             engine::Ref<engine::GameObject> hiddenRef = hidden;

             // Initializing sends a custom event of its own, so one press of Go makes two custom
             // events.
             sdk::analytics::CustomEvents::Instance().Initialize();
             sdk::analytics::DesignAnalytics::Instance().Initialize({"game", "secret"});
             MakeButton("Go", hud)->onClick.AddListener([label, &state] {
                 sdk::analytics::CustomEvents::Instance().SendEvent("go", {{"level", "3"}});
                 sdk::analytics::DesignAnalytics::Instance().AddDesignEvent("Button:Go");
                 sdk::analytics::EventAnalytics::Instance().LogEvent("go_pressed", "count",
                                                                     std::int64_t{1});
                 engine::Log::Info("go pressed");
                 engine::Engine::current().prefs().SetInt("Presses", 1);
                 if (label) label->text = "pressed";
                 // Mode and coins change only where the test gave them a value; a game without
                 // them stays without.
                 if (state.mode) state.mode = "CarDriving";
                 if (state.coins) *state.coins += 10;
             });
             // Names starting with ga_ are reserved, so the service drops this event, and
             // conditions match it only with accepted=false.
             MakeButton("Bad", hud)->onClick.AddListener([] {
                 sdk::analytics::EventAnalytics::Instance().LogEvent("ga_reserved");
             });
             MakeButton("Show", hud)->onClick.AddListener([hiddenRef] {
                 if (hiddenRef) hiddenRef->SetActive(true);
             });
             // Loads an interstitial and shows it once loaded, as the game's ad flow does;
             // puts up a banner and takes it down again.
             MakeButton("Ad", hud)->onClick.AddListener([] {
                 engine::Engine& engine = engine::Engine::current();
                 sdk::ads::MobileAds::Initialize(nullptr);
                 sdk::ads::InterstitialAd::Load(
                     "inter-unit", {},
                     [&engine](std::shared_ptr<sdk::ads::InterstitialAd> ad, auto) {
                         // A failed load brings a null ad and shows nothing. The show is posted to
                         // the engine instead of being called inside the load's answer, and the
                         // captured pointer keeps the ad alive until then.
                         if (ad) engine.Post([ad] { ad->Show(); });
                     });
                 auto banner = sdk::ads::BannerView::Create(
                     "banner-unit", sdk::ads::AdSize::Banner(), sdk::ads::AdPosition::Bottom);
                 banner->LoadAd({});
                 // Hidden in the same click, before either load has answered; the trace test
                 // counts on that order of calls.
                 banner->Hide();
             });
             MakeButton("Locked", hud)->interactable = false;
             // Two buttons with separate flags let a test tell which of two fingers is down.
             engine::GameObject::Create("Hold", hud->transform())->AddComponent<HoldButton>(state.held);
             engine::GameObject::Create("Hold2", hud->transform())->AddComponent<HoldButton>(state.held2);
         }});
    game.scenes.push_back({"Other", 1, [] {}});
    if (withProbe)
        game.makeProbe = [&state](engine::Engine&) -> std::unique_ptr<content::GameProbe> {
            return std::make_unique<FakeProbe>(state);
        };
    return game;
}

app::RunOptions InMemory() {
    app::RunOptions options;
    options.save = app::RunOptions::Save::Memory;
    return options;
}

// "t.scn" is the name that messages carry before the line number, as in "t.scn:2: ...".
RunResult Play(const content::GameContent& content, const std::string& text, app::RunOptions options) {
    std::ostringstream out, err;
    int code = app::RunScenarioText(content, text, "t.scn", std::move(options), out, err);
    return {code, out.str(), err.str()};
}

}  // namespace apptest
