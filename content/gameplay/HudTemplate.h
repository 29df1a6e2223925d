#pragma once
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "packages/tps/Joystick.h"

namespace content {

// Paths below the HUD root of the widgets that other objects and scripts address.
namespace hudpath {
inline constexpr const char* Panels = "Panels";
inline constexpr const char* CarControle = "Panels/CarControle";
inline constexpr const char* BikeControles = "Panels/BikeControles";
inline constexpr const char* BoatControles = "Panels/BoatControles";
inline constexpr const char* HeliCanvas = "Panels/HeliCanvas";
inline constexpr const char* TrainControles = "Panels/TrainControles";
inline constexpr const char* WheelControles = "Panels/WheelControles";
inline constexpr const char* TpsControls = "Panels/TpsControls";
inline constexpr const char* Joystick = "Panels/TpsControls/Joystick";
inline constexpr const char* ZiplineBtn = "Panels/TpsControls/ZiplineBtn";
inline constexpr const char* DogBtn = "Panels/TpsControls/DogBtn";
inline constexpr const char* Phone = "Phone";
inline constexpr const char* BlankImage = "BlankImage";
inline constexpr const char* HudNavigation = "HudNavigation";
inline constexpr const char* Map = "Map";
inline constexpr const char* MissionTimer = "Mission/Timer";
inline constexpr const char* Checkpointmissionbar = "Mission/Checkpointmissionbar";
inline constexpr const char* MissionBarForShooting = "Mission/MissionBarForShooting";
inline constexpr const char* CharacterSwitchBtn = "Buttons/CharacterSwitchBtn";
inline constexpr const char* AnimalSwitchBtn = "Buttons/AnimalSwitchBtn";
inline constexpr const char* PauseButton = "Buttons/PauseButton";
inline constexpr const char* Pause = "Screens/Pause";
inline constexpr const char* Fail = "Screens/Fail";
inline constexpr const char* Complete = "Screens/Complete";
inline constexpr const char* Loading = "Screens/Loading";
inline constexpr const char* ObjectivePannel = "Screens/ObjectivePannel";
inline constexpr const char* OutOfFuel = "Screens/OutOfFuel";
inline constexpr const char* DamagePanel = "Screens/DamagePanel";
inline constexpr const char* CallManager = "Screens/CallManager";
inline constexpr const char* MissionPassed = "Screens/MissionPassed";
inline constexpr const char* MissionWastedPanel = "Screens/MissionWastedPanel";
inline constexpr const char* OpenWorldOffer = "Screens/ObjectivePannelForOpenWorld";
// The scenario runner taps it by this path below "HUD".
inline constexpr const char* OpenWorldOfferAccept = "Screens/ObjectivePannelForOpenWorld/AcceptButton";
inline constexpr const char* AdPanel90Sec = "Panels/AdPanel90Sec";
inline constexpr const char* DeadPanel = "Panels/DeadPanel";
inline constexpr const char* RestCar = "Panels/CarControle/RestCar";
inline constexpr const char* MyPlayer = "Panels/TpsControls/MyPlayer";
inline constexpr const char* RoaketButton = "Panels/CarControle/roaketButton";
inline constexpr const char* HeliRoket = "Panels/HeliCanvas/heliRoket";
inline constexpr const char* Speedometer = "Panels/BikeControles/Speedometer";
}  // namespace hudpath

// The helicopter panel's hold buttons, one per way the flight controls move it.
namespace heliButton {
inline constexpr const char* Up = "Up";
inline constexpr const char* Down = "Down";
inline constexpr const char* Forward = "Forward";
inline constexpr const char* Back = "Back";
inline constexpr const char* TurnLeft = "TurnLeft";
inline constexpr const char* TurnRight = "TurnRight";
}  // namespace heliButton

inline constexpr const char* kHudTemplate = "HUD";

// The gameplay HUD under `root`: UiManagerObject with every widget and panel it names, the
// speedometer, the mission timer, the on-foot controls with the movement joystick (which
// lets go whenever a panel appears), the phone screen, the navigation canvas and the map.
// Play controls of the vehicles start hidden, the on-foot ones shown, the cover shown. The
// car panel and the boat panel carry driving hold buttons (Gas, Brake, SteerLeft,
// SteerRight; the car's also Handbrake and Nitro), the helicopter panel the flight hold
// buttons of heliButton; the vehicles are pointed at them by BuildVehicleButtons.
// The panels' buttons call the HUD's handlers; the periodic advertisement panel carries its
// countdown but is opened only when something calls UiManagerObject::adpanel.
void BuildHud(engine::GameObject& root);
void RegisterHudTemplate(engine::Engine& engine);

// What a walking character takes from the HUD: its touch controls and buttons.
struct HudLinks {
    engine::Ref<engine::GameObject> tpsControls;
    engine::Ref<engine::GameObject> ziplineBtn;
    engine::Ref<engine::Button> dogBtn;
    engine::Ref<engine::GameObject> phoneScreen;
    engine::Ref<packages::Joystick> joystick;
};
HudLinks LinksOf(const engine::GameObject& hud);

}  // namespace content
