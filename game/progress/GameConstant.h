#pragma once

namespace game {

// Tags the triggers compare against; they must match the tags the scenes give their objects.
class GameConstant {
public:
    static constexpr const char* Tag_Player = "Player";
    static constexpr const char* Tag_Coin = "Coin";
    static constexpr const char* Tag_Fail = "Fail";
    static constexpr const char* Tag_Water = "Water";
    static constexpr const char* Tag_MegaRamp = "MegaRampMission";
    static constexpr const char* Tag_CheckPointHunt = "CheckPointHuntMission";
};

}  // namespace game
