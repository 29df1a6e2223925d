/*
 * Keeps typed settings in a map and moves them between memory and disk, on the calling thread or
 * on one worker thread. Setters and deletes only bump a change counter; comparing it with the
 * counter of the last good save tells whether anything is left to write. Both save routes copy the
 * map into one shared snapshot, serialise it, write a temporary file and rename it into place. The
 * snapshot belongs to the worker from the moment a job is posted until its result is collected, so
 * code that touches the snapshot or the files first waits for, or checks, the save in flight.
 */
#include "engine/store/SettingsStore.h"

#include <algorithm>
#include <bit>
#include <cstdlib>

#include "engine/log/Log.h"

namespace engine {
namespace {

// An empty directory leaves the name relative to the working directory. "/data" and "/data/" both
// give "/data/settings.prefs" for the name "settings.prefs".
std::string JoinPath(const std::string& directory, const std::string& name) {
    if (directory.empty()) return name;
    if (directory.back() == '/') return directory + name;
    return directory + "/" + name;
}

bool SameValue(std::int32_t a, std::int32_t b) {
    return a == b;
}
// Bit patterns, so -0.0 vs 0.0 and different NaN payloads count as changes.
bool SameValue(float a, float b) {
    // With a plain == a stored NaN would never equal itself, so setting the same NaN each frame
    // would keep the store dirty.
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

std::string BaseName(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

// Members are initialised in the header's declaration order, not in the order of this list. path_
// is built from directory_ and fileName_, and the .tmp and .bak paths from path_, so those
// declarations must keep their order.
SettingsStore::SettingsStore(std::string directory, FileSystem& fs, std::string fileName)
    : directory_(std::move(directory)),
      fs_(fs),
      fileName_(std::move(fileName)),
      path_(JoinPath(directory_, fileName_)),
      tempPath_(path_ + ".tmp"),
      backupPath_(path_ + ".bak"),
      syncDirectory_(directory_.empty() ? "." : directory_) {
    Load();
}

SettingsStore::~SettingsStore() {
    {
        // The flag is set under the mutex so that the worker cannot test its wait condition, miss
        // the change and then sleep through the notification.
        std::lock_guard lock(workerMutex_);
        stopWorker_ = true;
    }
    workerCv_.notify_all();
    // The thread exists only once a background save has been started. A job already posted is
    // still written before the join returns, because WorkerLoop looks at the job before the stop
    // flag.
    if (worker_.joinable()) worker_.join();
}

std::string SettingsStore::DefaultDirectory() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // Relative values are invalid by the XDG rules and are ignored.
    if (xdg != nullptr && xdg[0] == '/') return JoinPath(xdg, "citydrive");
    const char* home = std::getenv("HOME");
    // With HOME unset or empty the result is "./.local/share/citydrive", relative to the working
    // directory.
    const std::string base = (home != nullptr && home[0] != '\0') ? home : ".";
    return JoinPath(base, ".local/share/citydrive");
}

// --- entries -------------------------------------------------------------------------------

template <typename T>
void SettingsStore::SetNumber(std::string_view key, T value) {
    // The map's transparent hash lets a string_view be looked up directly; a std::string key is
    // built only when a new entry is added.
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        entries_.emplace(std::string(key), value);
    } else if (T* current = std::get_if<T>(&it->second)) {
        if (SameValue(*current, value)) return;
        *current = value;
    } else {
        // The stored type follows the last setter, so this counts as a change even if the numbers
        // are equal. After SetInt replaces a float, GetFloat returns its default for that key.
        it->second = value;
    }
    MarkChanged();
}

void SettingsStore::SetInt(std::string_view key, std::int32_t value) {
    SetNumber(key, value);
}
void SettingsStore::SetFloat(std::string_view key, float value) {
    SetNumber(key, value);
}

std::int32_t SettingsStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
    auto it = entries_.find(key);
    if (it == entries_.end()) return defaultValue;
    // Values are not converted between types: an entry holding another type gives the default,
    // just as a missing key does, although HasKey reports true for it.
    const auto* v = std::get_if<std::int32_t>(&it->second);
    return v != nullptr ? *v : defaultValue;
}

float SettingsStore::GetFloat(std::string_view key, float defaultValue) const {
    auto it = entries_.find(key);
    if (it == entries_.end()) return defaultValue;
    const auto* v = std::get_if<float>(&it->second);
    return v != nullptr ? *v : defaultValue;
}

void SettingsStore::SetString(std::string_view key, std::string_view value) {
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        entries_.emplace(std::string(key), std::string(value));
    } else if (auto* current = std::get_if<std::string>(&it->second)) {
        // An equal string leaves the change counter alone, so setting it again causes no save.
        if (*current == value) return;
        current->assign(value);
    } else {
        it->second = std::string(value);
    }
    MarkChanged();
}

