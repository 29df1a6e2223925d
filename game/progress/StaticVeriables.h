#pragma once
#include <string>

namespace game {

// The purpose of the rewarded video being requested, handed from the screen that asks for it
// to the ad façade and on to the monetization report.
class StaticVeriables {
public:
    // 6 reward store, 7 companion switch, 8 character purchase, 9 character switch in
    // gameplay; the offer panel writes its own ad type.
    static inline int RewardNum = 0;
    static inline std::string RewardedVariable = "Dafault";

    // Back to the values of a fresh start (a new engine run in the same process).
    static void Reset();
};

}  // namespace game
