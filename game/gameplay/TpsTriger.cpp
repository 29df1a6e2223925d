/*
 * Turns the tagged volumes around the walking character into on-screen buttons. Entering a volume
 * and staying in it run the same code, which shows the matching button and, for vehicles, stores
 * the owner found among the collider's parents in GameManager's CurrentCar. Leaving hides the
 * button but keeps that selection. Enabling or disabling the component also schedules a delayed
 * reset of the buttons. The phone and the death sequence work apart from the volumes, the latter
 * moving from the wasted overlay to the dead panel by a timer.
 */
#include "game/gameplay/TpsTriger.h"

#include <string_view>

#include "engine/animation/Animator.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "game/gameplay/GameControl.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/Logger.h"
#include "game/gameplay/MobileManger.h"
#include "game/gameplay/UiManagerObject.h"
#include "game/gameplay/WheelController.h"
#include "game/motorbike/VelomarkBikeController.h"
#include "game/vehicles/CarControllerLink.h"
#include "game/vehicles/VehicleProperties.h"
#include "game/vehicles/CarShadow.h"
#include "game/vehicles/DriverPositionHandler.h"
#include "packages/car/CarController.h"
#include "packages/helicopter/HelicopterController.h"
#include "packages/tps/Health.h"
#include "packages/train/TrainManager.h"

