/*
 * Pays rewarded videos in two steps, one at the request and one at the callback. Capture notes the
 * purpose and looks up the component that will receive the reward; RewardedAdWatched later hands
 * that record to Pay, which checks the receiver again before acting on it. A reward that ran goes
 * through Report to analytics and adds one to its slot in paid_, while a refusal is logged and
 * leaves both untouched. The overload without a record captures and pays in one go, from the
 * static AdType.
 */
#include "game/menus/Data.h"

#include <string>

#include "engine/core/Engine.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/Logger.h"
#include "game/gameplay/UiManagerObject.h"
#include "game/menus/PlayerSelection.h"
#include "game/menus/StoreScript.h"
#include "game/missions/MoneyCounterAdd.h"
#include "game/progress/Coins.h"
#include "game/progress/PrefsManager.h"
#include "packages/car/CarControls.h"
#include "packages/dailyrewards/DailyRewards.h"
#include "sdk/analytics/DesignAnalytics.h"

namespace game {

namespace {

// The level-complete counter on screen: a failure panel has nothing to double.
MoneyCounterAdd* LevelCompleteCounter() {
    for (MoneyCounterAdd* counter : engine::FindObjectsOfType<MoneyCounterAdd>())
        if (counter->isActiveAndEnabled() && !counter->isFail) return counter;
    return nullptr;
}

// A purpose that Placement answers with null sends no event, so adding a row there is enough to
// have a new purpose reported.
void Report(int purpose) {
    if (const char* placement = Data::Placement(purpose))
        sdk::analytics::DesignAnalytics::Instance().AddAdEvent(
            sdk::analytics::AdAction::RewardReceived, sdk::analytics::AdType::RewardedVideo, "Admob",
            placement);
}

// dynamic_cast passes null through, so one null check in the caller covers a target never
// captured, one destroyed since, and one of another type.
template <class T>
T* As(const Data::Reward& reward) {
    return dynamic_cast<T*>(reward.target.get());
}

}  // namespace

void Data::Awake() {
    if (Data* other = Instance; other && other != this) {
        // The run keeps the first one (an earlier scene's).
        engine::Destroy(this);
        // Leaving here keeps Instance on the first keeper. Going on would hand the run to a
        // newcomer whose paid_ counts start at zero.
        return;
    }
    Instance = this;
    engine::DontDestroyOnLoad(gameObject());
}

// AdType is static and outlives the scenes, so it needs an explicit reset. Instance and the paid_
// counts are left as they are.
void Data::ResetForRun() {
    AdType = 0;
}

// The strings are keys of the analytics rows and must stay exactly as spelled. Purposes 0 and 16
// share a row, so their videos are counted together there, while paid_ keeps them apart.
const char* Data::Placement(int purpose) {
    switch (purpose) {
        case Coins500:
        case Coins500NoCash:
            return "Get_500_Coins";
        case Coins1500:
            return "Get_1500_Coins";
        case DoubleLevelReward:
            return "Get_2X_Coins";
        case FullTank:
            return "Get_FullTank";
        case TestDrive:
            return "Get_TestDrive";
        case StoreSlot:
            return "Get_Watch Status";
        case TestCharacter:
            return "Get_TestChracter";
        case Character:
            return "Get_Character";
        case Nitro:
            return "Fill_Nos_With_Video";
        case DoubleDailyReward:
            return "Get_Close 2X";
        case VideoCar:
            return "Get_Vedio_Car";
        case Coins2000:
            return "Get_2000_Coins";
        default:
            return nullptr;
    }
}

// Purposes that fall to the default, such as plain coins, need no receiver. For the others a
// failed lookup leaves the target null, and the decision what to do about it is left to Pay.
Data::Reward Data::Capture(int purpose, int index) {
    Reward reward;
    reward.purpose = purpose;
    reward.index = index;
    switch (purpose) {
        case DoubleLevelReward:
            reward.target = LevelCompleteCounter();
            break;
        case FullTank:
        case Nitro:
            reward.target = UiManagerObject::instance.get();
            break;
        case TestDrive:
            if (PlayerSelection* garage = PlayerSelection::instance) {
                reward.target = garage;
                // Replaces the caller's index: a video asked for on vehicle 4 still pays a drive
                // in 4 after the player has browsed to 6.
                reward.index = garage->shown();
            }
            break;
        case StoreSlot:
            reward.target = StoreScript::instance.get();
            break;
        case DoubleDailyReward:
            reward.target = engine::FindObjectOfType<packages::DailyRewards>();
            break;
        case VideoCar:
            if (GameManager* manager = GameManager::Instance) {
                reward.target = manager;
                // The car is stored beside the manager because CurrentCar can change before the
                // video ends.
                reward.vehicle = manager->CurrentCar;
            }
            break;
        case Coins500NoCash:
            reward.target = PlayerSelection::instance.get();
            break;
        default:
            break;
    }
    return reward;
}

void Data::RewardedAdWatched() {
    RewardedAdWatched(Capture(AdType));
}

bool Data::RewardedAdWatched(const Reward& reward) {
    Logger::ShowLog("Reward Received");
    if (!Pay(reward)) return false;
    // paid_ has kPurposeCount slots, 0 to 19. A new purpose of 20 or more needs that constant
    // raised, or it would be paid without being counted.
    if (reward.purpose >= 0 && reward.purpose < kPurposeCount) ++paid_[static_cast<std::size_t>(reward.purpose)];
    return true;
}

int Data::paid(int purpose) const {
    return purpose >= 0 && purpose < kPurposeCount ? paid_[static_cast<std::size_t>(purpose)] : 0;
}

// A case that paid leaves by break and reaches the shared Report at the end; a case that refused
// must return before it, or an unpaid reward would be reported.
bool Data::Pay(const Reward& reward) {
    const int purpose = reward.purpose;
    // Returns false so that a case can log its reason and refuse in one return statement.
    auto dropped = [purpose](const char* why) {
        Logger::ShowLog("Reward of purpose " + std::to_string(purpose) + " dropped: " + why, true);
        return false;
    };
    switch (purpose) {
        case Coins500:
            Coins::Add(500);
            break;
        case Coins1500:
            Coins::Add(1500);
            break;
        case Coins2000:
            Coins::Add(2000);
            break;
        case DoubleLevelReward: {
            auto* counter = As<MoneyCounterAdd>(reward);
            // The counter can outlive its panel's time on screen, so being alive is not enough: it
            // must also still be active.
            if (!counter || !counter->isActiveAndEnabled()) return dropped("the result panel is gone");
            if (!counter->DoubleReward()) return dropped("that reward was doubled already");
            break;
        }
        case FullTank: {
            auto* hud = As<UiManagerObject>(reward);
            if (!hud) return dropped("the gameplay screen is gone");
            hud->FullTankWithVideo();
            break;
        }
        case TestDrive: {
            auto* garage = As<PlayerSelection>(reward);
            if (!garage) return dropped("the garage is gone");
            garage->TestDrive(reward.index);
            break;
        }
        case StoreSlot: {
            auto* store = As<StoreScript>(reward);
            if (!store) return dropped("the store is gone");
            if (!store->WatchStatus(reward.index)) return dropped("no such store slot");
            break;
        }
        case TestCharacter:
        case Character:
            // These purposes pay through their own callbacks; the row only reports.
            break;
        case Nitro: {
            // The target only proves that gameplay is still there; the refill itself goes to the
            // saved counter and to the car controls found below.
            if (!As<UiManagerObject>(reward)) return dropped("the gameplay screen is gone");
            PrefsManager::SetNosCounter(kNitroRefill);
            for (packages::CarControls* controls : engine::FindObjectsOfType<packages::CarControls>(true))
                controls->RefillNitro();
            break;
        }
        case DoubleDailyReward: {
            auto* calendar = As<packages::DailyRewards>(reward);
            if (!calendar) return dropped("the daily rewards are gone");
            calendar->ClaimDouble();
            break;
        }
        case VideoCar: {
            auto* manager = As<GameManager>(reward);
            engine::GameObject* car = reward.vehicle;
            if (!manager || !car) return dropped("the car or the gameplay scene is gone");
            // Checked at payment, since the player may have entered a car after asking.
            if (manager->TpsStatus != PlayerStatus::ThirdPerson) return dropped("the player is not on foot");
            // GetInVehicle takes no car, so the captured one is put back into CurrentCar first.
            manager->CurrentCar = car;
            manager->GetInVehicle();
            break;
        }
        case Coins500NoCash:
            // Reported first, as the coins come with closing the garage's panel.
            Report(purpose);
            Coins::Add(500);
            if (auto* garage = As<PlayerSelection>(reward)) garage->OffNoCash();
            // Returns instead of breaking, as the shared Report below would send a second event.
            // The coins are paid even when the garage is gone; only closing its panel depends on
            // it.
            return true;
        default:
            return false;
    }
    Report(purpose);
    return true;
}

}  // namespace game