std::string SettingsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    auto it = entries_.find(key);
    if (it != entries_.end()) {
        if (const auto* v = std::get_if<std::string>(&it->second)) return *v;
    }
    return std::string(defaultValue);
}

bool SettingsStore::HasKey(std::string_view key) const {
    return entries_.find(key) != entries_.end();
}

void SettingsStore::DeleteKey(std::string_view key) {
    auto it = entries_.find(key);
    if (it == entries_.end()) return;
    entries_.erase(it);
    MarkChanged();
}

void SettingsStore::DeleteAll() {
    // Clearing an empty store is no change, so it does not make the store dirty.
    if (entries_.empty()) return;
    entries_.clear();
    MarkChanged();
}

void SettingsStore::TakeSnapshot(std::vector<SettingEntry>& into) const {
    // The pointers refer to map nodes and are used only within this call, while nothing is added
    // or erased. Clearing first drops those of the previous snapshot, whose entries may be gone.
    snapshotOrder_.clear();
    for (const auto& entry : entries_) snapshotOrder_.push_back(&entry);
    std::sort(snapshotOrder_.begin(), snapshotOrder_.end(),
              [](const Map::value_type* a, const Map::value_type* b) { return a->first < b->first; });
    into.resize(entries_.size());
    std::size_t i = 0;
    for (const Map::value_type* entry : snapshotOrder_) {
        const auto& [key, value] = *entry;
        SettingEntry& slot = into[i++];
        slot.first.assign(key);
        if (const auto* text = std::get_if<std::string>(&value)) {
            // Assigning into the existing string reuses its buffer; assigning the whole variant is
            // needed only when the slot held a number before.
            if (auto* old = std::get_if<std::string>(&slot.second))
                old->assign(*text);
            else
                slot.second = *text;
        } else {
            slot.second = value;
        }
    }
}

// --- loading -------------------------------------------------------------------------------

int SettingsStore::NextAsideNumber(const std::string& path, const std::string& suffix) {
    const std::string prefix = BaseName(path) + suffix;
    std::vector<std::string> names;
    std::string err;
    std::vector<int> present;
    if (fs_.ListDirectory(directory_.empty() ? "." : directory_, names, err)) {
        for (const std::string& name : names) {
            // The length test also drops a name that is just the prefix with no number after it,
            // which std::stoi could not convert.
            if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0)
                continue;
            const std::string digits = name.substr(prefix.size());
            // Nine digits at most means 999999999, which fits an int and leaves room for the + 1
            // below.
            if (digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos)
                continue;
            present.push_back(std::stoi(digits));
        }
    }
    std::sort(present.begin(), present.end());
    // Every interrupted save on a full disk would otherwise leave one more copy behind.
    const std::size_t keep = kSetAsideKept - 1;
    const std::string dirPrefix = path.substr(0, path.size() - BaseName(path).size());
    // Two older files may stay, because the caller's rename adds the third. With 3, 4, 7 and 8
    // present, 3 and 4 are removed and 9 is returned.
    for (std::size_t i = 0; i + keep < present.size(); ++i) {
        const std::string old = dirPrefix + prefix + std::to_string(present[i]);
        if (fs_.IsDirectory(old)) continue;
        std::string removeErr;
        if (!fs_.RemoveFile(old, removeErr)) Log::Warning("cannot remove an old set-aside settings file: " + removeErr);
    }
    int n = present.empty() ? 1 : present.back() + 1;
    // A listing that failed or missed a name must not make the rename replace a file.
    while (fs_.Exists(path + suffix + std::to_string(n))) ++n;
    return n;
}

