/*
 * Builds the animal companion, its fetch items, its world copies and the HUD buttons that command
 * it. Species data is parsed once and cached, and the builders here share that copy, so a species'
 * position in the list serves as its id throughout: for models, mouth points, animator
 * controllers, avatars, voices, world copies and fetch item names. The button callbacks do not
 * hold the companion; they look it up through the level manager at each click, so the HUD can be
 * bound before the companion exists.
 */
#include "content/companion/CompanionContent.h"

#include <nlohmann/json.hpp>
#include <optional>

#include "content/EmbeddedFiles.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/Avatar.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/log/Log.h"
#include "engine/render/Material.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/companion/AnimalController.h"
#include "game/companion/BoredBehaviour.h"
#include "game/companion/DogId.h"
#include "game/companion/DogTextureChange.h"
#include "game/companion/chagetag.h"
#include "game/gameplay/DestroyAfter.h"
#include "game/gameplay/LevelManager.h"
#include "game/shared/EnumNames.h"
#include "packages/tps/ThirdPersonController.h"

namespace content {

namespace {

using engine::GameObject;
using nlohmann::json;

constexpr const char* kCompanionDataFile = "companion/data/Companion.json";
constexpr const char* kFetchItemPrefix = "FetchItem_";
constexpr float kCopyOfferRadius = 1.5f;

// One species as read from the data file. The item name ends both the fetch template's name and
// the mouth object's name, and copy is the world position of the adoptable copy.
struct SpeciesSpec {
    game::AnimalNames name = game::AnimalNames::German_Shepherd;
    std::string item;
    float voiceSeconds = 1;
    bool bird = false;
    engine::Vector3 copy;
};

// The initial values double as the fallback when the file is missing or unreadable. The speeds are
// then still set, but the species list is empty, so no models, copies or fetch items are made.
struct CompanionData {
    int startSpecies = 0;
    float followSpeed = 3, runSpeed = 6, playerWalkSpeed = 1, playerRunSpeed = 3;
    float timeUntilBored = 6;
    int boredVariations = 3;
    std::vector<SpeciesSpec> species;
};

// Tuning values are optional and keep the struct's defaults; the species list is required, and so
// are each entry's name, item and copy. One bad entry throws and rejects the whole file. Skipping
// it instead would shift the ids of all species after it.
CompanionData Parse(const json& j) {
    CompanionData data;
    data.startSpecies = j.value("startSpecies", 0);
    data.followSpeed = j.value("followSpeed", data.followSpeed);
    data.runSpeed = j.value("runSpeed", data.runSpeed);
    data.playerWalkSpeed = j.value("playerWalkSpeed", data.playerWalkSpeed);
    data.playerRunSpeed = j.value("playerRunSpeed", data.playerRunSpeed);
    if (const auto bored = j.find("boredIdle"); bored != j.end()) {
        data.timeUntilBored = bored->value("timeUntilBored", data.timeUntilBored);
        data.boredVariations = bored->value("variations", data.boredVariations);
    }
    for (const json& s : j.at("species")) {
        SpeciesSpec spec;
        const std::string name = s.at("name").get<std::string>();
        auto value = game::EnumFromName<game::AnimalNames>(name);
        if (!value) throw std::runtime_error("unknown species '" + name + "'");
        spec.name = *value;
        spec.item = s.at("item").get<std::string>();
        spec.voiceSeconds = s.value("voice", 1.f);
        spec.bird = s.value("bird", false);
        const json& at = s.at("copy");
        // The position is an array of x, y and z; a shorter one throws.
        spec.copy = {at.at(0).get<float>(), at.at(1).get<float>(), at.at(2).get<float>()};
        data.species.push_back(spec);
    }
    return data;
}

// The first call parses and later calls return the same object, so callers may keep the reference.
// A failure is cached as well: it is logged once and the defaults stay for the rest of the run.
const CompanionData& Data() {
    static const CompanionData data = [] {
        auto text = EmbeddedFile(kCompanionDataFile);
        if (!text) {
            engine::Log::Error(std::string("Companion data not built in: ") + kCompanionDataFile);
            return CompanionData{};
        }
        try {
            return Parse(json::parse(*text));
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("Companion data unreadable: ") + e.what());
            return CompanionData{};
        }
    }();
    return data;
}

// Each species gets its own controller with the same states and parameters, so code that drives
// one can drive them all. A Speed of 0.3 settles in Idle, 1 in Walk and 2 in Run. When Speed falls
// from 2 to 0, Run first gives way to Walk (0 is below 1.5) and Walk then to Idle (0 is below
// 0.5), as Run has no direct way to Idle. Exactly 0.5 or 1.5 meets neither test, so the current
// state holds.
std::shared_ptr<engine::AnimatorController> SpeciesController(const std::string& species) {
    auto controller = engine::AnimatorController::Create(species + "Controller");
    controller->AddFloat("Speed");
    controller->AddTrigger("Jump");
    auto& base = controller->baseLayer();
    base.AddState("Idle", 2, true);
    base.AddState("Walk", 1, true);
    base.AddState("Run", 0.6f, true);
    base.AddState("Jump", 0.8f);
    using Mode = engine::AnimatorConditionMode;
    base.AddTransition("Idle", "Walk").When(Mode::Greater, "Speed", 0.5f).Duration(0.15f);
    base.AddTransition("Walk", "Idle").When(Mode::Less, "Speed", 0.5f).Duration(0.15f);
    base.AddTransition("Walk", "Run").When(Mode::Greater, "Speed", 1.5f).Duration(0.15f);
    base.AddTransition("Run", "Walk").When(Mode::Less, "Speed", 1.5f).Duration(0.15f);
    base.AddTransition("Idle", "Run").When(Mode::Greater, "Speed", 1.5f).Duration(0.15f);
    base.AddAnyStateTransition("Jump").When(Mode::If, "Jump").Duration(0.1f);
    // Jump does not loop and ends in Idle after one full play. An animal still moving goes on from
    // there to Walk or Run by its Speed.
    base.AddTransition("Jump", "Idle").ExitTime(1).Duration(0.1f);
    return controller;
}

// Serves every fetch item: nothing in it depends on the species, so the templates differ in name
// only.
void BuildFetchItem(GameObject& root) {
    auto* body = root.AddComponent<engine::Rigidbody>();
    body->SetMass(0.3f);
    body->SetDrag(0.4f);
    body->SetAngularDrag(2);
    root.AddComponent<engine::SphereCollider>()->SetRadius(0.12f);
    root.AddComponent<game::DestroyAfter>();
}

// Searched afresh on each call, so a click reaches the companion the level holds at that moment. A
// missing level, companion object or controller all come back as null, which leaves callers a
// single test.
game::AnimalController* Companion() {
    game::LevelManager* level = game::LevelManager::Instance;
    GameObject* root = level ? level->AnimalParentObject.get() : nullptr;
    return root ? root->GetComponent<game::AnimalController>() : nullptr;
}

// A missing path or an object without a button logs a warning and drops the action, so one gap in
// the HUD leaves the other buttons working. Listeners add up: binding the same path twice would
// run both actions on a click.
void OnClick(GameObject& hud, const char* path, std::function<void()> action) {
    engine::Transform* t = hud.transform()->Find(path);
    engine::Button* button = t ? t->GetComponent<engine::Button>() : nullptr;
    if (!button) {
        engine::Log::Warning(std::string("No button at HUD/") + path);
        return;
    }
    button->onClick.AddListener(std::move(action));
}

}  // namespace

