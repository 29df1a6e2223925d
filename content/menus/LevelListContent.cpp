/*
 * Builds the level-selection canvas, which starts inactive: an active mode screen plus one hidden
 * panel of level buttons for each set. The panels and buttons are recorded on a LevelSelection
 * component in set order, and the garage receives the canvas. Click handlers hold a Ref or look up
 * PlayerSelection at click time, so a click after those objects are gone does nothing.
 */
#include "content/menus/LevelListContent.h"

#include <string>

#include "content/levels/LevelData.h"
#include "content/menus/MenuWidgets.h"
#include "game/menus/LockingManager.h"
#include "game/menus/PlayerSelection.h"
#include "game/missions/LevelSelection.h"

namespace content {

namespace {

using engine::GameObject;

constexpr const char* kSetNames[] = {"City", "Snow", "Desert"};

}  // namespace

GameObject* BuildLevelList(game::PlayerSelection& garage, GameObject* loading) {
    GameObject* canvas = menu::Canvas("LevelSelectionCanvas", false);
    auto* selection = canvas->AddComponent<game::LevelSelection>();
    garage.levelSelectionCanvas = canvas;
    selection->loading = loading;
    const engine::Ref<game::LevelSelection> list = selection;

    GameObject* modes = menu::Screen("Modes", canvas, game::ScenesName::ModeSelection, true);
    selection->Modes = modes;
    menu::Button("Free", modes, "Free mode", [list] {
        if (game::LevelSelection* l = list) l->FreeMode();
    });
    // Mode 0 starts with its lock hidden, modes 1 and 2 with it showing. The same mode number
    // indexes kSetNames, the Levels panels and the level data, so the three must keep one order.
    for (int mode = 0; mode < 3; ++mode) {
        engine::Button* button = menu::Button(kSetNames[mode], modes, kSetNames[mode], [list, mode] {
            if (game::LevelSelection* l = list) l->ChallangeMode(mode);
        });
        // The label is the first child, so the lock goes first.
        GameObject* lock = menu::Overlay("Lock", button->gameObject(), mode != 0);
        lock->transform()->SetSiblingIndex(0);
        if (mode == 1) selection->snowmode = button->gameObject();
        if (mode == 2) selection->Desertmode = button->gameObject();
    }

    const auto& levels = Levels();
    for (int mode = 0; mode < 3; ++mode) {
        GameObject* panel = menu::Node(std::string("Levels_") + kSetNames[mode], canvas, false);
        selection->Levels.push_back(panel);
        // Without level data each set still gets its panel, holding only Back, so panel indexes
        // stay 0 to 2.
        const int count = levels ? levels->Count(mode) : 0;
        for (int n = 1; n <= count; ++n) {
            engine::Button* button =
                menu::Button("Level_" + std::to_string(n), panel, std::to_string(n), [n] {
                    if (game::PlayerSelection* g = game::PlayerSelection::instance) g->SetLevelValue(n);
                });
            menu::Overlay("Lock", button->gameObject());
            button->gameObject()->AddComponent<game::LockingManager>()->ID = n;
            // One flat list runs through the sets: after 10 city levels, the first snow button is
            // at index 10 although its ID is 1.
            selection->LevelContent.push_back(button->gameObject());
        }
        menu::Button("Back", panel, "Back", [list] {
            if (game::LevelSelection* l = list) l->OnEnable();
        });
    }
    menu::Button("Back", canvas, "Back", [] {
        if (game::PlayerSelection* g = game::PlayerSelection::instance) g->BackFromLevelScreen();
    });
    return canvas;
}

}  // namespace content
