#include "content/menus/GarageContent.h"

#include <string>

#include "content/gameplay/GamePlayData.h"
#include "content/menus/MenuData.h"
#include "content/menus/MenuWidgets.h"
#include "engine/log/Log.h"
#include "engine/ui/InputField.h"
#include "game/ad_mediation/Tw_AdsCall.h"
#include "game/analytics/ScreenEvents.h"
#include "game/menus/CoinBar.h"
#include "game/menus/Data.h"
#include "game/menus/PlayerSelection.h"
#include "game/menus/filled.h"
#include "game/progress/PlayerId.h"
#include "game/progress/Profile.h"
#include "game/progress/StaticVeriables.h"
#include "game/shared/EnumNames.h"

namespace content {

namespace {

using engine::GameObject;
using game::PlayerSelection;
using game::ScenesName;

constexpr int kTestDrivePurpose = 5;

// The test drive is the reward of a rewarded video; with no ad component nothing happens.
void WatchForTestDrive() {
    game::Data::AdType = kTestDrivePurpose;
    game::StaticVeriables::RewardNum = kTestDrivePurpose;
    if (game::Tw_AdsCall* ads = game::Tw_AdsCall::Find())
        ads->showRewardVideo([] {
            if (PlayerSelection* garage = PlayerSelection::instance) garage->TestDrive();
        });
}

}  // namespace

void BuildGarage(PlayerSelection& garage) {
    const MenuData& menuData = Menu();
    auto gameplay = LoadGamePlayData();

    GameObject* scenery = menu::Node("Garage", nullptr, false);
    GameObject* carPos = menu::Node("CarPos", scenery);
    garage.Garage = scenery;
    garage.CarPos = carPos->transform();
    GameObject* models = menu::Node("Vehicles", scenery);
    if (gameplay) {
        for (const GarageVehicleSpec& spec : gameplay->garage) {
            const std::string name = game::NameOf(spec.carId);
            GameObject* model = menu::Node(name, models, false);
            model->AddComponent<game::PlayerId>()->CarIdByName = spec.carId;
            garage.selectedDogArray.push_back(model);
            auto it = menuData.vehicles.find(name);
            if (it == menuData.vehicles.end()) {
                engine::Log::Warning("menu data: no price or statistics for " + name + "; free, no statistics");
                garage.Prices.push_back(0);
                garage.SpecificationValue.push_back({});
                continue;
            }
            garage.Prices.push_back(it->second.price);
            garage.SpecificationValue.push_back({it->second.stats});
        }
    }

    GameObject* canvas = menu::Canvas("GarageCanvas", false);
    canvas->AddComponent<game::ScreenEvents>()->ScreenName = ScenesName::CarSelection;
    garage.dogSelectionCanvas = canvas;
    auto call = [](void (PlayerSelection::*op)()) {
        return [op] {
            if (PlayerSelection* g = PlayerSelection::instance) (g->*op)();
        };
    };
    GameObject* browse = menu::Node("Browse", canvas);
    garage.MainNextBack = browse;
    garage.nextBtn = menu::Button("Next", browse, "Next", call(&PlayerSelection::OnNextPressed))->gameObject();
    garage.backBtn = menu::Button("Back", browse, "Back", call(&PlayerSelection::OnBackPressed))->gameObject();
    garage.lockSprite = menu::Overlay("Lock", canvas);
    GameObject* pricePanel = menu::Node("PricePanel", canvas);
    garage.PriceText = menu::Label("Price", pricePanel);
    garage.unlockPlayerButton =
        menu::Button("Buy", canvas, "Buy", call(&PlayerSelection::UnlockSelectedDog))->gameObject();
    garage.TestDriveButton = menu::Button("TestDrive", canvas, "Test drive", WatchForTestDrive)->gameObject();
    garage.Play = menu::Button("Play", canvas, "Play", call(&PlayerSelection::Ps_PlayEvent))->gameObject();
    menu::Button("Characters", canvas, "Characters", call(&PlayerSelection::GotoChracter_Slection));
    menu::Button("Home", canvas, "Home", call(&PlayerSelection::BackToMainCanvas));
    menu::Node("Coins", canvas)->AddComponent<engine::Text>();
    canvas->transform()->Find("Coins")->gameObject()->AddComponent<game::CoinBar>();

    GameObject* stats = menu::Node("Stats", canvas);
    for (const std::string& statName : menuData.statNames) {
        GameObject* bar = menu::Node(statName, stats);
        auto* fill = menu::Node("Fill", bar)->AddComponent<engine::Image>();
        fill->type = engine::ImageType::Filled;
        fill->fillMethod = engine::FillMethod::Horizontal;
        fill->SetFillAmount(0);
        bar->AddComponent<game::filled>();
        garage.sp_bar.push_back(bar);
    }

    GameObject* noCash = menu::Screen("NotCash", canvas, ScenesName::NoCash_InSelection);
    menu::Label("Message", noCash, "Not enough coins");
    menu::Button("Ok", noCash, "OK", call(&PlayerSelection::OffNoCash));
    garage.notCash = noCash;
    GameObject* success = menu::Screen("Success", canvas, ScenesName::SuccessPanel_InSelection);
    menu::Label("Message", success, "Unlocked!");
    garage.successPannel = success;

    // Over whatever screen is up: the daily rewards open it on the main menu.
    GameObject* profile = menu::Screen("Profile", menu::Canvas("ProfileCanvas"), ScenesName::Profile);
    auto* name = menu::Node("Name", profile)->AddComponent<engine::InputField>();
    auto* player = profile->AddComponent<game::Profile>();
    player->nameInputField = name;
    menu::Button("Save", profile, "Save", [p = engine::Ref<game::Profile>(player)] {
        if (game::Profile* pr = p) pr->SaveName();
    });
    garage.Profile = profile;
}

}  // namespace content