void SettingsStore::MoveAside(const std::string& path, const std::string& reason) {
    // A failed rename is only logged, and Load goes on to its next candidate either way.
    const std::string aside = path + ".damaged-" + std::to_string(NextAsideNumber(path, ".damaged-"));
    std::string err;
    if (fs_.Rename(path, aside, err)) {
        Log::Warning("settings file '" + path + "' is unusable (" + reason + "); moved it to '" +
                     aside + "'");
    } else {
        Log::Warning("settings file '" + path + "' is unusable (" + reason +
                     ") and could not be moved aside: " + err);
    }
}

void SettingsStore::Block(std::string reason) {
    // The first reason stands until it is cleared, which is why Load empties it before reporting a
    // newer format version.
    if (!saveBlockedReason_.empty()) return;
    saveBlockedReason_ = std::move(reason);
    Log::Warning(saveBlockedReason_);
}

bool SettingsStore::Load() {
    // With no save in flight the worker is idle, so the disk is ours without ioMutex_ (which
    // is never held while logging).
    WaitForBackgroundSave();
    // The entries are about to be replaced, so a save requested for the old ones no longer
    // applies.
    saveRequested_ = false;

    entries_.clear();
    saveBlockedReason_.clear();
    blockedByNewer_ = false;
    unreadable_.clear();
    loadSource_ = SettingsSource::None;
    std::optional<PrefsFormat::Document> best;
    std::uint64_t highestGeneration = 0;
    std::optional<std::uint64_t> tempGeneration;

    const std::pair<SettingsSource, const std::string*> candidates[] = {
        {SettingsSource::File, &path_},
        {SettingsSource::Temp, &tempPath_},
        {SettingsSource::Backup, &backupPath_},
    };
    for (const auto& [source, pathPtr] : candidates) {
        const std::string& path = *pathPtr;
        std::string err;
        const PathKind kind = fs_.Kind(path, err);
        if (kind == PathKind::Missing) continue;
        // A directory under one of these names would get in the way of the renames a save
        // performs.
        if (kind == PathKind::Directory) {
            MoveAside(path, "a directory is in its place");
            continue;
        }
        std::string text;
        if (kind == PathKind::Unknown || !fs_.ReadFile(path, text, err)) {
            // Not "no save": the player's progress may be in it, so it is neither loaded
            // over nor replaced.
            unreadable_.push_back(path);
            Log::Warning("cannot read settings file '" + path + "' (" + err +
                         "); keeping it as it is");
            if (!blockedByNewer_)
                Block("settings file '" + path + "' cannot be read (" + err +
                      "); not saving over it until it can be read or is set aside");
            continue;
        }
        PrefsFormat::ParseResult parsed = PrefsFormat::Parse(text);
        switch (parsed.status) {
            case PrefsFormat::Status::Damaged:
                // Left in place, a damaged main file would be renamed over the backup by the next
                // save, replacing a copy that may still be good.
                MoveAside(path, parsed.reason);
                break;
            case PrefsFormat::Status::NewerVersion:
                if (!blockedByNewer_) {
                    // Outranks an unreadable file's reason: no later read can lift it.
                    saveBlockedReason_.clear();
                    blockedByNewer_ = true;
                    Block("settings file '" + path + "' has format version " +
                          std::to_string(parsed.version) + ", newer than " +
                          std::to_string(PrefsFormat::kVersion) + "; not saving over it");
                }
                break;
            case PrefsFormat::Status::Ok: {
                const std::uint64_t generation = parsed.document.generation;
                if (source == SettingsSource::Temp) tempGeneration = generation;
                if (generation > highestGeneration) highestGeneration = generation;
                // The comparison is strict, so on equal generations the earlier candidate wins:
                // file, then tmp, then backup. With file 7, tmp 8 and backup 6, the tmp is taken.
                if (!best || generation > best->generation) {
                    best = std::move(parsed.document);
                    loadSource_ = source;
                }
                break;
            }
        }
    }
    {
        std::lock_guard io(ioMutex_);
        // The next save must outrank every file that was parsed: if the highest is 8, Persist
        // writes 9.
        generation_ = highestGeneration;
    }

    if (best) {
        entries_.reserve(best->entries.size());
        // Should a key occur twice, emplace keeps the first value. Moving the entries out leaves
        // the optional engaged, so the return value below still tells that a file was read.
        for (auto& [key, value] : best->entries) entries_.emplace(std::move(key), std::move(value));
    }
    // A newest tmp means a save died between writing it and renaming it into place: finish it.
    if (loadSource_ == SettingsSource::Temp && saveBlockedReason_.empty()) {
        std::string err;
        // This renames files, so it is skipped while saving is blocked. On failure the entries
        // stay loaded and only a warning is logged.
        if (CommitTemp(err)) {
            Log::Info("completed an interrupted settings save into '" + path_ + "'");
        } else {
            Log::Warning("cannot complete an interrupted settings save: " + err);
        }
    } else if (tempGeneration && loadSource_ != SettingsSource::Temp && saveBlockedReason_.empty()) {
        // A complete tmp that lost to a newer file: a save that failed before its rename and
        // was superseded. Nothing in it is newer than what was loaded.
        std::string err;
        if (!fs_.RemoveFile(tempPath_, err)) Log::Warning("cannot remove a stale settings file: " + err);
    }

    // The counter itself is not reset; making both equal is what marks the freshly loaded entries
    // as clean.
    savedChangeCount_ = changeCount_;
    dirtySince_.reset();
    failing_ = false;
    return best.has_value();
}

