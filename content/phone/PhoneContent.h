#pragma once
#include <string>

#include "engine/core/GameObject.h"

namespace content {

// Paths below the HUD root of the phone's widgets.
namespace phonepath {
inline constexpr const char* OpenButton = "Panels/TpsControls/PhoneButton";
inline constexpr const char* Screen = "Phone/Screen";
inline constexpr const char* MainBar = "Phone/Screen/MainBar";
inline constexpr const char* CarBar = "Phone/Screen/CarBar";
inline constexpr const char* WeatherBar = "Phone/Screen/WeatherBar";
inline constexpr const char* CloseButton = "Phone/CloseButton";
}  // namespace phonepath

// The character's phone on the HUD (`hud` is the HUD root): "Phone", hidden, with its
// MobileManger; its first child "Screen" animates "openphone" and "ClosePhone" and holds the
// home screen (vehicles, weather and the eight teleports), the weather screen (day, night,
// rain) and the vehicle screen (back; the vehicle buttons come with the world, see
// AddPhoneVehicleButtons). The walking controls get the button that opens the phone.
void BuildPhone(engine::GameObject& hud);

// One button per phone-deliverable vehicle on the vehicle screen, in the order of the game
// manager's templates.
void AddPhoneVehicleButtons(engine::GameObject& hud, int vehicles);

}  // namespace content