// Registration and the thrower both take their names from here, so they cannot disagree. Two
// species with the same item give the same name twice; the repeat is kept so that positions still
// match species ids.
std::vector<std::string> FetchItemTemplates() {
    std::vector<std::string> names;
    for (const SpeciesSpec& spec : Data().species) names.push_back(kFetchItemPrefix + spec.item);
    return names;
}

void RegisterCompanionTemplates(engine::Engine& engine) {
    // The check passes over names registered before, whether through a shared item or an earlier
    // call.
    for (const std::string& name : FetchItemTemplates())
        if (!engine.HasTemplate(name)) engine.RegisterTemplate(name, BuildFetchItem);
}

void BuildCompanion(GameObject& root) {
    const CompanionData& data = Data();
    auto* source = root.AddComponent<engine::AudioSource>();
    // Building the companion should make no sound by itself.
    source->playOnAwake = false;
    auto* animator = root.AddComponent<engine::Animator>();
    auto* companion = root.AddComponent<game::AnimalController>();
    companion->Main_Animator = animator;
    companion->CurrentAnimal = data.startSpecies;
    companion->followSpeed = data.followSpeed;
    companion->runSpeed = data.runSpeed;
    companion->playerWalkSpeed = data.playerWalkSpeed;
    companion->playerRunSpeed = data.playerRunSpeed;

    // The copies get a root of their own, since under the companion they would move along with it.
    GameObject* copies = GameObject::Create("AnimalCopies");
    game::Dogs& dogs = companion->AllDogs;
    for (std::size_t i = 0; i < data.species.size(); ++i) {
        const SpeciesSpec& spec = data.species[i];
        const std::string name = game::NameOf(spec.name);
        GameObject* model = GameObject::Create(name, root.transform());
        auto* id = model->AddComponent<game::DogId>();
        id->AnimalName = spec.name;
        id->MyID = static_cast<int>(i);
        id->IsBird = spec.bird;
        GameObject* mouth = GameObject::Create("Mouth_" + spec.item, model->transform());
        mouth->transform()->SetLocalPosition({0, 0.5f, 0.6f});
        mouth->SetActive(false);
        // Every model starts hidden, the starting species too; at this point only CurrentAnimal
        // tells which one is meant.
        model->SetActive(false);

        // Each of these lists, and All_Animal_Clones at the end of the pass, grows by exactly one
        // entry per species. That keeps entry i the same species in all of them, so a new list
        // must be filled for every species as well.
        dogs.All_Dogs.push_back(model);
        dogs.All_Mouthpoints.push_back(mouth->transform());
        dogs.All_AnimatorController.push_back(SpeciesController(name));
        auto avatar = engine::Avatar::Create(name + "Avatar");
        avatar->isHuman = false;
        dogs.All_DogsAwatar.push_back(avatar);
        dogs.All_AnimalsVoices.push_back(engine::AudioClip::Create(name + "Voice", spec.voiceSeconds));

        GameObject* copy = GameObject::Create(name + "_Copy", copies->transform());
        copy->transform()->SetPosition(spec.copy);
        GameObject* offer = GameObject::Create("SwitchTrigger", copy->transform());
        auto* zone = offer->AddComponent<engine::SphereCollider>();
        // A trigger lets the player walk into the zone instead of bumping against it. With radius
        // 1.5 and a centre 0.9 up, it reaches 1.2 sideways at the height of the copy's origin
        // (2.25 - 0.81 = 1.44, the square of 1.2).
        zone->SetIsTrigger(true);
        zone->SetRadius(kCopyOfferRadius);
        zone->SetCenter({0, 0.9f, 0});
        auto* tag = offer->AddComponent<game::chagetag>();
        tag->Tag = "AnimalSwitch";
        tag->UseForAnimal = true;
        // Despite its name this carries the species index, the same number as the model's MyID.
        tag->playerId = static_cast<int>(i);
        dogs.All_Animal_Clones.push_back(copy);
    }
}