void SettingsStore::RecheckUnreadable() {
    // A newer-version block is never lifted here; only another Load can do that. For unreadable
    // files, only a path that is now missing leaves the list, so one that has become readable
    // stays blocked until Load has read it.
    if (blockedByNewer_ || saveBlockedReason_.empty()) return;
    // Set aside by hand since: nothing of it can be lost any more.
    std::erase_if(unreadable_, [this](const std::string& path) {
        std::string err;
        return fs_.Kind(path, err) == PathKind::Missing;
    });
    if (unreadable_.empty()) saveBlockedReason_.clear();
}

SaveResult SettingsStore::SetAsideUnreadable() {
    WaitForBackgroundSave();
    std::string firstError;
    std::vector<std::string> left;
    for (const std::string& path : unreadable_) {
        const std::string aside =
            path + ".unreadable-" + std::to_string(NextAsideNumber(path, ".unreadable-"));
        std::string err;
        if (fs_.Rename(path, aside, err)) {
            Log::Warning("set the unreadable settings file '" + path + "' aside as '" + aside + "'");
        } else {
            // A path that could not be renamed stays listed and keeps saving blocked, while the
            // loop still tries the others. The first error is the one returned.
            left.push_back(path);
            if (firstError.empty()) firstError = err;
        }
    }
    unreadable_ = std::move(left);
    RecheckUnreadable();
    if (!firstError.empty()) return SaveResult::Failure(firstError);
    // Success speaks only of the renames: if a newer-version file is present too, saving stays
    // refused.
    return SaveResult::Success();
}

// --- saving --------------------------------------------------------------------------------

