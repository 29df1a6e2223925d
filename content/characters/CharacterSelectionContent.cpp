/*
 * Builds the character selection scene in code: a stage with a turntable of models and a camera on
 * a pivot, a canvas of cards and buttons, and the success, no-coins and loading panels. Prices and
 * unlock settings come from one data file, the characters from the gameplay data. The parts meet
 * in the selection manager, which is created first so that button callbacks can refer to it, and
 * whose fields are filled in as the widgets are made.
 */
#include "content/characters/CharacterSelectionContent.h"

#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "content/EmbeddedFiles.h"
#include "content/ads/AdsContent.h"
#include "content/gameplay/GamePlayData.h"
#include "content/gameplay/SoundContent.h"
#include "content/menus/MenuWidgets.h"
#include "content/menus/RewardStoreContent.h"
#include "engine/animation/Animator.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "game/cameras/TW_CamRotate.h"
#include "game/analytics/AnalyticsManager.h"
#include "game/analytics/ScreenEvents.h"
#include "game/menus/CharacterCard.h"
#include "game/menus/CharacterSelectionManager.h"
#include "game/menus/CoinBar.h"
#include "game/menus/Data.h"
#include "game/menus/IapPanel.h"
#include "game/progress/PlayerId.h"

namespace content {

namespace {

using engine::GameObject;
using game::CharacterSelectionManager;

constexpr const char* kCharactersFile = "characters/data/Characters.json";
constexpr float kTurntableDegreesPerSecond = 20;

// The initial values are what the scene uses for settings the data file leaves out, or when there
// is no file.
struct CharacterShop {
    std::map<std::string, int> prices;
    int videosToUnlock = game::CharacterCard::kDefaultTargetAd;
    double loaderMinimumSeconds = 3.5;
};

// No exception leaves this function, so the scene gets built whatever the file holds. The prices
// key is required, while the other two settings keep their defaults when absent. With no file or
// no prices the map stays empty, and the builder then gives each card the price 0.
CharacterShop LoadShop() {
    CharacterShop shop;
    try {
        const auto text = EmbeddedFile(kCharactersFile);
        if (!text) throw std::runtime_error("missing");
        const auto j = nlohmann::json::parse(*text);
        shop.prices = j.at("prices").get<std::map<std::string, int>>();
        shop.videosToUnlock = j.value("videosToUnlock", shop.videosToUnlock);
        shop.loaderMinimumSeconds = j.value("loaderMinimumSeconds", shop.loaderMinimumSeconds);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("character data: ") + kCharactersFile + ": " + e.what() +
                           "; every character free");
    }
    return shop;
}

// Turns a manager method and its arguments into a click callback. The lambda copies the reference
// and the arguments, since it outlives this call, and tests the reference at each click, so an
// empty one makes the click do nothing. Args is deduced from the method and from the arguments,
// and the two must agree exactly.
template <class... Args>
std::function<void()> OnScreen(const engine::Ref<CharacterSelectionManager>& screen,
                               void (CharacterSelectionManager::*op)(Args...), Args... args) {
    return [screen, op, args...] {
        if (CharacterSelectionManager* m = screen) (m->*op)(args...);
    };
}

}  // namespace

