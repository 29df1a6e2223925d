#pragma once
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/gameplay/GameManager.h"

namespace content {

inline constexpr const char* kBlastCarTemplate = "BlastCar";

// What every player-drivable car carries beside its controller: the body model under the
// chassis (hidden with the body when the car is wrecked), the fire effect "FireEffect"
// (off), brake lights with a material of their own and their emission controller, an
// armour health for the HUD's health slider, and the damage component, off until driven.
// Call after VehicleProperties is on the car.
void DressPlayerCar(engine::GameObject& car);

// The car wreck that takes a blown-up car's place.
void RegisterWreckTemplate(engine::Engine& engine);

// The HUD and world pieces of the vehicle accessories: the drift HUD on the car panel, with
// drift scoring and its slide detector on the city car; the horn button; the health slider
// under the damage bar; the wreck template on the hub; a crash track with a wall in the
// open south-east ("CrashTrack"); the ground tagged "DriftOK"; a wind farm whose fans spin and carry upright signs; and
// the helicopter's searchlight on its pad.
void PlaceVehicleAccessories(game::GameManager& manager, engine::GameObject& hud);

}  // namespace content
