/*
 * Runs the garage and the ways out of it. ShowPlayerNow is the centre: browsing, opening the
 * garage and returning from the levels all end there, and it brings model, price, buttons,
 * statistic bars and saved selection to the same vehicle. Buying spends coins and saves ownership,
 * while a test drive only opens the vehicle through VehicleChoice until the next Awake. Play leads
 * to the level list, and LoadScene starts the gameplay or character scene behind the loading
 * screen. Values left in PrefsManager tell Awake which of the screens to open.
 */
#include "game/menus/PlayerSelection.h"

#include <string>

#include "engine/core/Time.h"
#include "engine/scene/SceneManager.h"
#include "game/ad_mediation/InterstitialPattern.h"
#include "game/analytics/AnalyticsManager.h"
#include "game/cameras/CameraRotate.h"
#include "game/gameplay/Logger.h"
#include "game/menus/SoundManager.h"
#include "game/menus/filled.h"
#include "game/progress/Coins.h"
#include "game/progress/PlayerId.h"
#include "game/progress/PrefsManager.h"
#include "game/progress/VehicleChoice.h"
#include "game/shared/EnumNames.h"
#include "packages/sceneloader/SceneLoader.h"

namespace game {

engine::Ref<PlayerSelection> PlayerSelection::instance;

namespace {

void SetShown(const engine::Ref<engine::GameObject>& go, bool shown) {
    if (engine::GameObject* object = go) object->SetActive(shown);
}

// The garage opens on the saved vehicle when the player owns it, else on the last one
// unlocked.
int StartVehicle(int count) {
    const int saved = PrefsManager::GetSelectedPlayerValue();
    // Both tests are needed: the saved number may lie beyond this garage, and ShowPlayerNow also
    // saves vehicles that were merely looked at.
    if (saved >= 0 && saved < count && VehicleChoice::IsUnlocked(saved)) return saved;
    return VehicleChoice::LastUnlocked(count);
}

}  // namespace

void PlayerSelection::Awake() {
    instance = this;
    // A test drive lasts one game: back in the menu it is over.
    VehicleChoice::ClearTestDrive();
    // The return code picks the opening screen: 1 the garage, 2 the level list, anything else the
    // main menu. OpenCharacterSelection stores 1 before it leaves. Comparing floats exactly works
    // here because small whole numbers have an exact float form.
    const float code = PrefsManager::GetMoveFromChracterSlection();
    if (code == 1.f) {
        RedirectToDogSelection();
    } else if (code == 2.f) {
        ClickSound();
        GoToLevelSelect();
    } else {
        if (code != 0.f)
            Logger::ShowLog("Unknown return code " + std::to_string(code) + "; opening the main menu",
                            true);
        SetShown(levelSelectionCanvas, false);
    }
}

void PlayerSelection::Start() {
    StartTask(StartDisplay());
}

engine::Routine PlayerSelection::StartDisplay() {
    engine::Time::SetTimeScale(1);
    auto wait = engine::Delay(kStartDelayMs);
    co_await wait;
    // Chooses the vehicle after the wait, so it is the saved selection of that moment that counts.
    // An empty garage shows nothing, but the camera is still set up.
    if (vehicleCount() > 0) ShowPlayerNow(StartVehicle(vehicleCount()));
    if (CameraRotate* camera = GarageCamera) camera->Init();
}

void PlayerSelection::ClickSound() {
    if (SoundManager* sound = SoundManager::Instance) sound->PlayOneShotSounds(sound->click);
}

void PlayerSelection::ShowAllModels(bool shown) {
    for (const auto& model : selectedDogArray) SetShown(model, shown);
}

// Prefers the identifier on the model and falls back to the model's object name. An index outside
// the garage or an empty slot gives an empty string, so callers can log the result without
// checking.
std::string PlayerSelection::NameOf(int index) const {
    if (index < 0 || index >= vehicleCount()) return {};
    engine::GameObject* model = selectedDogArray[static_cast<std::size_t>(index)];
    if (!model) return {};
    // The game:: prefix is required, since inside the class this method hides the free function of
    // the same name.
    if (auto* id = model->GetComponent<PlayerId>()) return game::NameOf(id->CarIdByName);
    return model->name();
}

int PlayerSelection::PriceOf(int index) const {
    if (index < 0 || index >= static_cast<int>(Prices.size())) {
        Logger::ShowLog("No price for vehicle " + std::to_string(index) + "; using 0", true);
        return 0;
    }
    return Prices[static_cast<std::size_t>(index)];
}

// One flag drives both groups, so Play is never offered together with the lock, the price or the
// unlock button. The price is hidden through its label's parent, which holds the whole panel.
void PlayerSelection::ShowOwned(bool owned) {
    SetShown(lockSprite, !owned);
    if (engine::Text* price = PriceText)
        if (engine::Transform* panel = price->transform()->parent()) panel->gameObject()->SetActive(!owned);
    SetShown(Play, owned);
    SetShown(unlockPlayerButton, !owned);
    SetShown(TestDriveButton, !owned);
}

// With five vehicles, vehicle 0 offers only next, vehicle 2 both buttons and vehicle 4 only back.
void PlayerSelection::ShowBrowseButtons(int val) {
    const int last = vehicleCount() - 1;
    SetShown(nextBtn, val != last);
    SetShown(backBtn, val != 0 || val == last);
}

// An empty garage returns before anything is touched, which makes the fallback to vehicle 0 below
// a valid index.
void PlayerSelection::ShowPlayerNow(int val) {
    if (vehicleCount() == 0) return;
    if (val < 0 || val >= vehicleCount()) {
        Logger::ShowLog("Vehicle " + std::to_string(val) + " is not in the garage; showing vehicle 0",
                        true);
        val = 0;
    }
    // ActivePlayervalue and selectedPlayerValue are equal once this method ends. UnlockDog reads
    // the first, browsing and TestDrive the second, so both must be set here.
    ActivePlayervalue = val;
    const bool owned = VehicleChoice::IsUnlocked(val);
    // An owned vehicle shows 0 without asking PriceOf, which would otherwise log a missing price
    // for a vehicle that is not for sale.
    if (engine::Text* price = PriceText) price->text = std::to_string(owned ? 0 : PriceOf(val));
    ShowOwned(owned);

    // Everything is hidden first, because RedirectToDogSelection arrives here with all models
    // switched on.
    ShowAllModels(false);
    PrefsManager::SetSelectedPlayerValue(val);
    CurrentPlayer = selectedDogArray[static_cast<std::size_t>(val)];
    if (engine::GameObject* model = CurrentPlayer) {
        model->SetActive(true);
        Logger::ShowLog(" Current Player True and Player Name is " + NameOf(val));
        if (engine::Transform* pos = CarPos)
            model->transform()->SetPositionAndRotation(pos->position(), pos->rotation());
    }

    // Stays null when the vehicle has no statistics entry, and the loop below then treats every
    // bar as missing its value.
    const std::vector<std::int32_t>* values =
        val < static_cast<int>(SpecificationValue.size())
            ? &SpecificationValue[static_cast<std::size_t>(val)].Values
            : nullptr;
    for (std::size_t i = 0; i < sp_bar.size(); ++i) {
        engine::GameObject* bar = sp_bar[i];
        auto* fill = bar ? bar->GetComponent<filled>() : nullptr;
        if (!fill) continue;
        if (!values || i >= values->size()) {
            Logger::ShowLog("No statistic " + std::to_string(i) + " for vehicle " + std::to_string(val) +
                                "; showing 0",
                            true);
            // Set to 0 rather than skipped, so the bar does not keep the previous vehicle's value.
            // With four bars and three values, bar 3 ends at 0.
            fill->SetEndpoint(0);
            continue;
        }
        fill->SetEndpoint(static_cast<float>((*values)[i]));
    }
    ShowBrowseButtons(val);
    selectedPlayerValue = val;
}

void PlayerSelection::OnNextPressed() {
    ClickSound();
    // Browsing stops at the end instead of wrapping: in a garage of five, 4 + 1 is not below 5.
    // The camera returns to its main pose either way.
    if (selectedPlayerValue + 1 < vehicleCount()) ShowPlayerNow(selectedPlayerValue + 1);
    CameraToMainPose();
}

void PlayerSelection::OnBackPressed() {
    ClickSound();
    if (selectedPlayerValue > 0) ShowPlayerNow(selectedPlayerValue - 1);
    CameraToMainPose();
}

void PlayerSelection::SetstartPont() {
    if (vehicleCount() > 0) ShowPlayerNow(StartVehicle(vehicleCount()));
    SetShown(MainNextBack, true);
    CameraToMainPose();
}

void PlayerSelection::CameraToMainPose() {
    if (CameraRotate* camera = GarageCamera) camera->SetCarMianPos();
}

void PlayerSelection::RedirectToDogSelection() {
    ClickSound();
    SetShown(Garage, true);
    // Has to precede SetstartPont, whose ShowPlayerNow hides all models but the chosen one. The
    // other way round they would all stand there together.
    ShowAllModels(true);
    SetShown(dogSelectionCanvas, true);
    SetShown(menuCanvas, false);
    SetstartPont();
}

void PlayerSelection::UnlockSelectedDog() {
    // The price and the vehicle sold both come from ActivePlayervalue, so the player pays for the
    // vehicle on display.
    UnlockDog(PriceOf(ActivePlayervalue));
}

// The checks run from cheapest to final: ownership first, so nobody pays twice, then the price,
// and the coins last. Nothing has been saved when any of them turns the purchase down.
void PlayerSelection::UnlockDog(int dogVal) {
    ClickSound();
    const int vehicle = ActivePlayervalue;
    if (VehicleChoice::IsUnlocked(vehicle)) {
        Logger::ShowLog(NameOf(vehicle) + " is already owned");
        ShowOwned(true);
        return;
    }
    if (dogVal < 0) {
        Logger::ShowLog("Vehicle " + std::to_string(vehicle) + " has a negative price; not sold", true);
        return;
    }
    // Checks the balance and takes the coins in one call. On refusal the panel opens that the
    // Coins500NoCash reward later closes through OffNoCash.
    if (!Coins::TrySpend(dogVal)) {
        SetShown(notCash, true);
        return;
    }
    // Follows the successful spend, so ownership is never stored for an unpaid vehicle.
    PrefsManager::SetPlayerState(vehicle, 1);
    Success_purchase();
    SetShown(TestDriveButton, false);
    const std::string name = NameOf(vehicle);
    if (AnalyticsManager* analytics = AnalyticsManager::Instance) analytics->DriveEvent(name, "Coins");
    Logger::ShowLog(name + " :Coins", true);
}

// Sets the same widgets as ShowOwned(true) apart from the test drive button, which UnlockDog hides
// itself. The success panel closes on its own after kSuccessSeconds.
void PlayerSelection::Success_purchase() {
    SetShown(successPannel, true);
    Invoke(&PlayerSelection::Offsuccess, kSuccessSeconds);
    SetShown(lockSprite, false);
    SetShown(unlockPlayerButton, false);
    if (engine::Text* price = PriceText)
        if (engine::Transform* panel = price->transform()->parent()) panel->gameObject()->SetActive(false);
    SetShown(Play, true);
}

// Shows the vehicle as owned without calling SetPlayerState, so no ownership is saved.
// VehicleChoice holds the drive.
void PlayerSelection::TestDrive() {
    ShowOwned(true);
    PrefsManager::SetSelectedPlayerValue(selectedPlayerValue);
    VehicleChoice::SetTestDrive(selectedPlayerValue);
    const std::string name = NameOf(selectedPlayerValue);
    if (AnalyticsManager* analytics = AnalyticsManager::Instance) analytics->DriveEvent(name, "TestDrive");
    Logger::ShowLog(name + " :TestDrive", true);
}

void PlayerSelection::TestDrive(int vehicle) {
    if (vehicle < 0 || vehicle >= vehicleCount()) {
        Logger::ShowLog("Test drive for vehicle " + std::to_string(vehicle) + ", which the garage has not", true);
        return;
    }
    // The player browsed on while the video played: the drive is for the one asked for.
    if (vehicle != ActivePlayervalue) ShowPlayerNow(vehicle);
    // Reads selectedPlayerValue, which by now equals `vehicle`. It must follow ShowPlayerNow,
    // which would put the lock back on a vehicle the player does not own.
    TestDrive();
}

void PlayerSelection::GoToLevelSelect() {
    ShowAllModels(false);
    SelectDogPlay();
}

void PlayerSelection::SelectDogPlay() {
    ClickSound();
    SetShown(Garage, false);
    ShowAllModels(false);
    // The garage's buttons would stay usable under the level list.
    SetShown(dogSelectionCanvas, false);
    SetShown(levelSelectionCanvas, true);
}

void PlayerSelection::Ps_PlayEvent() {
    ClickSound();
    GoToLevelSelect();
}

void PlayerSelection::BackFromLevelScreen() {
    ClickSound();
    SetShown(levelSelectionCanvas, false);
    SetShown(Garage, true);
    SetShown(dogSelectionCanvas, true);
    // Leaving for the levels hid all the models, so the saved vehicle has to be shown again.
    ShowPlayerNow(PrefsManager::GetSelectedPlayerValue());
    SetShown(MainNextBack, true);
}

void PlayerSelection::BackToMainCanvas() {
    ClickSound();
    SetShown(dogSelectionCanvas, false);
    SetShown(levelSelectionCanvas, false);
    SetShown(Garage, false);
    ShowAllModels(false);
    SetShown(menuCanvas, true);
    Logger::ShowLog("Enable Here");
}

// True means the loader accepted the scene, and callers make their follow-up steps depend on it.
bool PlayerSelection::LoadScene(std::string_view scene) {
    SetShown(LOADING, true);
    engine::GameObject* loading = LOADING;
    auto* loader = loading ? loading->GetComponentInChildren<packages::SceneLoader>(true) : nullptr;
    if (!loader) {
        Logger::ShowLog("No scene loader under the loading screen", true);
        // Without a loader nothing would ever take the loading screen away, so it is closed again
        // and the player stays in the menu.
        SetShown(LOADING, false);
        return false;
    }
    return loader->LoadLevel(scene);
}

void PlayerSelection::SetLevelValue(int lValue) {
    // A second tap while the first load runs must not change the level being loaded.
    if (!LoadScene("GamePlay")) return;
    Logger::ShowLog("Called it");
    ClickSound();
    PrefsManager::SetCurrentLevel(lValue);
}

void PlayerSelection::LoadGamePlay() {
    if (LoadScene("GamePlay")) Logger::ShowLog("Called it");
}

void PlayerSelection::GotoChracter_Slection() {
    StartTask(OpenCharacterSelection());
}

engine::Routine PlayerSelection::OpenCharacterSelection() {
    ClickSound();
    // Requested early, so that an ad has the length of the loading and the delay to arrive before
    // ShowInter.
    LoadInter();
    bool started = false;
    // A pending request for gameplay is used up here and goes straight to free play, skipping the
    // character screen.
    if (PrefsManager::GetComeForGamePlay() == 1.f) {
        PrefsManager::SetComeForGamePlay(0);
        PrefsManager::SetGameMode("free");
        started = LoadScene("GamePlay");
    } else {
        // Stored before the scene changes, so that Awake reopens the garage when the menu comes
        // back.
        PrefsManager::SetMoveFromChracterSlection(1);
        started = LoadScene("TW_CharacterSelection");
    }
    // If no load began, the player is still in the garage and gets no interstitial.
    if (!started) co_return;
    auto wait = engine::Delay(kCharacterAdDelayMs);
    co_await wait;
    ShowInter("GotoCharacterSelection");
}

void PlayerSelection::ForTutorialPlay() {
    SetShown(levelSelectionCanvas, true);
    SetShown(menuCanvas, false);
    Logger::ShowLog("Enable Here");
    PrefsManager::SetGameMode("challange");
    PrefsManager::SetCurrentLevel(1);
    PrefsManager::SetLevelMode(0);
    // Comes last, with mode, level and level set already saved: the tutorial is level 1 of set 0.
    LoadGamePlay();
}

void PlayerSelection::OffNoCash() {
    SetShown(notCash, false);
}

void PlayerSelection::Offsuccess() {
    SetShown(successPannel, false);
}

void PlayerSelection::FakeLoadingOn() {
    SetShown(FakeLoading, true);
}

void PlayerSelection::ShowInter(std::string_view Placement) {
    InterstitialPattern::Show(*this, Placement);
}

void PlayerSelection::LoadInter() {
    InterstitialPattern::Load();
}

}  // namespace game