bool SettingsStore::CommitTemp(std::string& err) {
    // The old file must reach the backup name before the tmp takes its place. If the process stops
    // between the two renames, the backup holds the old save and the tmp the new one, and Load
    // picks the tmp by its higher generation. On a first save there is no file, so this step is
    // skipped.
    if (fs_.Exists(path_) && !fs_.Rename(path_, backupPath_, err)) return false;
    if (!fs_.Rename(tempPath_, path_, err)) return false;
    return fs_.FsyncDirectory(syncDirectory_, err);
}

SaveResult SettingsStore::Persist(std::vector<SettingEntry>& entries) {
    std::lock_guard io(ioMutex_);
    PrefsFormat::SortEntries(entries);
    // Every attempt takes a fresh generation, so two different files never share one.
    document_.generation = ++generation_;
    // The swap lends the entries to the document without copying, and the second swap returns
    // them, so the caller's vector keeps its buffers for the next snapshot.
    document_.entries.swap(entries);
    PrefsFormat::SerializeInto(document_, text_);
    document_.entries.swap(entries);
    const std::string& text = text_;

    std::string err;
    if (!directory_.empty() && !fs_.IsDirectory(directory_) &&
        !fs_.CreateDirectories(directory_, err)) {
        return SaveResult::Failure(err);
    }
    if (!fs_.WriteFile(tempPath_, text, err)) {
        // What a failed write left is a torn copy of data still in memory; on a full disk it
        // holds the space the next attempt needs.
        std::string ignored;
        if (fs_.Exists(tempPath_)) fs_.RemoveFile(tempPath_, ignored);
        return SaveResult::Failure(err);
    }
    // The contents must be on disk before the renames. Otherwise a power loss could leave the
    // final name pointing at incomplete data.
    if (!fs_.Fsync(tempPath_, err)) return SaveResult::Failure(err);
    if (!CommitTemp(err)) return SaveResult::Failure(err);
    return SaveResult::Success();
}

void SettingsStore::FinishSave(const SaveResult& result, std::uint64_t changeCount,
                               std::optional<double> now) {
    if (result.ok) {
        // This is the counter from when the snapshot was taken, not the current one. If it was 5
        // then and is 7 now, the store stays dirty and the two later changes get their own save.
        savedChangeCount_ = changeCount;
        if (failing_) Log::Info("settings saved to '" + path_ + "' again");
        failing_ = false;
        return;
    }
    // Retry after a full delay from now (or from the next Tick when the time is unknown).
    dirtySince_ = now;
    // Only the first failure of a streak is logged, so this test must come before NoteFailure sets
    // the flag.
    if (!failing_) Log::Warning("cannot save settings to '" + path_ + "': " + result.error);
    NoteFailure(result.error);
}

void SettingsStore::NoteFailure(const std::string& error) {
    if (!failing_) ++failureStreaks_;
    failing_ = true;
    lastSaveError_ = error;
}

SaveResult SettingsStore::Save() {
    // Waiting first frees the snapshot and settles the dirty state: if the background save covered
    // every change, nothing is left to write.
    WaitForBackgroundSave();
    saveRequested_ = false;
    if (!dirty()) return SaveResult::Success();
    RecheckUnreadable();
    if (!saveBlockedReason_.empty()) {
        // A refused save counts towards a failure streak just as a failed write does.
        NoteFailure(saveBlockedReason_);
        return SaveResult::Failure(saveBlockedReason_);
    }
    const std::uint64_t changeCount = changeCount_;
    TakeSnapshot(snapshot_);
    SaveResult result = Persist(snapshot_);
    FinishSave(result, changeCount, std::nullopt);
    if (result.ok) dirtySince_.reset();
    return result;
}

