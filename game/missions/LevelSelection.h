#pragma once
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Text.h"

namespace game {

// The level list of the menu: free mode straight into the open world, or one of the three
// level sets and its panel of level buttons. The desert set (2) opens after 10 levels of
// set 0, the snow set (1) after 20.
class LevelSelection : public engine::Behaviour {
public:
    static constexpr int kDesertAfter = 10;
    static constexpr int kSnowAfter = 20;
    static constexpr int kOpenWorldAdDelayMs = 3000;

    // The level-button panel of each level set, indexed by level mode.
    std::vector<engine::Ref<engine::GameObject>> Levels;
    std::vector<engine::Ref<engine::GameObject>> LevelContent;
    engine::Ref<engine::GameObject> Modes;
    engine::Ref<engine::GameObject> errorOnMode;
    // Mode buttons; the first child of each is its lock overlay.
    engine::Ref<engine::GameObject> Desertmode;
    engine::Ref<engine::GameObject> snowmode;
    engine::Ref<engine::GameObject> loading;
    engine::Ref<engine::Text> alertobject;

    void OnEnable() override;

    void FreeMode();
    void ChallangeMode(int modselect);
    void ModeSelected(int modselect);
    void UnlockModes();
    void LoadGameNow();
    void ShowInter(std::string_view Placement);
    void LoadInter();

    // Whether level set `mode` can be chosen now.
    static bool ModeOpen(int mode);

private:
    engine::Routine LoadOpenWorld();
    void ClickSound();
    void HideLevelPanels();
};

}  // namespace game
