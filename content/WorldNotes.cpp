/*
 * Turns world state into timeline notes by comparing each frame with the one before. Observe reads
 * the skybox, lightning, companion and walker in turn, queues a note when a remembered value
 * changes and stores the new value; Take hands the queue over and leaves it empty. Observe has to
 * run every frame, because the teleport test measures the distance moved between two calls.
 */
#include "content/WorldNotes.h"

#include <limits>

#include "engine/core/GameObject.h"
#include "engine/render/RenderSettings.h"
#include "game/companion/AnimalController.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/LevelManager.h"
#include "game/shared/EnumNames.h"

namespace content {

namespace {

// The teleport point nearest to `at`, or where it is when there is none.
std::string PlaceName(const engine::Vector3& at) {
    engine::GameObject* root = engine::GameObject::Find("TeleportPoints");
    std::string best;
    float bestDistance = std::numeric_limits<float>::max();
    if (root)
        for (int i = 0; i < root->transform()->childCount(); ++i) {
            engine::Transform* point = root->transform()->GetChild(i);
            const float d = engine::Vector3::Distance(point->position(), at);
            if (d < bestDistance) {
                bestDistance = d;
                best = point->gameObject()->name();
            }
        }
    // A point's name is used only within 1 m of it. At 3 m from the nearest one, or with no
    // TeleportPoints object, the coordinates are returned instead.
    if (!best.empty() && bestDistance < 1) return best;
    char text[64];
    std::snprintf(text, sizeof text, "(%.1f, %.1f, %.1f)", at.x, at.y, at.z);
    return text;
}

}  // namespace

void WorldNotes::Observe() {
    const engine::MaterialPtr sky = engine::RenderSettings::skybox();
    std::optional<std::string> skybox = sky ? std::optional<std::string>(sky->name) : std::nullopt;
    if (skybox != skybox_) {
        // Both names must be known, so the first skybox seen, or one set after a spell without
        // any, is stored without a note.
        if (skybox && skybox_) notes_.push_back({"weather", "weather skybox " + *skybox_ + " -> " + *skybox});
        skybox_ = skybox;
    }

    game::LevelManager* level = game::LevelManager::Instance;
    const bool flashing = level && level->RainSkybox && level->RainSkybox->GetFloat("_Exposure") >= level->targetExposure;
    // Noted on the rise only: exposure staying at or above the target for several frames is one
    // flash.
    if (flashing && !flashing_) notes_.push_back({"weather", "lightning"});
    flashing_ = flashing;

    game::AnimalController* companion = game::AnimalController::Instance;
    std::optional<int> species = companion ? std::optional<int>(companion->ownedAnimal()) : std::nullopt;
    if (species != species_) {
        if (species && species_)
            notes_.push_back({"companion", std::string("companion ") +
                                               game::NameOf(static_cast<game::AnimalNames>(*species_)) + " -> " +
                                               game::NameOf(static_cast<game::AnimalNames>(*species))});
        species_ = species;
    }
    const bool fetching = companion && companion->isFetchingBall;
    if (fetching != fetching_) notes_.push_back({"fetch", fetching ? "fetch started" : "fetch ended"});
    fetching_ = fetching;

    game::GameManager* manager = game::GameManager::Instance;
    engine::GameObject* walker = level ? level->TpsPlayer.get() : nullptr;
    // Forgetting the position keeps a drive from counting as a teleport when the player gets out
    // far away. This returns early, so checks that must always run belong above it.
    if (!manager || manager->TpsStatus != game::PlayerStatus::ThirdPerson || !walker || !walker->activeInHierarchy()) {
        walker_.reset();
        return;
    }
    const engine::Vector3 at = walker->transform()->position();
    if (walker_ && engine::Vector3::Distance(*walker_, at) > kTeleportMetres)
        notes_.push_back({"teleport", "teleport to " + PlaceName(at)});
    walker_ = at;
}

std::vector<GameProbe::GameNote> WorldNotes::Take() {
    std::vector<GameProbe::GameNote> out;
    out.swap(notes_);
    return out;
}

}  // namespace content
