/*
 * Runs a daily claim calendar whose state is kept in PlayerPrefs, while the listener list is
 * shared by the whole process. A claim passes through Take, which checks the date, stores the new
 * day and then tells the listeners. A claim made while nobody is subscribed is counted in the
 * store, and Subscribe replays it to the next listener. Start, Open and Take end by bringing the
 * buttons and label in line with the stored state.
 */
#include "packages/dailyrewards/DailyRewards.h"

#include <chrono>

#include "engine/app/WallClock.h"
#include "engine/log/Log.h"
#include "engine/store/PlayerPrefs.h"

namespace packages {

namespace {

struct Listener {
    DailyRewards::ListenerId id;
    DailyRewards::ClaimListener call;
};

// A function-local static is built on first use, so subscribing during static initialisation is
// fine.
std::vector<Listener>& Listeners() {
    static std::vector<Listener> listeners;
    return listeners;
}

DailyRewards::ListenerId& LastId() {
    static DailyRewards::ListenerId id = 0;
    return id;
}

// Returns whether anyone heard it.
bool Tell(int day) {
    // A copy: a listener may unsubscribe while it is told.
    const std::vector<Listener> listeners = Listeners();
    for (const Listener& l : listeners)
        if (l.call) l.call(day);
    return !listeners.empty();
}

}  // namespace

DailyRewards::ListenerId DailyRewards::Subscribe(ClaimListener listener) {
    // Pre-increment makes the first id 1.
    const ListenerId id = ++LastId();
    // Added before the replay below, which goes through Tell and so has to find the new listener
    // in the list.
    Listeners().push_back({id, std::move(listener)});
    // A claim nobody heard is told now, once.
    if (engine::Engine::currentOrNull()) {
        const int unheard = engine::PlayerPrefs::GetInt(kUnheardKey, 0);
        if (unheard > 0) {
            // Zeroed before telling, so a listener that subscribes from inside its call does not
            // start a second replay.
            engine::PlayerPrefs::SetInt(kUnheardKey, 0);
            for (int i = 0; i < unheard; ++i) Tell(engine::PlayerPrefs::GetInt(kDayKey, 1));
        }
    }
    return id;
}

void DailyRewards::Unsubscribe(ListenerId id) {
    std::erase_if(Listeners(), [id](const Listener& l) { return l.id == id; });
}

int DailyRewards::listenerCount() {
    return static_cast<int>(Listeners().size());
}

std::int32_t DailyRewards::Today() {
    using namespace std::chrono;
    const auto local = engine::WallClock::Now();
    // Counts whole calendar days, not elapsed hours: a claim at 23:59 and another at 00:01 fall on
    // different days.
    return static_cast<std::int32_t>(floor<days>(local.time_since_epoch()).count());
}

void DailyRewards::Start() {
    if (!openFlagKey.empty() && engine::PlayerPrefs::GetInt(openFlagKey, 0) == 1) {
        engine::PlayerPrefs::SetInt(openFlagKey, 0);
        Open();
    }
    Refresh();
}

void DailyRewards::Open() {
    if (engine::GameObject* window = panel) window->SetActive(true);
    if (engine::GameObject* name = namePanel)
        if (!nameFlagKey.empty() && engine::PlayerPrefs::GetInt(nameFlagKey, 0) == 0)
            name->SetActive(true);
    Refresh();
}

void DailyRewards::Close() {
    if (engine::GameObject* window = panel) window->SetActive(false);
}

bool DailyRewards::CanClaim() const {
    if (!engine::PlayerPrefs::HasKey(kLastClaimKey)) return true;
    // Also false when the clock was set back before the last claim.
    return Today() > engine::PlayerPrefs::GetInt(kLastClaimKey, 0);
}

int DailyRewards::NextDay() const {
    if (!engine::PlayerPrefs::HasKey(kLastClaimKey)) return 1;
    // After day 3 this gives 3 % 7 + 1 = 4; after day 7 it wraps to 7 % 7 + 1 = 1.
    return engine::PlayerPrefs::GetInt(kDayKey, 0) % kDays + 1;
}

void DailyRewards::Claim() {
    Take(1);
}

void DailyRewards::ClaimDouble() {
    Take(2);
}

void DailyRewards::Take(int times) {
    if (!CanClaim()) {
        engine::Log::Warning(Today() < engine::PlayerPrefs::GetInt(kLastClaimKey, 0)
                                 ? "DailyRewards: the clock is behind the last claim; nothing to claim"
                                 : "DailyRewards: today's reward is already claimed");
        Refresh();
        return;
    }
    // Read before the two writes below, since both entries feed NextDay.
    const int day = NextDay();
    engine::PlayerPrefs::SetInt(kDayKey, day);
    // Stored before the listeners run, so one that calls back into Claim is turned away.
    engine::PlayerPrefs::SetInt(kLastClaimKey, Today());
    // A double claim tells the same day twice, or adds 2 to the unheard count when nobody listens.
    for (int i = 0; i < times; ++i)
        if (!Tell(day))
            engine::PlayerPrefs::SetInt(kUnheardKey, engine::PlayerPrefs::GetInt(kUnheardKey, 0) + 1);
    engine::PlayerPrefs::Save();
    Refresh();
    Close();
}

void DailyRewards::Refresh() {
    const bool claimable = CanClaim();
    if (engine::Button* claim = claimButton) claim->interactable = claimable;
    if (engine::Button* twice = doubleClaimButton) twice->interactable = claimable;
    if (engine::Text* label = dayText)
        label->text = claimable ? "Day " + std::to_string(NextDay()) : "Come back tomorrow";
}

}  // namespace packages
