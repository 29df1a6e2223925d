#pragma once
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace content {

// The twelve companion species, their fetch items and their adoptable world copies, from
// companion/data/Companion.json.

// The fetch item template of each species, in species order.
std::vector<std::string> FetchItemTemplates();
void RegisterCompanionTemplates(engine::Engine& engine);

// The companion under `root`: its AnimalController, the shared animator and sound source,
// one model per species (with its DogId and the mouth item, hidden) and the per-species
// controllers, avatars and voices; and, under "AnimalCopies", every species' world copy with
// the switch trigger that offers it.
void BuildCompanion(engine::GameObject& root);

// The walking character's animator: the "Throw" trigger and the idle with its bored
// variations.
void AddCharacterAnimator(engine::GameObject& character);

// The walking HUD's fetch, jump and animal-switch buttons call the companion.
void BindCompanionButtons(engine::GameObject& hud);

}  // namespace content
