/*
 * Finds economy events by comparing the current state with what the previous call saw. Observe
 * reads ownership entries, coins, the test drive and the paid reward counts, adds a note for each
 * change it recognises, and stores the new values for the next call. Take hands the collected
 * notes over and leaves the list empty.
 */
#include "content/menus/EconomyNotes.h"

#include "content/gameplay/GamePlayData.h"
#include "engine/store/PlayerPrefs.h"
#include "game/ad_mediation/Tallowby_Admob.h"
#include "game/progress/PrefsManager.h"
#include "game/progress/StaticVeriables.h"
#include "game/progress/VehicleChoice.h"
#include "game/shared/EnumNames.h"

namespace content {

void EconomyNotes::Prepare() {
    // Set before the load, so a failed load is not repeated; items_ then stays empty and no
    // purchases are noted.
    prepared_ = true;
    const auto data = LoadGamePlayData();
    if (!data) return;
    // The first character and vehicle 0 are always owned: their entries are no news.
    for (std::size_t i = 1; i < data->characters.size(); ++i)
        items_.push_back({game::NameOf(data->characters[i].carId), "Character_" + std::to_string(i), 0, false});
    for (std::size_t i = 1; i < data->garage.size(); ++i)
        items_.push_back({game::NameOf(data->garage[i].carId), "player" + std::to_string(i), 0, false});
}

void EconomyNotes::Observe() {
    // The first call only records what is already owned; otherwise everything from earlier
    // sessions would be noted as new.
    const bool first = !prepared_;
    if (first) Prepare();
    const long long coins = game::PrefsManager::GetCoinsValue();
    // Needs the balance of the previous call, so coins_ is updated only after the items. A drop
    // from 1500 to 1000 gives 500; a first call or a risen balance gives 0, and a new item is then
    // noted as an unlock.
    const long long spent = coins_ && coins < *coins_ ? *coins_ - coins : 0;
    for (Item& item : items_) {
        const bool owned = engine::PlayerPrefs::GetInt(item.key, item.lockedValue) != item.lockedValue;
        if (owned && !item.owned && !first)
            notes_.push_back({"purchase", spent > 0 ? "purchase " + item.name + " for " + std::to_string(spent) + " coins"
                                                    : "unlock " + item.name});
        item.owned = owned;
    }
    coins_ = coins;

    const int drive = game::VehicleChoice::testDrive();
    // A negative value means no test drive, so the end of a drive is stored without a note.
    if (drive != testDrive_ && drive >= 0 && !first)
        notes_.push_back({"purchase", "test drive of garage vehicle " + std::to_string(drive)});
    testDrive_ = drive;

    const game::Data* data = game::Data::Instance;
    bool keeperPaid = false;
    for (int purpose = 0; purpose < game::Data::kPurposeCount; ++purpose) {
        // Without a Data object the counts read 0 and the stored ones fall back to 0 with them, so
        // a later object that counts from 0 is followed from its first payment.
        const int paid = data ? data->paid(purpose) : 0;
        auto& seen = paid_[static_cast<std::size_t>(purpose)];
        if (paid > seen) {
            keeperPaid = true;
            Paid(purpose, true);
        }
        seen = paid;
    }
    // The videos whose screens pay them themselves (a character's, the companion's): the
    // purpose is the one asked for last, as only the last asker is paid.
    auto* admob = game::Tallowby_Mediation::Tallowby_Admob::instance.get();
    const int videos = admob ? admob->rewardsPaid() : 0;
    // A reward the keeper paid was noted above, so a rise in the video count in the same call must
    // not add a second note.
    if (videos > videosPaid_ && !keeperPaid && !first) Paid(game::StaticVeriables::RewardNum, false);
    videosPaid_ = videos;
}

void EconomyNotes::Paid(int purpose, bool reported) {
    // Placement may give null, in which case the note carries the purpose number alone.
    const char* placement = reported ? game::Data::Placement(purpose) : nullptr;
    notes_.push_back({"reward", "reward paid for purpose " + std::to_string(purpose) +
                                    (placement ? std::string(" (") + placement + ")" : std::string())});
}

std::vector<GameProbe::GameNote> EconomyNotes::Take() {
    std::vector<GameProbe::GameNote> notes;
    notes.swap(notes_);
    return notes;
}

}  // namespace content
