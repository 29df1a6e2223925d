#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "game/menus/Specification.h"

namespace game {

class CameraRotate;

// The garage of the menu scene and the way on from it: browse the vehicles, buy one with
// coins, test-drive a locked one, then on to the level list and the gameplay scene, or to
// the character selection. Its names speak of players, dogs and jeeps: all of them are the
// garage vehicles.
class PlayerSelection : public engine::Behaviour {
public:
    static engine::Ref<PlayerSelection> instance;

    static constexpr int kStartDelayMs = 100;
    static constexpr double kSuccessSeconds = 3;
    static constexpr int kCharacterAdDelayMs = 3000;

    std::vector<Specification> SpecificationValue;
    std::vector<engine::Ref<engine::GameObject>> sp_bar;
    std::vector<std::int32_t> Prices;

private:
    int selectedPlayerValue = 0;

public:
    std::vector<engine::Ref<engine::GameObject>> selectedDogArray;
    engine::Ref<engine::GameObject> nextBtn;
    engine::Ref<engine::GameObject> backBtn;
    engine::Ref<engine::GameObject> dogSelectionCanvas;
    engine::Ref<engine::GameObject> menuCanvas;
    engine::Ref<engine::GameObject> levelSelectionCanvas;
    engine::Ref<engine::GameObject> lockSprite;
    engine::Ref<engine::GameObject> LOADING;
    engine::Ref<engine::GameObject> Play;
    engine::Ref<engine::GameObject> notCash;
    engine::Ref<engine::GameObject> successPannel;
    engine::Ref<engine::GameObject> unlockPlayerButton;
    engine::Ref<engine::GameObject> TestDriveButton;
    engine::Ref<engine::GameObject> MainNextBack;
    engine::Ref<engine::Text> PriceText;

private:
    int ActivePlayervalue = 1;

public:
    engine::Ref<CameraRotate> GarageCamera;
    engine::Ref<engine::Transform> CarPos;
    engine::Ref<engine::GameObject> Garage;
    engine::Ref<engine::GameObject> FakeLoading;
    // The name panel the daily rewards open while no name is saved.
    engine::Ref<engine::GameObject> Profile;

private:
    engine::Ref<engine::GameObject> CurrentPlayer;

public:
    void Awake() override;
    void Start() override;

    void OnNextPressed();
    void OnBackPressed();
    void ShowPlayerNow(int val);
    void SetstartPont();
    void TestDrive();
    // The test drive of `vehicle`, the one on display when its video was asked for.
    void TestDrive(int vehicle);
    void GotoChracter_Slection();
    void Ps_PlayEvent();
    void GoToLevelSelect();
    void SelectDogPlay();
    void RedirectToDogSelection();
    void BackToMainCanvas();
    void BackFromLevelScreen();
    void SetLevelValue(int lValue);
    void LoadGamePlay();
    void UnlockSelectedDog();
    void UnlockDog(int dogVal);
    void OffNoCash();
    void Offsuccess();
    void Success_purchase();
    void ShowInter(std::string_view Placement);
    void LoadInter();
    void ForTutorialPlay();
    void FakeLoadingOn();

    int shown() const { return ActivePlayervalue; }
    int vehicleCount() const { return static_cast<int>(selectedDogArray.size()); }
    // The price of vehicle `index`; 0 (with a warning) where the list has none.
    int PriceOf(int index) const;

private:
    engine::Routine StartDisplay();
    engine::Routine OpenCharacterSelection();
    void ClickSound();
    void ShowAllModels(bool shown);
    void ShowBrowseButtons(int val);
    void CameraToMainPose();
    // Shows the owned state (play) or the locked state (lock, price, buy, test drive).
    void ShowOwned(bool owned);
    bool LoadScene(std::string_view scene);
    // A name for logs and analytics: the model's vehicle identity.
    std::string NameOf(int index) const;
};

}  // namespace game
