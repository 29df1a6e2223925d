/*
 * Switches the phone between its bars by passing the visibility of all three to one helper, so a
 * newly chosen bar replaces the previous one. Enabling and disabling also keep LevelManager's
 * isPanelOn in step.
 */
#include "game/gameplay/MobileManger.h"

#include "game/gameplay/LevelManager.h"

namespace game {

void MobileManger::Show(bool main, bool cars, bool weather) {
    if (MainBar) MainBar->SetActive(main);
    if (CarBar) CarBar->SetActive(cars);
    if (WeatherBar) WeatherBar->SetActive(weather);
}

void MobileManger::OnEnable() {
    Show(true, false, false);
    if (LevelManager* level = LevelManager::Instance) level->isPanelOn = true;
}

void MobileManger::OnDisable() {
    // Resets the bars on the way out as well, so the home bar is the one left active.
    Show(true, false, false);
    if (Mobile) Mobile->SetActive(false);
    if (LevelManager* level = LevelManager::Instance) level->isPanelOn = false;
}

void MobileManger::Main() { Show(true, false, false); }
void MobileManger::Cars() { Show(false, true, false); }
void MobileManger::Weather() { Show(false, false, true); }
// This and the next two hide all three bars.
void MobileManger::Jeeps() { Show(false, false, false); }
void MobileManger::Bikes() { Show(false, false, false); }
void MobileManger::Monster() { Show(false, false, false); }
void MobileManger::OffMobile() {}

}  // namespace game
