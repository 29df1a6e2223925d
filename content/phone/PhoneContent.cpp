/*
 * Builds the phone's widget tree under the HUD and ties its taps to game actions. BuildPhone lays
 * out a hidden root whose screen holds one bar per page, and stores those bars in the root's
 * MobileManger, which the page buttons call. Teleport, weather, open and close taps go to the
 * LevelManager and vehicle taps to the GameManager, both looked up when the tap comes, so the HUD
 * can be built before either exists. AddPhoneVehicleButtons finds the car bar by its path and
 * therefore has to run after BuildPhone on the same HUD.
 */
#include "content/phone/PhoneContent.h"

#include <functional>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/LevelManager.h"
#include "game/gameplay/MobileManger.h"

namespace content {

namespace {

using engine::GameObject;
using game::LevelManager;
using game::MobileManger;

// Active state is set last, once the rect and image are on the object.
GameObject* Widget(const std::string& name, GameObject* parent, bool active = true) {
    GameObject* go = GameObject::Create(name, parent->transform());
    go->AddComponent<engine::RectTransform>();
    go->AddComponent<engine::Image>();
    go->SetActive(active);
    return go;
}

// The button itself is built active; whether it shows depends on the bar or panel it hangs under.
engine::Button* Button(const std::string& name, GameObject* parent, std::function<void()> action) {
    GameObject* go = Widget(name, parent);
    auto* button = go->AddComponent<engine::Button>();
    button->onClick.AddListener(std::move(action));
    return button;
}

// Calls the scene's level manager at the time of the tap.
engine::Button* LevelButton(const std::string& name, GameObject* parent, void (LevelManager::*action)()) {
    return Button(name, parent, [action] {
        if (LevelManager* level = LevelManager::Instance) (level->*action)();
    });
}

// Unlike LevelButton, this binds to the one phone passed in. The Ref is tested at each tap, so a
// tap with no MobileManger left behind it does nothing.
engine::Button* BarButton(const std::string& name, GameObject* parent, MobileManger& phone,
                          void (MobileManger::*action)()) {
    engine::Ref<MobileManger> target = &phone;
    return Button(name, parent, [target, action] {
        if (MobileManger* manger = target.get()) (manger->*action)();
    });
}

std::shared_ptr<engine::AnimatorController> ScreenController() {
    auto controller = engine::AnimatorController::Create("PhoneScreen");
    auto& base = controller->baseLayer();
    base.AddState("openphone", 0.3f);
    base.AddState("ClosePhone", 0.3f);
    return controller;
}

}  // namespace

void BuildPhone(GameObject& hud) {
    GameObject* phone = Widget("Phone", &hud, false);
    auto* manger = phone->AddComponent<MobileManger>();
    manger->Mobile = phone;

    // Created before the close button, so that the screen is the phone's first child.
    GameObject* screen = Widget("Screen", phone);
    screen->AddComponent<engine::Animator>()->SetRuntimeAnimatorController(ScreenController());

    GameObject* main = Widget("MainBar", screen);
    manger->MainBar = main;
    BarButton("CarsButton", main, *manger, &MobileManger::Cars);
    BarButton("WeatherButton", main, *manger, &MobileManger::Weather);
    BarButton("JeepsButton", main, *manger, &MobileManger::Jeeps);
    BarButton("BikesButton", main, *manger, &MobileManger::Bikes);
    BarButton("MonsterButton", main, *manger, &MobileManger::Monster);
    LevelButton("FerrisWheelButton", main, &LevelManager::FerrisWheelCall);
    LevelButton("WaterBoatButton", main, &LevelManager::WaterBoatCall);
    LevelButton("ZipLineButton", main, &LevelManager::ZipLineCall);
    LevelButton("TrainButton", main, &LevelManager::TrainCall);
    LevelButton("AirportButton", main, &LevelManager::AireporteCall);
    LevelButton("HomeButton", main, &LevelManager::HomeCall);
    LevelButton("PoolButton", main, &LevelManager::poolCall);
    LevelButton("SkyFallButton", main, &LevelManager::SkyFallingCall);

    // Starts hidden like the weather bar, which leaves the main bar as the page seen first.
    GameObject* cars = Widget("CarBar", screen, false);
    manger->CarBar = cars;
    BarButton("BackButton", cars, *manger, &MobileManger::Main);

    GameObject* weather = Widget("WeatherBar", screen, false);
    manger->WeatherBar = weather;
    LevelButton("DayButton", weather, &LevelManager::DayCall);
    LevelButton("NightButton", weather, &LevelManager::NightCall);
    LevelButton("RainButton", weather, &LevelManager::RainCall);
    BarButton("BackButton", weather, *manger, &MobileManger::Main);

    // Hangs off the phone and not the screen, so it stays available whichever bar is shown and is
    // not a child of the animated object.
    LevelButton("CloseButton", phone, &LevelManager::OffMobile);

    // A HUD without these walking controls is accepted: the phone is still built, just without a
    // button that opens it.
    if (engine::Transform* onFoot = hud.transform()->Find("Panels/TpsControls"))
        LevelButton("PhoneButton", onFoot->gameObject(), &LevelManager::OnMobile);
}

// Buttons are added to what the bar already holds, so a second call on the same HUD would give a
// second set. Without a car bar nothing happens.
void AddPhoneVehicleButtons(GameObject& hud, int vehicles) {
    engine::Transform* bar = hud.transform()->Find(phonepath::CarBar);
    if (!bar) return;
    for (int index = 0; index < vehicles; ++index)
        Button("Vehicle" + std::to_string(index), bar->gameObject(), [index] {
            // The index is captured by value, so each button keeps its own number: with three
            // vehicles, Vehicle0 to Vehicle2 pass 0, 1 and 2.
            if (game::GameManager* manager = game::GameManager::Instance) manager->ForMobileCars(index);
        });
}

}  // namespace content
