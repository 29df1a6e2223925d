/*
 * Builds the HUD as a tree of named objects under one root and stores the parts that change during
 * play in UiManagerObject. Small factories make the elements, and one builder per area uses them
 * to create its branch and fill the matching fields. Other code reaches the tree in two ways,
 * through those fields or by the paths that LinksOf looks up, so renaming or moving an object can
 * break a lookup without a compile error. BuildHud fixes the order: the panels must exist before
 * the speometer is hung on one of them, and the blank cover goes in last.
 */
#include "content/gameplay/HudTemplate.h"

#include <string>

#include "content/ads/AdsContent.h"
#include "content/companion/CompanionContent.h"
#include "content/phone/PhoneContent.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ad_mediation/RectBannerHandler.h"
#include "game/ad_mediation/ShowBanner.h"
#include "game/gameplay/JoystickRecenter.h"
#include "game/gameplay/UiManagerObject.h"
#include "game/missions/CounDownFormission.h"
#include "game/missions/TimeController.h"
#include "game/motorbike/MetterUiHandler.h"
#include "packages/car/CarControls.h"
#include "packages/hudnav/HudNavigationSystem.h"
#include "packages/minimap/MinimapSystem.h"

namespace content {

namespace {

using engine::GameObject;
using game::UiManagerObject;

// Base of the other factories. `parent` is dereferenced and so must not be null. `active` sets the
// object's own state only, so an active child of a hidden panel appears as soon as the panel is
// shown.
GameObject* Make(const std::string& name, GameObject* parent, bool active = true) {
    GameObject* go = GameObject::Create(name, parent->transform());
    go->AddComponent<engine::RectTransform>();
    go->SetActive(active);
    return go;
}

// Returns the text component and not its object, so callers can store it directly and write to it
// later.
engine::Text* MakeText(const std::string& name, GameObject* parent, const std::string& text = {}) {
    auto* label = Make(name, parent)->AddComponent<engine::Text>();
    label->text = text;
    return label;
}

engine::Image* MakeImage(const std::string& name, GameObject* parent, bool active = true) {
    return Make(name, parent, active)->AddComponent<engine::Image>();
}

// Adds an image next to the button, giving it something to draw. No listener is attached here:
// callers add one, or store or look up the button so that it can be bound elsewhere.
engine::Button* MakeButton(const std::string& name, GameObject* parent, bool active = true) {
    GameObject* go = Make(name, parent, active);
    go->AddComponent<engine::Image>();
    return go->AddComponent<engine::Button>();
}

// A button that calls `handler` on the HUD, for as long as the HUD exists.
engine::Button* HandlerButton(const std::string& name, GameObject* parent,
                              game::UiManagerObject& ui, void (game::UiManagerObject::*handler)()) {
    engine::Button* button = MakeButton(name, parent);
    engine::Ref<game::UiManagerObject> target = &ui;
    // The listener outlives this call, so it captures copies of the ref and the member pointer.
    // The ref is checked on each click, and a click after the HUD is gone does nothing.
    button->onClick.AddListener([target, handler] {
        if (game::UiManagerObject* hud = target.get()) (hud->*handler)();
    });
    return button;
}

// Panels start hidden, so whatever opens one has to activate it. They are built in full up front,
// which lets their children be wired while they are still out of sight.
GameObject* MakePanel(const std::string& name, GameObject* parent) {
    GameObject* go = Make(name, parent, false);
    go->AddComponent<engine::Image>();
    return go;
}

// Set up as a horizontal bar, so a gauge changes by its fill and not by resizing. The fill itself
// is left at the component's default.
engine::Image* MakeFilledImage(const std::string& name, GameObject* parent) {
    engine::Image* image = MakeImage(name, parent);
    image->type = engine::ImageType::Filled;
    image->fillMethod = engine::FillMethod::Horizontal;
    return image;
}

// Used in place of MakeButton for controls that act while held, such as the pedals. The result is
// a HoldButton, so looking for engine::Button on the object will not find it.
packages::HoldButton* MakeHoldButton(const char* name, GameObject* panel) {
    GameObject* go = Make(name, panel);
    go->AddComponent<engine::Image>();
    return go->AddComponent<packages::HoldButton>();
}

// The pedals and steering every driving panel has.
packages::CarControls* AddDrivingControls(GameObject* panel) {
    // Handbrake and nitro are not set here. The car panel adds them to the returned component,
    // while the boat panel goes without.
    auto* drive = panel->AddComponent<packages::CarControls>();
    drive->gasButton = MakeHoldButton("Gas", panel);
    drive->brakeButton = MakeHoldButton("Brake", panel);
    drive->leftButton = MakeHoldButton("SteerLeft", panel);
    drive->rightButton = MakeHoldButton("SteerRight", panel);
    return drive;
}

// Fills ui.panels, which BuildSpeedometer reads later. The vehicle, message and dead panels start
// hidden through MakePanel, while the on-foot controls at the end start active.
void BuildPanels(GameObject* hud, game::UiManagerObject& ui) {
    GameObject* panels = Make("Panels", hud);
    GameObject* car = MakePanel("CarControle", panels);
    car->AddComponent<engine::CanvasGroup>();
    ui.RaceButton = MakeButton("RaceButton", car)->gameObject();
    ui.Left = MakeButton("Left", car)->gameObject();
    packages::CarControls* drive = AddDrivingControls(car);
    drive->handbrakeButton = MakeHoldButton("Handbrake", car);
    drive->nitroButton = MakeHoldButton("Nitro", car);
    BindNitroVideo(*drive, ui);
    MakeButton("RestCar", car);
    // The fire buttons (fire while held) sit on their vehicle's panel, so they leave the
    // screen with it when the player gets out; the hub shows them only for armed vehicles.
    ui.roaketButton = MakeHoldButton("roaketButton", car)->gameObject();
    ui.roaketButton->SetActive(false);
    ui.panels.CarControle = car;
    ui.panels.RateUsPanel = MakePanel("RateUsPanel", panels);
    GameObject* heli = MakePanel("HeliCanvas", panels);
    // These buttons are not stored in any field. The heliButton constants are their only handle,
    // so code that needs one has to look it up under the same constant.
    for (const char* name : {heliButton::Up, heliButton::Down, heliButton::Forward, heliButton::Back,
                             heliButton::TurnLeft, heliButton::TurnRight})
        MakeHoldButton(name, heli);
    ui.heliRoket = MakeHoldButton("heliRoket", heli)->gameObject();
    ui.heliRoket->SetActive(false);
    ui.panels.HeliCanvas = heli;
    ui.panels.BikeControles = MakePanel("BikeControles", panels);
    GameObject* boat = MakePanel("BoatControles", panels);
    // The boat's controller is pointed here; the cars keep to the car panel.
    AddDrivingControls(boat)->servesAnyCar = false;
    ui.panels.BoatControles = boat;
    ui.panels.TrainControles = MakePanel("TrainControles", panels);
    ui.panels.WheelControles = MakePanel("WheelControles", panels);
    GameObject* adPanel = MakePanel("AdPanel90Sec", panels);
    // The countdown sits on the panel it writes to, so it is switched on and off together with it.
    auto* countdown = adPanel->AddComponent<game::CounDownFormission>();
    countdown->countdountext = MakeText("CountdownText", adPanel);
    ui.panels.AdPanel90Sec = adPanel;
    GameObject* dead = MakePanel("DeadPanel", panels);
    HandlerButton("RestartButton", dead, ui, &UiManagerObject::Restart);
    ui.panels.DeadPanel = dead;

    // The on-foot controls; every character points at this one set.
    GameObject* onFoot = Make("TpsControls", panels);
    // Has a canvas of its own because LevelManager's TpsControls field takes a Canvas from this
    // object. Without it that field would be null.
    onFoot->AddComponent<engine::Canvas>();
    GameObject* stick = Make("Joystick", onFoot);
    stick->AddComponent<engine::Image>();
    // Make has already added the RectTransform, so this lookup cannot come back empty.
    auto* stickBox = stick->GetComponent<engine::RectTransform>();
    stickBox->sizeDelta = {200, 200};
    auto* joystick = stick->AddComponent<packages::Joystick>();
    // The handle is a child of the stick, so it moves within the stick's 200 by 200 box.
    joystick->handle =
        MakeImage("Handle", stick)->gameObject()->GetComponent<engine::RectTransform>();
    stick->AddComponent<game::JoystickRecenter>();
    // Starts hidden, unlike the two buttons after it. LinksOf finds it by path, and the scene
    // passes it to LevelManager.
    MakeButton("ZiplineBtn", onFoot, false);
    MakeButton("DogBtn", onFoot);
    MakeButton("MyPlayer", onFoot);
}

// Every screen here starts hidden and is stored in a field of `ui`. Button names such as
// "RestartButton" repeat from screen to screen, so a lookup by name has to include the screen.
void BuildScreens(GameObject* hud, game::UiManagerObject& ui) {
    GameObject* screens = Make("Screens", hud);
    GameObject* objective = MakePanel("ObjectivePannel", screens);
    ui.ObjectivePannel = objective;
    ui.ObjectiveText = MakeText("ObjectiveText", objective);
    HandlerButton("CloseButton", objective, ui, &UiManagerObject::HideObjectivePannel);

    GameObject* pause = MakePanel("Pause", screens);
    HandlerButton("ResumeButton", pause, ui, &UiManagerObject::Resume);
    HandlerButton("HomeButton", pause, ui, &UiManagerObject::Home);
    HandlerButton("RestartButton", pause, ui, &UiManagerObject::Restart);
    ui.Pause = pause;
    pause->AddComponent<game::ShowBanner>();
    GameObject* fail = MakePanel("Fail", screens);
    HandlerButton("RestartButton", fail, ui, &UiManagerObject::Restart);
    HandlerButton("HomeButton", fail, ui, &UiManagerObject::Home);
    ui.Fail = fail;
    GameObject* complete = MakePanel("Complete", screens);
    HandlerButton("NextButton", complete, ui, &UiManagerObject::Next);
    HandlerButton("HomeButton", complete, ui, &UiManagerObject::Home);
    ui.Complete = complete;
    complete->AddComponent<game::RectBannerHandler>();
    ui.Loading = MakePanel("Loading", screens);

    GameObject* outOfFuel = MakePanel("OutOfFuel", screens);
    HandlerButton("CoinsButton", outOfFuel, ui, &UiManagerObject::FillFuelTank);
    // Refuelling has two routes: the coins button calls the HUD directly, while this one is handed
    // to the video binding, which gets both the button and `ui`.
    BindFuelVideo(MakeButton("VideoButton", outOfFuel), ui);
    ui.OutOfFuel = outOfFuel;
    ui.error = MakePanel("error", screens);
    // The not-enough-coins message has nothing else to take it off the screen.
    const engine::Ref<GameObject> error = ui.error;
    MakeButton("OkButton", ui.error)->onClick.AddListener([error] {
        // The ref is tested at click time because the message object may have been destroyed since
        // the listener was added.
        if (GameObject* message = error.get()) message->SetActive(false);
    });
    ui.wasted = MakePanel("wasted", screens);
    GameObject* damage = MakePanel("DamagePanel", screens);
    HandlerButton("CloseButton", damage, ui, &UiManagerObject::OffDamagePanel);
    ui.DamagePanel = damage;
    ui.MissionPassed = MakePanel("MissionPassed", screens);
    ui.MissionWastedPanel = MakePanel("MissionWastedPanel", screens);
    GameObject* call = MakePanel("CallManager", screens);
    HandlerButton("AcceptButton", call, ui, &UiManagerObject::AcceptCall);
    HandlerButton("RejectButton", call, ui, &UiManagerObject::RejectCall);
    ui.CallManager = call;

    GameObject* offer = MakePanel("ObjectivePannelForOpenWorld", screens);
    ui.ObjectivePannelForOpenWorld = offer;
    ui.ObjectiveImage = MakeImage("ObjectiveImage", offer);
    ui.ObjectiveTextForOpenWorld = MakeText("ObjectiveTextForOpenWorld", offer);
    ui.MissionRewardText = MakeText("MissionRewardText", offer);
    // Calls the same handler as the accept button on the call screen, so a change to AcceptCall
    // affects both.
    HandlerButton("AcceptButton", offer, ui, &UiManagerObject::AcceptCall);
    ui.MegaRampLvlIcon = "MegaRampLvlIcon";
    ui.CheckpointLvlIcon = "CheckpointLvlIcon";
    ui.GangsterKillerLvlIcon = "GangsterKillerLvlIcon";
}

// The bars and buttons start hidden, but their fills and texts are active, so showing the parent
// is enough to show the whole gauge.
void BuildGauges(GameObject* hud, game::UiManagerObject& ui) {
    GameObject* gauges = Make("Gauges", hud);
    GameObject* fuel = Make("FuelBar", gauges, false);
    ui.FuelBarObject = fuel;
    ui.fuelBar = MakeFilledImage("Fill", fuel);
    GameObject* damage = Make("DamageBar", gauges, false);
    ui.DamageBarObject = damage;
    ui.DamageFillImage = MakeFilledImage("Fill", damage);
    engine::Button* nos = MakeButton("NosButton", gauges, false);
    ui.NosButton = nos->gameObject();
    ui.NosFiller = MakeFilledImage("NosFiller", nos->gameObject());
    // Placeholder count, shown until something writes to NosCountText.
    ui.NosCountText = MakeText("NosCountText", nos->gameObject(), "2");
    ui.Driftbutton = MakeButton("Driftbutton", gauges, false);
}

void BuildButtons(GameObject* hud, game::UiManagerObject& ui) {
    GameObject* buttons = Make("Buttons", hud);
    HandlerButton("PauseButton", buttons, ui, &UiManagerObject::ShowPause);
    // This button and the next two are stored as objects and not as buttons, so the fields serve
    // to show and hide them.
    ui.ParaShutButton = MakeButton("ParaShutButton", buttons, false)->gameObject();
    ui.AnimalSwitchBtn = MakeButton("AnimalSwitchBtn", buttons, false)->gameObject();
    ui.CharacterSwitchBtn = MakeButton("CharacterSwitchBtn", buttons, false)->gameObject();
}

// Each bar is stored next to its text, so a mission can show the bar and update the wording
// separately. All of them start hidden.
void BuildMission(GameObject* hud, game::UiManagerObject& ui) {
    GameObject* mission = Make("Mission", hud);
    ui.CounDown = MakePanel("CounDown", mission);
    ui.CheckPointEffect = Make("CheckPointEffect", mission, false);
    GameObject* checkpoints = Make("Checkpointmissionbar", mission, false);
    ui.Checkpointmissionbar = checkpoints;
    ui.CheckPointMissionBarText = MakeText("Text", checkpoints);
    GameObject* shooting = Make("MissionBarForShooting", mission, false);
    ui.MissionBarForShooting = shooting;
    ui.ShootingMissionBarText = MakeText("Text", shooting);

    GameObject* timerObject = Make("Timer", mission, false);
    // The controller goes on the HUD root, not on the Timer object. That object starts hidden, and
    // a controller placed on it would be switched off along with the text it drives.
    auto* timer = hud->AddComponent<game::TimeController>();
    timer->TimerObject = timerObject;
    timer->timeCounterText = MakeText("Text", timerObject, "00:00");
}

// The motorbike's meter, on the bike's controls: it shows while the bike is ridden.
void BuildSpeedometer(GameObject* hud, game::UiManagerObject& ui) {
    // Needs BuildPanels to have run: BikeControles is the parent here, and Make dereferences it.
    GameObject* meter = Make("Speedometer", ui.panels.BikeControles);
    // The handler sits on the HUD root while its labels sit on the bike panel, so hiding the panel
    // hides the readings without deactivating the handler.
    auto* handler = hud->AddComponent<game::Velomark::MetterUiHandler>();
    handler->KMHLabel = MakeText("KMHLabel", meter, "0");
    handler->RPMLabel = MakeText("RPMLabel", meter, "0");
    handler->GearLabel = MakeText("GearLabel", meter, "1");
    handler->RpmImage = MakeFilledImage("RpmImage", meter);
}

void BuildNavigation(GameObject* hud, game::UiManagerObject& ui) {
    GameObject* navigation = Make("HudNavigation", hud);
    // Gives the navigation layer a canvas separate from the root's. The scene stores this object
    // in LevelManager's canvashud.
    navigation->AddComponent<engine::Canvas>();
    navigation->AddComponent<packages::HudNavigationSystem>();

    GameObject* map = Make("Map", hud);
    ui.Map = map;
    MakeImage("Frame", map);
    // Created directly and not through Make, since a camera is not a screen element and needs no
    // RectTransform.
    GameObject* mapCamera = GameObject::Create("MinimapCamera", map->transform());
    auto* camera = mapCamera->AddComponent<engine::Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 60;
    camera->depth = 1;
    auto* minimap = map->AddComponent<packages::MinimapSystem>();
    // The minimap system is given its camera explicitly, so the camera has to be created first.
    minimap->minimapCamera = camera;
}

}  // namespace

// Expects a bare root, since it adds the canvas, the RectTransform and UiManagerObject itself.
// Calling it twice on one object would build the whole tree a second time.
void BuildHud(GameObject& root) {
    root.AddComponent<engine::Canvas>();
    root.AddComponent<engine::RectTransform>();
    auto* ui = root.AddComponent<game::UiManagerObject>();
    ui->TotalLevels = 10;
    ui->GangsterKillText = "Kill the gangsters";
    ui->CheckpointLvlTaxt = "Reach every checkpoint";
    ui->MegaRampLvlTaxt = "Jump the mega ramp";

    BuildPanels(&root, *ui);
    BuildScreens(&root, *ui);
    BuildGauges(&root, *ui);
    BuildButtons(&root, *ui);
    BuildMission(&root, *ui);
    BuildSpeedometer(&root, *ui);
    BuildNavigation(&root, *ui);

    // These two calls receive only the root, so whatever they use from the HUD must already hang
    // beneath it.
    BuildPhone(root);
    BindCompanionButtons(root);
    // Last, so the cover is drawn over everything while it shows.
    ui->blankimage = MakeImage("BlankImage", &root)->gameObject();
}

// Registers BuildHud as the builder for this template name. BuildGamePlayScene does not go through
// the registration: it creates the root under the same name and calls BuildHud itself.
void RegisterHudTemplate(engine::Engine& engine) {
    engine.RegisterTemplate(kHudTemplate, BuildHud);
}

// Collects the HUD parts that characters and LevelManager need. Call it after BuildHud; a path
// that does not resolve gives a null link or leaves the field at its default, so users have to
// check before use.
HudLinks LinksOf(const GameObject& hud) {
    HudLinks links;
    auto find = [&hud](const char* path) -> GameObject* {
        engine::Transform* t = hud.transform()->Find(path);
        return t ? t->gameObject() : nullptr;
    };
    links.tpsControls = find(hudpath::TpsControls);
    links.ziplineBtn = find(hudpath::ZiplineBtn);
    // The object is checked before its component is read, because a missing button would otherwise
    // be dereferenced.
    if (GameObject* dog = find(hudpath::DogBtn)) links.dogBtn = dog->GetComponent<engine::Button>();
    links.phoneScreen = find(hudpath::Phone);
    if (GameObject* stick = find(hudpath::Joystick))
        links.joystick = stick->GetComponent<packages::Joystick>();
    return links;
}

}  // namespace content
