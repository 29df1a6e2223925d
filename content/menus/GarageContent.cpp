/*
 * Builds the vehicle selection screen and wires it to PlayerSelection. BuildGarage creates the
 * display scenery, one model for each garage vehicle, the canvas with its buttons, statistics bars
 * and pop-up screens, and the profile screen, storing what PlayerSelection works with in its
 * fields. BuildGarageCamera adds the orbit camera and its controls. The buttons hold no reference
 * to the garage passed in: they look up PlayerSelection::instance when pressed.
 */
#include "content/menus/GarageContent.h"

#include <string>

#include "content/gameplay/GamePlayData.h"
#include "content/menus/MenuData.h"
#include "content/menus/MenuWidgets.h"
#include "content/menus/RewardStoreContent.h"
#include "engine/log/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/cameras/CameraRotate.h"
#include "packages/helicopter/HoldButton.h"
#include "packages/touchinput/TouchInput.h"
#include "engine/ui/InputField.h"
#include "game/analytics/ScreenEvents.h"
#include "game/menus/CoinBar.h"
#include "game/menus/Data.h"
#include "game/menus/PlayerSelection.h"
#include "game/menus/filled.h"
#include "game/progress/PlayerId.h"
#include "game/progress/Profile.h"
#include "game/shared/EnumNames.h"

