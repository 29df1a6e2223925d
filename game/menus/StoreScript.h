#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

namespace game {

// The reward store: each slot pays its coins after its number of watched videos. The
// count of each slot is saved under "GetWatchVideo" and the slot's number; slots are
// numbered from 1, as their labels read.
class StoreScript : public engine::Behaviour {
public:
    static inline engine::Ref<StoreScript> instance;
    static constexpr const char* kCountKey = "GetWatchVideo";
    static constexpr int kStorePurpose = 6;

    std::vector<std::int32_t> numberOfvideo;
    std::vector<std::int32_t> reward;
    std::vector<engine::Ref<engine::Text>> watchvideoCount;
    std::vector<engine::Ref<engine::Text>> rewardText;

    void Awake() override;
    // The labels are filled each time the store opens.
    void OnEnable() override;

    // Asks for a video toward slot `no`.
    void ShowRewardedAd(int no);
    // The reward callback of the store's video, for the slot last asked for.
    void GiverewaredNow();
    // One more video for the slot last asked for.
    void WatchStatus();
    // One more video for slot `no`: at its target it pays and starts again. False for a
    // slot the store has not.
    bool WatchStatus(int no);
    // Adds coins with no video; deliberately bound to no button.
    void UpdateCashText(std::int32_t newCoins);

    // Slots that have both a target and a reward.
    int slotCount() const;
    static int SavedCount(int no);
    // A target of 0 or less would never be reached by counting up: it counts as 1.
    int Target(int no) const;

private:
    void ShowSlot(int no);

    int CurrentVideoNo = 0;
    int nextvideoNo = 0;
};

}  // namespace game