void BuildCharacterSelectionScene() {
    BuildAdsObject();
    BuildSoundManager();
    GameObject::Create("AnalyticsManager")->AddComponent<game::AnalyticsManager>();
    const CharacterShop shop = LoadShop();
    const auto gameplay = LoadGamePlayData();

    GameObject* managerObject = GameObject::Create("CharacterSelectionManager");
    auto* manager = managerObject->AddComponent<CharacterSelectionManager>();
    // The callbacks below copy this reference rather than the raw pointer, so they can test it
    // when clicked.
    const engine::Ref<CharacterSelectionManager> screen = manager;

    GameObject* stage = menu::Node("Stage", nullptr);
    manager->Firstpos = menu::Node("Firstpos", stage)->transform();
    GameObject* turntable = menu::Node("Turntable", stage);
    manager->All_Chracter_Parent = turntable->transform();
    // The camera's pivot follows the turntable round; drags spin it the other way.
    GameObject* pivot = menu::Node("CameraPivot", stage);
    GameObject* camera = menu::Node("Camera", pivot);
    // As a child of the pivot, 1.4 up and 3.5 back, the camera swings around the turntable when
    // the pivot turns.
    camera->transform()->SetLocalPosition({0, 1.4f, -3.5f});
    camera->AddComponent<engine::Camera>();
    auto* spin = stage->AddComponent<game::TW_CamRotate>();
    spin->camObj = pivot->transform();
    spin->target = turntable->transform();
    spin->speed = kTurntableDegreesPerSecond;

    GameObject* canvas = menu::Canvas("SelectionCanvas");
    canvas->AddComponent<game::ScreenEvents>()->ScreenName = game::ScenesName::CharacterSelection;
    menu::Label("Title", canvas, "Character selection");
    manager->coinText = menu::Label("Coins", canvas);
    // Follows coins the screen itself does not count (a coin video's).
    manager->coinText->gameObject()->AddComponent<game::CoinBar>();
    // Made before the no-cash panel, whose coin video button needs it.
    game::IapPanel* iap = PlaceIapPanel();
    GameObject* cards = menu::Node("Cards", canvas);
    // Without gameplay data the scene still gets its buttons and panels, just no models or cards.
    if (gameplay) {
        for (std::size_t i = 0; i < gameplay->characters.size(); ++i) {
            const CharacterSpec& spec = gameplay->characters[i];
            // Models and cards are appended in the same pass, so position i means the same
            // character in both lists. Skipping one of the two for some character would pair all
            // later cards with the wrong model.
            GameObject* model = menu::Node(spec.name, turntable, false);
            model->AddComponent<game::PlayerId>()->CarIdByName = spec.carId;
            model->AddComponent<engine::Animator>();
            manager->characterModels.push_back(model);

            // The cast is needed: OnScreen deduces the argument type twice, and a size_t would
            // clash with the method's int.
            const int index = static_cast<int>(i);
            engine::Button* button = menu::Button(
                "Card" + std::to_string(i), cards, spec.name,
                OnScreen(screen, &CharacterSelectionManager::SelectCharacter, index));
            auto* card = button->gameObject()->AddComponent<game::CharacterCard>();
            card->characterID = index;  // gameplay characters are indexed by id
            // Looked up by name, not position, so the order of the price list is free but the
            // names in both data files must match. A name without a price gets 0.
            const auto price = shop.prices.find(spec.name);
            if (price == shop.prices.end())
                engine::Log::Warning("character data: no price for " + spec.name + "; free");
            card->price = price == shop.prices.end() ? 0 : price->second;
            card->TargetAd = shop.videosToUnlock;
            card->lockImage = menu::Overlay("Lock", button->gameObject(), false);
            card->highlightBorder = menu::Overlay("Border", button->gameObject(), false);
            manager->characterCards.push_back(card);
        }
    }

    manager->Spesificationhud = menu::Node("Specification", canvas);
    manager->displayText = menu::Label("AdProgress", canvas, "0/2");
    manager->freeTryButton =
        menu::Button("WatchAd", canvas, "Watch videos", OnScreen(screen, &CharacterSelectionManager::buyWithAd));
    manager->buyButton =
        menu::Button("Buy", canvas, "Buy", OnScreen(screen, &CharacterSelectionManager::BuyCharacter));
    // The caption is the child named Text that menu::Button makes, so this lookup depends on that
    // name staying as it is.
    manager->buyButtonText = manager->buyButton->gameObject()->transform()->Find("Text")->gameObject()
                                 ->GetComponent<engine::Text>();
    // Select and Next run the same method, but only Select is handed to the manager.
    manager->selectButton =
        menu::Button("Select", canvas, "Select", OnScreen(screen, &CharacterSelectionManager::GotoMode));
    menu::Button("Back", canvas, "Back", OnScreen(screen, &CharacterSelectionManager::BackToMenu));
    menu::Button("Next", canvas, "Next", OnScreen(screen, &CharacterSelectionManager::GotoMode));

    manager->unloakeffect = menu::Node("UnlockEffect", canvas, false);
    GameObject* congrats =
        menu::Screen("Congratulations", canvas, game::ScenesName::Success_CharacterSelection);
    menu::Label("Message", congrats, "Character unlocked!");
    manager->CongratesPanel = congrats;
    GameObject* noCash = menu::Screen("NoCash", canvas, game::ScenesName::NoCash_CharacterSelection);
    menu::Label("Message", noCash, "Not enough coins");
    // Copied into the callback for the same reason as the manager's reference. OK hides the panel
    // and does not destroy it, so the manager's NoCaash field can show it again.
    const engine::Ref<GameObject> noCashPanel = noCash;
    menu::Button("Ok", noCash, "OK", [noCashPanel] {
        if (GameObject* p = noCashPanel) p->SetActive(false);
    });
    RewardVideoButton("Video500", noCash, "500 coins", *iap, game::Data::Coins500);
    manager->NoCaash = noCash;

    // A separate canvas keeps the loading screen independent of the selection canvas, so hiding
    // that one would not hide it.
    GameObject* loadingCanvas = menu::Canvas("LoadingCanvas");
    manager->LOADING = menu::LoadingScreen(loadingCanvas, shop.loaderMinimumSeconds);
}

}  // namespace content
