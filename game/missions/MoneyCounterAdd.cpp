/*
 * Animates the money figures of a mission result panel. Enabling it fixes the amount, a reward or
 * a penalty, and half a second later a coroutine counts up that amount and then the coin balance.
 * When both are done it shows the buttons and freezes time. The base amount is only displayed
 * here; DoubleReward is the one step that adds coins.
 */
#include "game/missions/MoneyCounterAdd.h"

#include <string>

#include "engine/core/Time.h"
#include "game/gameplay/LevelManager.h"
#include "game/gameplay/Logger.h"
#include "game/missions/MissionManger.h"
#include "game/progress/Coins.h"
#include "game/progress/PrefsManager.h"

namespace game {
namespace {

std::int32_t FinishedReward() {
    MissionManger* missions = MissionManger::Instance;
    MissionProperty* mission = missions ? missions->currentProperty.get() : nullptr;
    return mission ? mission->LevelReward : 0;
}

}  // namespace

void MoneyCounterAdd::OnEnable() {
    LevelManager* level = LevelManager::Instance;
    if (level && level->SelectedPlayer) level->SelectedPlayer->SetActive(false);
    // The penalty used to pile up on every enable; the amount is taken afresh each time.
    reward = isFail ? -kFailPenalty : FinishedReward();
    doubled_ = false;
    // The order matches rewradMoneyText: entry 0 is the amount, entry 1 the balance.
    addCointList = {reward, PrefsManager::GetCoinsValue()};
    // AddCoins ends with the time scale at 0, so it is set running again before the delayed calls
    // are queued.
    engine::Time::SetTimeScale(1);
    Invoke(&MoneyCounterAdd::StartOn, 0.5);
    Invoke(&MoneyCounterAdd::ScoreCounter, 0.5);
}

// Call it after OnEnable, which overwrites the amount. Once counting has begun, the running
// figures keep the old amount and only the final one shows the new.
void MoneyCounterAdd::SetEarned(std::int32_t amount) {
    if (isFail) return;
    reward = amount;
    if (!addCointList.empty()) addCointList.front() = amount;
}

void MoneyCounterAdd::StartOn() {
    if (startsObj) startsObj->SetActive(true);
}

void MoneyCounterAdd::ScoreCounter() { StartCoroutine(AddCoins()); }

void MoneyCounterAdd::Show(std::size_t index, std::int32_t value) {
    if (index < rewradMoneyText.size())
        if (engine::Text* text = rewradMoneyText[index]) text->text = std::to_string(value);
}

engine::Routine MoneyCounterAdd::AddCoins() {
    // A copy, because SetEarned can change the member during the waits.
    const std::vector<std::int32_t> entries = addCointList;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        numOfiteration = i == 0 ? kFirstSteps : kLaterSteps;
        tempMoney = 0;
        // Integer division drops the remainder, which is added after the loop: in 10 steps, 505
        // climbs by 50 to 500 and then shows 505.
        const std::int32_t step = entries[i] / numOfiteration;
        const std::int32_t rest = entries[i] % numOfiteration;
        for (int n = 0; n < numOfiteration; ++n) {
            if (engine::AudioSource* source = coinsSource) source->PlayOneShot(coinsCountSound);
            tempMoney += step;
            Show(i, tempMoney);
            co_await engine::WaitForSeconds(rate);
        }
        tempMoney += rest;
        Show(i, tempMoney);
        if (engine::AudioSource* source = coinsSource) source->Stop();
    }
    if (AllButton) AllButton->SetActive(true);
    Show(0, reward);
    Show(1, PrefsManager::GetCoinsValue());
    addCointList.clear();
    engine::Time::SetTimeScale(0);
    Logger::ShowLog("TImescale" + std::to_string(engine::Time::timeScale()));
}

bool MoneyCounterAdd::DoubleReward() {
    if (DoubleRewardBtn) DoubleRewardBtn->SetActive(false);
    // A failure panel's amount is a penalty: a watched video must not take coins. And one
    // video doubles once, however many were asked for.
    if (reward <= 0 || doubled_) return false;
    doubled_ = true;
    // Adds the amount one more time: for 500 the balance grows by 500 and the panel shows 1000.
    Coins::Add(reward);
    Show(1, PrefsManager::GetCoinsValue());
    Show(0, 2 * reward);
    return true;
}

}  // namespace game
