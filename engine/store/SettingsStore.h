#pragma once
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/store/FileSystem.h"
#include "engine/store/PrefsFormat.h"

namespace engine {

struct SaveResult {
    bool ok = true;
    std::string error;

    static SaveResult Success() { return {}; }
    static SaveResult Failure(std::string message) { return {false, std::move(message)}; }
    explicit operator bool() const { return ok; }
};

// Which of the three files on disk the last Load took its entries from.
enum class SettingsSource { None, File, Temp, Backup };

// Typed key-value settings kept in memory and persisted crash-safely to <directory>/<fileName>.
//
// Gets and sets are main-thread only and never touch the disk. A save writes <file>.tmp and
// fsyncs it, renames <file> to <file>.bak, renames the tmp over <file> and fsyncs the
// directory, so at every instant one of file/tmp/bak holds the last acknowledged save or a
// newer one; Load takes the valid one with the highest generation. Damaged files are renamed
// to <name>.damaged-<n>; the newest kSetAsideKept of them are kept. A leftover tmp older than
// the file it would have replaced is removed. If any of the three was written by a newer
// format version, or exists but cannot be read (permissions, an I/O error), the store reads
// what it can but refuses to save (Save returns an error), so the newer or unreadable file
// survives; an unreadable one until it is readable again (Load) or set aside (SetAsideUnreadable
// or by hand).
//
// Autosave: Tick() hands a snapshot to a worker thread once the store has been dirty for
// autosaveDelay seconds; the frame never waits on the disk. Nothing is saved at destruction:
// call SaveAsync()+Flush() or Save() on quit.
class SettingsStore {
public:
    explicit SettingsStore(std::string directory, FileSystem& fs = FileSystem::Real(),
                           std::string fileName = "settings.prefs");
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // $XDG_DATA_HOME/citydrive, or $HOME/.local/share/citydrive.
    static std::string DefaultDirectory();

    void SetInt(std::string_view key, std::int32_t value);
    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
    void SetFloat(std::string_view key, float value);
    float GetFloat(std::string_view key, float defaultValue = 0.f) const;
    void SetString(std::string_view key, std::string_view value);
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();
    std::size_t count() const { return entries_.size(); }

    // Replaces the entries with the newest valid file on disk (or none); true if one was read.
    // The constructor calls it.
    bool Load();
    // Synchronous; waits for a background save first. No I/O when nothing changed.
    SaveResult Save();
    // Renames every file Load could not read to <name>.unreadable-<n> and, once none is
    // left, lifts the refusal to save that they caused.
    SaveResult SetAsideUnreadable();

    // Called once per frame with unscaled time.
    void Tick(double unscaledNowSeconds);
    // Starts a background save now instead of after the delay.
    void SaveAsync();
    // Waits until the background saves requested so far have finished.
    void Flush();

    bool dirty() const { return changeCount_ != savedChangeCount_; }
    const std::string& path() const { return path_; }
    const std::string& directory() const { return directory_; }
    SettingsSource loadSource() const { return loadSource_; }
    // Non-empty while saving is refused (a newer-version or an unreadable file is present).
    const std::string& saveBlockedReason() const { return saveBlockedReason_; }
    // Paths Load found but could not read.
    const std::vector<std::string>& unreadablePaths() const { return unreadable_; }
    // Counts streaks of failed or refused saves (a streak ends with a successful save), so a
    // caller can report each once; lastSaveError() is the newest streak's reason.
    std::uint64_t saveFailureStreaks() const { return failureStreaks_; }
    const std::string& lastSaveError() const { return lastSaveError_; }

    static constexpr int kSetAsideKept = 3;
    double autosaveDelay() const { return autosaveDelay_; }
    void SetAutosaveDelay(double seconds) { autosaveDelay_ = seconds; }

private:
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const noexcept {
            return std::hash<std::string_view>{}(key);
        }
    };
    using Map = std::unordered_map<std::string, SettingValue, KeyHash, std::equal_to<>>;

    template <typename T>
    void SetNumber(std::string_view key, T value);
    void MarkChanged() { ++changeCount_; }

    // Copies the entries into `into`, reusing its strings' capacity.
    void TakeSnapshot(std::vector<SettingEntry>& into) const;
    // Runs on whichever thread saves; serialised by ioMutex_. Sorts `entries` in place.
    SaveResult Persist(std::vector<SettingEntry>& entries);
    bool CommitTemp(std::string& err);
    void MoveAside(const std::string& path, const std::string& reason);
    // The n to use for <path><suffix><n>: one above the highest present, so the newest has
    // the highest number; removes the oldest files beyond kSetAsideKept - 1.
    int NextAsideNumber(const std::string& path, const std::string& suffix);
    void Block(std::string reason);
    void RecheckUnreadable();
    void NoteFailure(const std::string& error);

    void StartBackgroundSave();
    void PollBackgroundSave(std::optional<double> now);
    void WaitForBackgroundSave();
    void FinishSave(const SaveResult& result, std::uint64_t changeCount, std::optional<double> now);
    void WorkerLoop();

    std::string directory_;
    FileSystem& fs_;
    std::string fileName_;
    std::string path_;
    std::string tempPath_;
    std::string backupPath_;

    // Main thread only.
    Map entries_;
    std::uint64_t changeCount_ = 0;
    std::uint64_t savedChangeCount_ = 0;
    std::optional<double> dirtySince_;
    double autosaveDelay_ = 1.0;
    bool saveRequested_ = false;
    bool inFlight_ = false;
    std::uint64_t inFlightChangeCount_ = 0;
    bool failing_ = false;
    SettingsSource loadSource_ = SettingsSource::None;
    std::string saveBlockedReason_;
    bool blockedByNewer_ = false;
    std::vector<std::string> unreadable_;
    std::uint64_t failureStreaks_ = 0;
    std::string lastSaveError_;

    std::mutex ioMutex_;
    std::uint64_t generation_ = 0;  // highest generation on disk or attempted; under ioMutex_
    // Under ioMutex_; kept between saves so a warm save allocates nothing.
    PrefsFormat::Document document_;
    std::string text_;
    std::string syncDirectory_;  // the directory fsynced after the renames

    // The snapshot a save writes: filled on the main thread while no save is in flight,
    // handed to the worker and back, so its capacity survives from save to save.
    std::vector<SettingEntry> snapshot_;
    // The entries in key order, rebuilt for each snapshot: slot i of the snapshot then gets
    // the same key every time, so its strings keep their room and a save allocates nothing.
    mutable std::vector<const Map::value_type*> snapshotOrder_;

    std::mutex workerMutex_;
    std::condition_variable workerCv_;
    bool job_ = false;
    std::optional<SaveResult> jobResult_;
    bool stopWorker_ = false;
    std::thread worker_;
};

}  // namespace engine
