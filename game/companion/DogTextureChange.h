#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/render/Material.h"

namespace game {

// Dresses a material in the current companion species' texture whenever it is enabled.
class DogTextureChange : public engine::Behaviour {
public:
    // The species last applied.
    std::int32_t CuurentAnimal = 0;
    // One texture per species.
    std::vector<std::string> DogteTextures;
    engine::MaterialPtr DogMat;

    void OnEnable() override;
};

}  // namespace game
