#pragma once
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "content/GameProbe.h"
#include "game/menus/Data.h"

namespace content {

// Watches the economy for the timeline between frames: characters and garage vehicles
// bought with coins or unlocked another way, test drives, and the rewards the video
// rewards paid, by purpose.
class EconomyNotes {
public:
    void Observe();
    std::vector<GameProbe::GameNote> Take();

private:
    struct Item {
        std::string name;
        std::string key;
        int lockedValue = 0;  // what the entry reads while locked
        bool owned = false;
    };
    void Prepare();
    // `reported`: paid by the keeper, which reports it under its placement.
    void Paid(int purpose, bool reported);

    bool prepared_ = false;
    std::vector<Item> items_;
    std::optional<long long> coins_;
    int testDrive_ = -1;
    int videosPaid_ = 0;
    std::array<int, game::Data::kPurposeCount> paid_{};
    std::vector<GameProbe::GameNote> notes_;
};

}  // namespace content
