#pragma once
#include "content/gameplay/GamePlayData.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"

namespace content {

// A parked garage vehicle under `root`: a box body with VehicleProperties, CarShadow and
// PlayerId; its children are the parked marker "ConeEffect" (drawn with `coneMaterial`),
// the exit point "TpsPosition" and the shadow plane "Shadow".
void BuildGarageVehicle(engine::GameObject& root, const GarageVehicleSpec& spec,
                        const GamePlayData& data, const engine::MaterialPtr& coneMaterial);

}  // namespace content
