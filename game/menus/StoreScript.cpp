/*
 * Counts watched videos per slot in PlayerPrefs and turns a full count into coins. ShowRewardedAd
 * fixes the slot in a Data::Reward when the video is asked for, and the callback hands that to
 * Data once the video pays. The count moves only in WatchStatus(int), which also pays and
 * refreshes the label. Slots run from 1 while the lists run from 0, hence the no - 1 at each
 * lookup.
 */
#include "game/menus/StoreScript.h"

#include <algorithm>

#include "engine/store/PlayerPrefs.h"
#include "game/ad_mediation/Tw_AdsCall.h"
#include "game/gameplay/Logger.h"
#include "game/menus/Data.h"
#include "game/progress/Coins.h"
#include "game/progress/StaticVeriables.h"

namespace game {

namespace {

// Slot 3 is saved under "GetWatchVideo3"; changing this form would orphan the counts players
// already have.
std::string KeyOf(int no) {
    return StoreScript::kCountKey + std::to_string(no);
}

// The label lists may be shorter than the slot list or hold empty entries; such a slot still
// counts and pays, just without its text.
void SetText(const std::vector<engine::Ref<engine::Text>>& labels, int index, const std::string& text) {
    if (index < 0 || index >= static_cast<int>(labels.size())) return;
    if (engine::Text* label = labels[static_cast<std::size_t>(index)]) label->text = text;
}

}  // namespace

void StoreScript::Awake() {
    instance = this;
}

void StoreScript::OnEnable() {
    if (numberOfvideo.size() != reward.size())
        Logger::ShowLog("Store: " + std::to_string(numberOfvideo.size()) + " targets but " +
                            std::to_string(reward.size()) + " rewards; only " + std::to_string(slotCount()) +
                            " slots offered",
                        true);
    for (nextvideoNo = 1; nextvideoNo <= slotCount(); ++nextvideoNo) {
        ShowSlot(nextvideoNo);
        SetText(rewardText, nextvideoNo - 1, std::to_string(reward[static_cast<std::size_t>(nextvideoNo - 1)]));
    }
}

// The shorter list decides: 5 targets and 4 rewards give 4 slots, so a number from 1 to
// slotCount() is a valid index into both after subtracting 1.
int StoreScript::slotCount() const {
    return static_cast<int>(std::min(numberOfvideo.size(), reward.size()));
}

int StoreScript::SavedCount(int no) {
    return engine::PlayerPrefs::GetInt(KeyOf(no), 0);
}

int StoreScript::Target(int no) const {
    if (no < 1 || no > slotCount()) return 1;
    return std::max(numberOfvideo[static_cast<std::size_t>(no - 1)], 1);
}

void StoreScript::ShowSlot(int no) {
    SetText(watchvideoCount, no - 1, std::to_string(SavedCount(no)) + " / " + std::to_string(Target(no)));
}

void StoreScript::ShowRewardedAd(int no) {
    if (no < 1 || no > slotCount()) {
        Logger::ShowLog("Store: no slot " + std::to_string(no) + " (slots 1 to " + std::to_string(slotCount()) + ")",
                        true);
        return;
    }
    // Remembered for GiverewaredNow and the WatchStatus without a number; it changes even when no
    // ads object is found below.
    CurrentVideoNo = no;
    Data::AdType = kStorePurpose;
    StaticVeriables::RewardNum = kStorePurpose;
    Tw_AdsCall* ads = Tw_AdsCall::Find();
    if (!ads) return;
    Tw_AdsCall::RewardEventSend(kStorePurpose);
    // The slot is the one asked for, whatever the store shows when the video pays.
    const Data::Reward asked = Data::Capture(kStorePurpose, no);
    // The lambda copies the request and does not hold the store itself, so it stays valid if the
    // store is gone by then. Data is looked up at that moment for the same reason.
    ads->showRewardVideo([asked] {
        Data* data = Data::Instance;
        if (!data) {
            Logger::ShowLog("Store video paid with no reward keeper in the run; dropped", true);
            return;
        }
        if (data->RewardedAdWatched(asked)) Logger::ShowLog("RewardGiven");
    });
}

void StoreScript::GiverewaredNow() {
    if (Data* data = Data::Instance; data && data->RewardedAdWatched(Data::Capture(kStorePurpose, CurrentVideoNo)))
        Logger::ShowLog("RewardGiven");
}

void StoreScript::WatchStatus() {
    WatchStatus(CurrentVideoNo);
}

bool StoreScript::WatchStatus(int no) {
    if (no < 1 || no > slotCount()) {
        Logger::ShowLog("Store: no slot " + std::to_string(no) + "; the video counts nowhere", true);
        return false;
    }
    // With a target of 3 and 2 saved, this video makes 3: the reward is added and the count
    // returns to 0. With 4 saved it makes 5, which pays once and drops the surplus.
    const int count = SavedCount(no) + 1;
    engine::PlayerPrefs::SetInt(KeyOf(no), count);
    Logger::ShowLog("Watch Status Called");
    // At or past the target: a count saved past it (a target lowered since) still pays.
    if (count >= Target(no)) {
        Coins::Add(reward[static_cast<std::size_t>(no - 1)]);
        engine::PlayerPrefs::SetInt(KeyOf(no), 0);
    }
    // Comes after the reset, so a slot that has just paid shows "0 / 3" and not "3 / 3".
    ShowSlot(no);
    return true;
}

void StoreScript::UpdateCashText(std::int32_t newCoins) {
    Coins::Add(newCoins);
}

}  // namespace game
