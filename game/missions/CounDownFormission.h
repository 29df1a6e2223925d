#pragma once
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

namespace game {

// The periodic advertisement panel's countdown: closes the panel and shows an interstitial.
class CounDownFormission : public engine::Behaviour {
public:
    engine::Ref<engine::Text> countdountext;

    void OnEnable() override;
    void Update() override;
    void ShowInter(std::string_view Placement);
    void LoadInter();

    float remaining() const { return currentime; }

private:
    float currentime = 0;
    float startingtime = 7;
};

}  // namespace game