// Uses the companion data as well, so the bored timing comes from that file, or is 6 and 3 without
// it. Only Throw drives a transition here; none of them tests Speed or BoredAnimation.
void AddCharacterAnimator(GameObject& character) {
    const CompanionData& data = Data();
    auto controller = engine::AnimatorController::Create("CharacterController");
    controller->AddFloat("Speed");
    controller->AddTrigger("Throw");
    controller->AddFloat("BoredAnimation");
    auto& base = controller->baseLayer();
    base.AddState("Idle", 3, true).AddBehaviour<game::BoredBehaviour>(data.timeUntilBored, data.boredVariations);
    base.AddState("Throw", 1.2f);
    using Mode = engine::AnimatorConditionMode;
    base.AddAnyStateTransition("Throw").When(Mode::If, "Throw").Duration(0.1f);
    // The throw plays through once before Idle returns, without needing another parameter to end
    // it.
    base.AddTransition("Throw", "Idle").ExitTime(1).Duration(0.2f);
    character.AddComponent<engine::Animator>()->SetRuntimeAnimatorController(controller);
}

void BindCompanionButtons(GameObject& hud) {
    // The fetch button wears the companion's species on its icon.
    if (engine::Transform* fetch = hud.transform()->Find("Panels/TpsControls/DogBtn")) {
        auto* icon = fetch->gameObject()->AddComponent<game::DogTextureChange>();
        icon->DogMat = engine::Material::Create("DogButtonIcon", "UI/Default");
        // Filled in species order, so a species id also picks its icon.
        for (const SpeciesSpec& spec : Data().species) icon->DogteTextures.push_back(std::string("Icon_") + game::NameOf(spec.name));
    }
    OnClick(hud, "Panels/TpsControls/DogBtn", [] {
        if (game::AnimalController* companion = Companion()) companion->ThrowBallNow();
    });
    OnClick(hud, "Buttons/AnimalSwitchBtn", [] {
        if (game::AnimalController* companion = Companion()) companion->SetAnimal();
    });
    // The jump button is made here, and must be made before the binding below looks it up by path.
    if (engine::Transform* onFoot = hud.transform()->Find("Panels/TpsControls")) {
        GameObject* jump = GameObject::Create("JumpButton", onFoot);
        jump->AddComponent<engine::RectTransform>();
        jump->AddComponent<engine::Image>();
        jump->AddComponent<engine::Button>();
    }
    OnClick(hud, "Panels/TpsControls/JumpButton", [] {
        // The walker is read at click time, so the button acts on whichever character the level
        // holds then.
        game::LevelManager* level = game::LevelManager::Instance;
        GameObject* walker = level ? level->TpsPlayer.get() : nullptr;
        auto* controller = walker ? walker->GetComponent<packages::ThirdPersonController>() : nullptr;
        // The companion is told only when the controller reports a jump, so a refused one does not
        // set it off.
        if (controller && controller->Jump())
            if (game::AnimalController* companion = Companion()) companion->CheckForJump();
    });
}

}  // namespace content