namespace game {

namespace {

void SetActive(engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}

template <class T>
engine::GameObject* OwnerAmongParents(engine::Collider* collider) {
    // The handle collider sits somewhere below the vehicle, so the search goes upwards and yields
    // the object that carries T, not the collider's own. Null means no such parent; the collider
    // itself must not be null.
    T* found = collider->GetComponentInParent<T>(true);
    return found ? found->gameObject() : nullptr;
}

// The boat is driven by the car controller; its DriverPositionHandler marks it as a boat.
engine::GameObject* BoatAmongParents(engine::Collider* collider) {
    return OwnerAmongParents<DriverPositionHandler>(collider);
}

GameControl* Buttons() { return GameControl::Instance; }

}  // namespace

void TpsTriger::OnEnable() { StartTask(ResetButtons()); }

void TpsTriger::OnDisable() { StartTask(ResetButtons()); }

engine::Routine TpsTriger::ResetButtons() {
    auto wait = engine::Delay(kButtonsResetMs);
    co_await wait;
    // GameControl is looked up after the 500 ms wait, not before, because it may have appeared or
    // gone in the meantime.
    if (GameControl* buttons = Buttons()) buttons->Off();
}

void TpsTriger::OnTriggerEnter(engine::Collider* other) { Touching(other); }

// Repeating the work while the character stays brings back a button that something else hid, such
// as ResetButtons, without the character having to leave and re-enter.
void TpsTriger::OnTriggerStay(engine::Collider* other) { Touching(other); }

void TpsTriger::Touching(engine::Collider* other) {
    if (!other) return;
    GameManager* manager = GameManager::Instance;
    GameControl* buttons = Buttons();
    UiManagerObject* hud = UiManagerObject::instance;
    const engine::GameObject* go = other->gameObject();
    // Takes a pointer to member so that the branches can name a button without first checking that
    // GameControl exists.
    auto show = [](engine::Ref<engine::GameObject> GameControl::*button, GameControl* b, bool on) {
        if (b) SetActive((b->*button).get(), on);
    };
    // A null vehicle is stored too: a handle with no matching component among its parents clears
    // CurrentCar instead of leaving the previous vehicle selected.
    auto select = [manager](engine::GameObject* vehicle) {
        if (manager) manager->CurrentCar = vehicle;
    };

    // The first matching tag decides and the rest are skipped, so a new kind of volume needs a
    // branch here and its counterpart in OnTriggerExit.
    if (go->CompareTag("Carhandle")) {
        engine::GameObject* car = OwnerAmongParents<packages::CarController>(other);
        select(car);
        // Points the car's shadow at the manager's shared plane on selection; a car without a
        // CarShadow is still selected and still gets its button.
        if (car && manager && manager->DefultShadow)
            if (auto* shadow = car->GetComponent<CarShadow>()) shadow->ombrePlane = manager->DefultShadow->transform();
        show(&GameControl::getInVehicle, buttons, true);
    } else if (go->CompareTag("ForZip")) {
        SetActive(ZiplineBtn.get(), true);
    } else if (go->CompareTag("HeliTrigger")) {
        show(&GameControl::HeliGetIn, buttons, true);
        // The helicopter branch withdraws the bike button, and the bike, boat and train branches
        // withdraw the car button, so an offer made by a neighbouring volume does not stay up
        // beside the new one.
        show(&GameControl::getInBike, buttons, false);
        select(OwnerAmongParents<packages::HelicopterController>(other));
    } else if (go->CompareTag("WheelForFun")) {
        select(OwnerAmongParents<WheelController>(other));
        show(&GameControl::wheelbutton, buttons, true);
    } else if (go->CompareTag("BikeTrigger")) {
        show(&GameControl::getInVehicle, buttons, false);
        show(&GameControl::getInBike, buttons, true);
        select(OwnerAmongParents<Velomark::VelomarkBikeController>(other));
    } else if (go->CompareTag("BoatHandle")) {
        show(&GameControl::getInVehicle, buttons, false);
        show(&GameControl::BoatButton, buttons, true);
        select(BoatAmongParents(other));
    } else if (go->CompareTag("TrainHandle")) {
        show(&GameControl::getInVehicle, buttons, false);
        show(&GameControl::GEtInTrain, buttons, true);
        select(OwnerAmongParents<packages::TrainManager>(other));
    } else if (go->CompareTag("CharacterSwitch")) {
        // The two switch volumes only show a HUD button; CurrentCar keeps its value.
        if (hud) SetActive(hud->CharacterSwitchBtn.get(), true);
    } else if (go->CompareTag("AnimalSwitch")) {
        if (hud) SetActive(hud->AnimalSwitchBtn.get(), true);
    }
}

void TpsTriger::OnTriggerExit(engine::Collider* other) {
    if (!other) return;
    GameControl* buttons = Buttons();
    UiManagerObject* hud = UiManagerObject::instance;
    const engine::GameObject* go = other->gameObject();
    // CurrentCar is left alone on exit, so whoever reads it later still finds the vehicle touched
    // last.
    auto hide = [buttons](engine::Ref<engine::GameObject> GameControl::*button) {
        if (buttons) SetActive((buttons->*button).get(), false);
    };
    if (go->CompareTag("Carhandle")) {
        hide(&GameControl::getInVehicle);
        Logger::ShowLog("Car Handle");
    } else if (go->CompareTag("ForZip")) {
        SetActive(ZiplineBtn.get(), false);
    } else if (go->CompareTag("HeliTrigger")) {
        // The vehicle branches also hide the button their entry branch had withdrawn, so neither
        // is left on screen.
        hide(&GameControl::HeliGetIn);
        hide(&GameControl::getInBike);
    } else if (go->CompareTag("WheelForFun")) {
        hide(&GameControl::wheelbutton);
    } else if (go->CompareTag("BikeTrigger")) {
        hide(&GameControl::getInVehicle);
        hide(&GameControl::getInBike);
    } else if (go->CompareTag("BoatHandle")) {
        hide(&GameControl::getInVehicle);
        hide(&GameControl::BoatButton);
    } else if (go->CompareTag("TrainHandle")) {
        hide(&GameControl::getInVehicle);
        hide(&GameControl::GEtInTrain);
    } else if (go->CompareTag("CharacterSwitch")) {
        if (hud) SetActive(hud->CharacterSwitchBtn.get(), false);
    } else if (go->CompareTag("AnimalSwitch")) {
        if (hud) SetActive(hud->AnimalSwitchBtn.get(), false);
    }
}

namespace {

engine::Animator* ScreenAnimator(engine::GameObject* screen) {
    // The child count is checked first because GetChild(0) needs a child to exist. Callers get
    // null for a missing screen, an empty one or a child without an Animator, and then just skip
    // the animation.
    if (!screen || screen->transform()->childCount() == 0) return nullptr;
    return screen->transform()->GetChild(0)->GetComponent<engine::Animator>();
}

}  // namespace

void TpsTriger::OpenPhone() {
    if (phone) phone->SetActive(true);
    // The screen is made active before its animation is requested, and the bars are set to the
    // home bar last.
    if (Uiphone) Uiphone->SetActive(true);
    if (engine::Animator* animator = ScreenAnimator(Uiphone)) animator->Play("openphone");
    if (Manger) Manger->Main();
}

void TpsTriger::ClosePhone() {
    if (engine::Animator* animator = ScreenAnimator(Uiphone)) animator->Play("ClosePhone");
    if (phone) phone->SetActive(false);
    if (Uiphone) Uiphone->SetActive(false);
    // Back to the home bar, so a sub-screen left open does not greet the next opening.
    if (Manger) Manger->Main();
}

void TpsTriger::DeadNowCalled() {
    UiManagerObject* hud = UiManagerObject::instance;
    if (hud) SetActive(hud->wasted.get(), true);
    if (auto* health = GetComponent<packages::Health>()) health->SetDead(true);
    // The wasted overlay stays for kRestartSeconds, 3 s, before CallRestart swaps it for the dead
    // panel.
    Invoke(&TpsTriger::CallRestart, kRestartSeconds);
}

void TpsTriger::CallRestart() {
    // Done before the HUD check, so the world returns to normal speed even when there is no HUD to
    // show a panel.
    engine::Time::SetTimeScale(1);
    UiManagerObject* hud = UiManagerObject::instance;
    if (!hud) return;
    SetActive(hud->wasted.get(), false);
    SetActive(hud->panels.DeadPanel.get(), true);
}

}  // namespace game