namespace content {

namespace {

using engine::GameObject;
using game::PlayerSelection;
using game::ScenesName;

// The orbit camera round the vehicle on display, the drag area that turns it and the
// buttons of its preset views.
game::CameraRotate* BuildGarageCamera(GameObject& scenery, GameObject& carPos, GameObject& canvas) {
    GameObject* cameraObject = menu::Node("GarageCamera", &scenery);
    // Starts 1.5 above and 5 behind the display position, tilted by 10 degrees.
    cameraObject->transform()->SetPositionAndRotation(carPos.transform()->position() + engine::Vector3{0, 1.5f, -5},
                                                      engine::Quaternion::Euler(10, 0, 0));
    cameraObject->AddComponent<packages::TouchInput>();
    auto* orbit = cameraObject->AddComponent<game::CameraRotate>();
    orbit->CameraObject = cameraObject->AddComponent<engine::Camera>();
    orbit->targetObject = carPos.transform();
    orbit->_Canvas = canvas.AddComponent<engine::CanvasGroup>();
    // The listeners below outlive this function, so each captures a copy of this reference and
    // tests it before use.
    const engine::Ref<game::CameraRotate> camera = orbit;

    GameObject* dragArea = menu::Node("DragArea", &canvas);
    dragArea->AddComponent<engine::Image>();
    // Pressing the area starts the drag and releasing it ends it, so the orbit turns only for
    // touches that began here and not on a button.
    auto* area = dragArea->AddComponent<packages::HoldButton>();
    area->onPressed.AddListener([camera] {
        if (game::CameraRotate* c = camera) c->Drage(true);
    });
    area->onReleased.AddListener([camera] {
        if (game::CameraRotate* c = camera) c->Drage(false);
    });

    GameObject* views = menu::Node("Views", &canvas);
    // Makes a listener from a CameraRotate method. Both the reference and the method pointer are
    // captured by value, since the listener is called long after `view` is gone.
    auto view = [camera](void (game::CameraRotate::*op)()) {
        return [camera, op] {
            if (game::CameraRotate* c = camera) (c->*op)();
        };
    };
    // Written out because it makes two calls, while `view` wraps a single one.
    menu::Button("Car", views, "Car", [camera] {
        if (game::CameraRotate* c = camera) {
            c->SetCarMianPos();
            c->ChangeCameraViewForCar();
        }
    });
    menu::Button("Driver", views, "Driver", view(&game::CameraRotate::SetChracterPos));
    menu::Button("Plate", views, "Plate", view(&game::CameraRotate::SetPlatePaintPos));
    menu::Button("Body", views, "Body", view(&game::CameraRotate::SetBodyPaintPos));
    menu::Button("Rim", views, "Rims", view(&game::CameraRotate::SetRimPos));
    return orbit;
}

}  // namespace

void BuildGarage(PlayerSelection& garage, game::IapPanel& iap) {
    const MenuData& menuData = Menu();
    auto gameplay = LoadGamePlayData();

    GameObject* scenery = menu::Node("Garage", nullptr, false);
    GameObject* carPos = menu::Node("CarPos", scenery);
    garage.Garage = scenery;
    garage.CarPos = carPos->transform();
    GameObject* models = menu::Node("Vehicles", scenery);
    // Without gameplay data the screen is still built, only with no vehicles in it.
    if (gameplay) {
        for (const GarageVehicleSpec& spec : gameplay->garage) {
            const std::string name = game::NameOf(spec.carId);
            GameObject* model = menu::Node(name, models, false);
            model->AddComponent<game::PlayerId>()->CarIdByName = spec.carId;
            // selectedDogArray, Prices and SpecificationValue are parallel: entry i of each
            // belongs to garage vehicle i. Every path through this loop has to add one entry to
            // all three.
            garage.selectedDogArray.push_back(model);
            auto it = menuData.vehicles.find(name);
            if (it == menuData.vehicles.end()) {
                engine::Log::Warning("menu data: no price or statistics for " + name + "; free, no statistics");
                // Placeholders keep the lists in step. Skipping them would give each later vehicle
                // the price and statistics of the one after it.
                garage.Prices.push_back(0);
                garage.SpecificationValue.push_back({});
                continue;
            }
            garage.Prices.push_back(it->second.price);
            // The inner braces wrap the vehicle's statistics into one entry, so a vehicle adds a
            // single element however many statistics it has.
            garage.SpecificationValue.push_back({it->second.stats});
        }
    }

    GameObject* canvas = menu::Canvas("GarageCanvas", false);
    canvas->AddComponent<game::ScreenEvents>()->ScreenName = ScenesName::CarSelection;
    // The canvas has to exist by now, as the camera puts its CanvasGroup, drag area and view
    // buttons on it.
    garage.GarageCamera = BuildGarageCamera(*scenery, *carPos, *canvas);
    garage.dogSelectionCanvas = canvas;
    // Makes a listener from a PlayerSelection method. The instance is looked up at each press, and
    // a press without one does nothing.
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
    // Goes through a reward video instead of a direct call: the purpose, TestDrive here, tells
    // what the video is watched for.
    garage.TestDriveButton =
        RewardVideoButton("TestDrive", canvas, "Test drive", iap, game::Data::TestDrive)->gameObject();
    garage.Play = menu::Button("Play", canvas, "Play", call(&PlayerSelection::Ps_PlayEvent))->gameObject();
    menu::Button("Characters", canvas, "Characters", call(&PlayerSelection::GotoChracter_Slection));
    // Showcase input is switched on even when there is no PlayerSelection to go back from.
    menu::Button("Home", canvas, "Home", [] {
        if (PlayerSelection* g = PlayerSelection::instance) g->BackToMainCanvas();
        ShowcaseInput(true);
    });
    menu::Node("Coins", canvas)->AddComponent<engine::Text>();
    canvas->transform()->Find("Coins")->gameObject()->AddComponent<game::CoinBar>();

    GameObject* stats = menu::Node("Stats", canvas);
    // Bars are added in the order of statNames, so a bar's place in sp_bar is the place of its
    // name in the menu data.
    for (const std::string& statName : menuData.statNames) {
        GameObject* bar = menu::Node(statName, stats);
        auto* fill = menu::Node("Fill", bar)->AddComponent<engine::Image>();
        // The fill amount shows only on a Filled image. It starts at 0, so a bar is empty until a
        // vehicle's value is set.
        fill->type = engine::ImageType::Filled;
        fill->fillMethod = engine::FillMethod::Horizontal;
        fill->SetFillAmount(0);
        bar->AddComponent<game::filled>();
        garage.sp_bar.push_back(bar);
    }

    // Offers two ways on: OK calls OffNoCash, while the video button asks for the Coins500NoCash
    // reward.
    GameObject* noCash = menu::Screen("NotCash", canvas, ScenesName::NoCash_InSelection);
    menu::Label("Message", noCash, "Not enough coins");
    menu::Button("Ok", noCash, "OK", call(&PlayerSelection::OffNoCash));
    RewardVideoButton("Video500", noCash, "500 coins", iap, game::Data::Coins500NoCash);
    garage.notCash = noCash;
    GameObject* success = menu::Screen("Success", canvas, ScenesName::SuccessPanel_InSelection);
    menu::Label("Message", success, "Unlocked!");
    garage.successPannel = success;

    // Over whatever screen is up: the daily rewards open it on the main menu.
    GameObject* profile = menu::Screen("Profile", menu::Canvas("ProfileCanvas"), ScenesName::Profile);
    auto* name = menu::Node("Name", profile)->AddComponent<engine::InputField>();
    auto* player = profile->AddComponent<game::Profile>();
    // Profile gets its input field before the Save button can call SaveName.
    player->nameInputField = name;
    // Holds the Profile component itself, as this screen does not go through PlayerSelection, and
    // checks it at each press.
    menu::Button("Save", profile, "Save", [p = engine::Ref<game::Profile>(player)] {
        if (game::Profile* pr = p) pr->SaveName();
    });
    garage.Profile = profile;
}

}  // namespace content
