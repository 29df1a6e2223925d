#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace packages {

// A seven-day reward calendar: one claim per local calendar day on the device's clock,
// days 1 to 7 and round again. The claim itself pays nothing: listeners of the claim event
// hear the day and pay it. The state lives in the settings store, so it survives restarts.
class DailyRewards : public engine::Behaviour {
public:
    static constexpr int kDays = 7;
    static constexpr std::string_view kLastClaimKey = "DailyRewards_LastClaimDay";
    static constexpr std::string_view kDayKey = "DailyRewards_Day";
    // A claim no listener heard, paid when the next one subscribes.
    static constexpr std::string_view kUnheardKey = "DailyRewards_Unheard";

    using ClaimListener = std::function<void(int day)>;
    using ListenerId = std::uint32_t;
    static ListenerId Subscribe(ClaimListener listener);
    static void Unsubscribe(ListenerId id);
    static int listenerCount();

    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::Button> claimButton;
    engine::Ref<engine::Button> doubleClaimButton;
    engine::Ref<engine::Text> dayText;
    // An int entry: when it reads 1 as the calendar initialises, the window opens and the
    // entry is set to 0. Empty: never opens by itself.
    std::string openFlagKey;
    // Shown with the window while this int entry reads 0 (a name still to be entered).
    engine::Ref<engine::GameObject> namePanel;
    std::string nameFlagKey;

    void Start() override;

    void Open();
    void Close();
    // Today is claimable: not claimed today and the clock has not gone back.
    bool CanClaim() const;
    // The day the next claim pays, 1 to 7.
    int NextDay() const;
    void Claim();
    // Pays today's reward twice (the reward of a watched video) and closes.
    void ClaimDouble();

private:
    void Take(int times);
    void Refresh();
    static std::int32_t Today();
};

}  // namespace packages