void SettingsStore::Tick(double unscaledNowSeconds) {
    // A finished result is collected first, so the checks below see the current dirty and
    // in-flight state.
    PollBackgroundSave(unscaledNowSeconds);
    if (dirty() && !saveBlockedReason_.empty() && !failing_) NoteFailure(saveBlockedReason_);
    if (!dirty() || !saveBlockedReason_.empty()) {
        dirtySince_.reset();
        saveRequested_ = false;
        return;
    }
    // The running save already covers every change, so the delay clock is not started.
    if (inFlight_ && changeCount_ == inFlightChangeCount_) return;
    if (!dirtySince_) dirtySince_ = unscaledNowSeconds;
    if (inFlight_) return;
    // With a delay of 1.0, a change first seen by Tick at 10.0 is saved by the first Tick at 11.0
    // or later. A failure collected at 12.0 restarts the clock, giving a retry from 13.0.
    if (saveRequested_ || unscaledNowSeconds - *dirtySince_ >= autosaveDelay_)
        StartBackgroundSave();
}

void SettingsStore::SaveAsync() {
    PollBackgroundSave(std::nullopt);
    // This touches the disk only while saving is blocked by unreadable files, giving one removed
    // by hand the chance to lift the block.
    if (dirty()) RecheckUnreadable();
    if (!dirty() || !saveBlockedReason_.empty()) return;
    if (inFlight_) {
        // The running save has an older snapshot; take another as soon as it is done.
        if (changeCount_ != inFlightChangeCount_) saveRequested_ = true;
        return;
    }
    StartBackgroundSave();
}

void SettingsStore::Flush() {
    WaitForBackgroundSave();
    // A request made during the save just awaited needs one more save with a newer snapshot. A
    // failure is not retried here; the store simply stays dirty.
    if (saveRequested_ && dirty() && saveBlockedReason_.empty()) {
        StartBackgroundSave();
        WaitForBackgroundSave();
    }
}

void SettingsStore::StartBackgroundSave() {
    inFlight_ = true;
    inFlightChangeCount_ = changeCount_;
    dirtySince_.reset();
    saveRequested_ = false;
    // The snapshot must be complete before job_ is set, since the worker may read it as soon as
    // the mutex is released. Callers make sure no save is in flight.
    TakeSnapshot(snapshot_);
    {
        std::lock_guard lock(workerMutex_);
        job_ = true;
        if (!worker_.joinable()) worker_ = std::thread([this] { WorkerLoop(); });
    }
    workerCv_.notify_all();
}

void SettingsStore::PollBackgroundSave(std::optional<double> now) {
    if (!inFlight_) return;
    std::optional<SaveResult> result;
    {
        std::lock_guard lock(workerMutex_);
        // Swapping with an empty optional takes the result and clears the slot for the next job.
        // The lock is brief, as the worker does not hold this mutex while writing.
        result.swap(jobResult_);
    }
    if (!result) return;
    inFlight_ = false;
    FinishSave(*result, inFlightChangeCount_, now);
}

void SettingsStore::WaitForBackgroundSave() {
    if (!inFlight_) return;
    std::optional<SaveResult> result;
    {
        std::unique_lock lock(workerMutex_);
        // The same condition variable wakes the worker for jobs and this thread for results, so
        // each side waits on its own predicate and notifications use notify_all.
        workerCv_.wait(lock, [this] { return jobResult_.has_value(); });
        result.swap(jobResult_);
    }
    inFlight_ = false;
    FinishSave(*result, inFlightChangeCount_, std::nullopt);
}

void SettingsStore::WorkerLoop() {
    std::unique_lock lock(workerMutex_);
    for (;;) {
        workerCv_.wait(lock, [this] { return job_ || stopWorker_; });
        // Reached without a job only when stopping, so a job posted before the stop is carried out
        // first.
        if (!job_) return;
        job_ = false;
        // Released during the disk work so that PollBackgroundSave can check for a result without
        // stalling the frame.
        lock.unlock();
        // The main thread leaves snapshot_ alone until it has taken this job's result.
        SaveResult result = Persist(snapshot_);
        lock.lock();
        jobResult_ = std::move(result);
        workerCv_.notify_all();
    }
}

}  // namespace engine
