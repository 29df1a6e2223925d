/*
 * Writes playerId and the parent object into the level manager or the companion for as long as the
 * player stays in contact, not once on entry, so a stay refreshes an offer something else
 * overwrote. Leaving undoes only the companion's species; its ClonePlayer and the level manager's
 * values stay as last written.
 */
#include "game/companion/chagetag.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/companion/AnimalController.h"
#include "game/gameplay/LevelManager.h"

namespace game {

namespace {

engine::GameObject* ParentObject(engine::Component& self) {
    engine::Transform* parent = self.transform()->parent();
    return parent ? parent->gameObject() : nullptr;
}

// Looked up afresh on each call. A missing level manager, animal root or controller gives null,
// which both callers test before they write.
AnimalController* Companion() {
    LevelManager* level = LevelManager::Instance;
    engine::GameObject* root = level ? level->AnimalParentObject.get() : nullptr;
    return root ? root->GetComponent<AnimalController>() : nullptr;
}

}  // namespace

void chagetag::OnEnable() { gameObject()->SetTag(Tag); }

void chagetag::OnTriggerStay(engine::Collider* other) {
    if (!other || !other->gameObject()->CompareTag("Player")) return;
    if (IsUseForTPS) {
        if (LevelManager* level = LevelManager::Instance) {
            level->CurrentChracterNum = playerId;
            level->CurrentcloneChracter = ParentObject(*this);
        }
    }
    if (UseForAnimal) {
        if (AnimalController* companion = Companion()) {
            companion->CurrentAnimal = playerId;
            companion->ClonePlayer = ParentObject(*this);
        }
    }
}

void chagetag::OnTriggerExit(engine::Collider* /*other*/) {
    if (!UseForAnimal) return;
    // Back to the companion's own species, so the switch button only takes a copy the
    // player stands at.
    if (AnimalController* companion = Companion()) companion->CurrentAnimal = companion->ownedAnimal();
}

}  // namespace game
