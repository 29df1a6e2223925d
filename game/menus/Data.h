#pragma once
#include <array>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace game {

class MoneyCounterAdd;
class UiManagerObject;
class PlayerSelection;
class StoreScript;
class GameManager;

// Carries out the reward of a rewarded video when its callback arrives; one for the whole
// run, kept across scene loads.
//
// What a video pays is fixed when the video is asked for (`Capture`): the purpose, and the
// screen, vehicle or store slot it pays to. A reward whose screen has gone by the time the
// video pays is dropped, and only rewards that ran are reported.
class Data : public engine::Behaviour {
public:
    // Purposes this dispatcher pays (the others give nothing and report nothing).
    enum Purpose : int {
        Coins500 = 0,
        Coins1500 = 2,
        DoubleLevelReward = 3,
        FullTank = 4,
        TestDrive = 5,
        StoreSlot = 6,
        TestCharacter = 7,
        Character = 9,
        Nitro = 10,
        DoubleDailyReward = 14,
        VideoCar = 15,
        Coins500NoCash = 16,
        Coins2000 = 17,
        // Asked for by the sit-in interstitial button: no reward.
        NoReward = 19,
    };
    static constexpr int kPurposeCount = 20;
    static constexpr int kNitroRefill = 2;

    // Purpose of the rewarded video being shown; set by every rewarded request.
    static inline int AdType = 0;
    static inline engine::Ref<Data> Instance;

    // A reward as it stood when its video was asked for.
    struct Reward {
        int purpose = -1;
        // The component the reward goes to, where it needs one.
        engine::Ref<engine::Component> target;
        // The vehicle a test drive or video car is for; the store slot of a store video.
        int index = -1;
        engine::Ref<engine::GameObject> vehicle;
    };

    void Awake() override;

    // The reward of `purpose` as the running scenes offer it now; `index` is the store slot
    // (purpose 6). A purpose whose screen is not there captures no target and pays nothing.
    static Reward Capture(int purpose, int index = -1);
    // The GameAnalytics placement of a purpose, or null for a purpose without a row.
    static const char* Placement(int purpose);

    // Pays the pending purpose (`AdType`) to the scenes as they are now.
    void RewardedAdWatched();
    // Pays `reward`; true when something was paid.
    bool RewardedAdWatched(const Reward& reward);

    // Rewards paid in this run, by purpose (the timeline tells them).
    int paid(int purpose) const;
    // Resets the class-wide purpose (a new run of the game in the same process).
    static void ResetForRun();

private:
    bool Pay(const Reward& reward);
    std::array<int, kPurposeCount> paid_{};
};

}  // namespace game
