/*
 * Gives store tests a private directory, raw file access, a record of log lines, and control over
 * file system calls. FaultyFileSystem passes calls on to the real file system, but counts each one
 * first and can make matching ones fail. Its write hook is where a Gate is plugged in: the worker
 * stops in Enter, the test learns of it through WaitEntered, acts, and calls Open. Counters, log
 * lines and gate state may be used from both threads, while the fault and the hook have no lock
 * and must be set only when no background save is running.
 */
#pragma once
#include <stdlib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <mutex>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/store/FileSystem.h"

namespace engine::storetest {

// Owns a fresh directory and deletes it with its contents at the end of the scope. Copying is
// disabled because the first copy to go would remove the directory under the other.
class TempDir {
public:
    TempDir() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "citydrive-store-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so it needs a writable buffer, and pattern
        // holds the final name afterwards.
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~TempDir() {
        // The error_code form keeps a failed cleanup from throwing out of a destructor.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

// A missing file gives an empty string, just like an empty one; tests that care about the
// difference ask fs::exists.
inline std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Replaces old content. The stream closes on return, so a store made next sees all the bytes. The
// parent directory must already exist.
inline void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Captures everything logged while alive.
class LogCapture {
public:
    // The sink holds this, so the object must stay at its address. The lock lets one thread log
    // while another reads the lines.
    LogCapture() {
        previous_ = Log::SetSink([this](LogLevel level, std::string_view text) {
            std::lock_guard lock(mutex_);
            lines_.push_back({level, std::string(text)});
        });
    }
    // Puts back the sink found at construction, so nested captures work as long as the inner one
    // ends first.
    ~LogCapture() { Log::SetSink(std::move(previous_)); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> warnings() const {
        std::lock_guard lock(mutex_);
        std::vector<std::string> out;
        for (const auto& [level, text] : lines_) {
            if (level == LogLevel::Warning) out.push_back(text);
        }
        return out;
    }
    std::string all() const {
        std::lock_guard lock(mutex_);
        std::ostringstream out;
        for (const auto& [level, text] : lines_) out << LogLevelName(level) << ": " << text << "\n";
        return out.str();
    }
    void Clear() {
        std::lock_guard lock(mutex_);
        lines_.clear();
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::pair<LogLevel, std::string>> lines_;
    Log::Sink previous_;
};

// The values index perOp_ in FaultyFileSystem, which has nine slots for these nine operations;
// adding one means enlarging that array.
enum class FsOp {
    Read,
    Write,
    Fsync,
    Rename,
    Kind,
    CreateDirectories,
    FsyncDirectory,
    List,
    Remove
};

// The real file system with call counting, one injectable failure, and an optional hook
// that runs before each write (to hold a background save at a known point).
class FaultyFileSystem final : public FileSystem {
public:
    struct Fault {
        FsOp op;
        std::string pathSuffix;  // the failing call's first path ends with this
    };
    // Stays active until reset, so every matching call fails and not just the first.
    std::optional<Fault> fault;
    std::function<void()> beforeWrite;

    int calls() const { return calls_.load(); }
    int calls(FsOp op) const { return perOp_[static_cast<int>(op)].load(); }
    void ResetCounts() {
        calls_ = 0;
        for (auto& c : perOp_) c = 0;
    }

    bool ReadFile(const std::string& path, std::string& out, std::string& err) override {
        if (Hit(FsOp::Read, path, err)) return false;
        return real().ReadFile(path, out, err);
    }
    bool WriteFile(const std::string& path, std::string_view data, std::string& err) override {
        // Runs before the call is counted, so a write held at a gate does not show in
        // calls(FsOp::Write) yet.
        if (beforeWrite) beforeWrite();
        if (Hit(FsOp::Write, path, err)) {
            // A failing write usually leaves part of the data behind.
            std::string ignored;
            // Uses its own error string so that the injected message in err survives. A 78-byte
            // file is left with its first 39 bytes, which is a torn tmp for the next load.
            real().WriteFile(path, data.substr(0, data.size() / 2), ignored);
            return false;
        }
        return real().WriteFile(path, data, err);
    }
    bool Fsync(const std::string& path, std::string& err) override {
        if (Hit(FsOp::Fsync, path, err)) return false;
        return real().Fsync(path, err);
    }
    bool Rename(const std::string& from, const std::string& to, std::string& err) override {
        // Only the source path is compared with the fault; the target plays no part.
        if (Hit(FsOp::Rename, from, err)) return false;
        return real().Rename(from, to, err);
    }
    // A failing look reads as a path that is there but cannot be examined.
    PathKind Kind(const std::string& path, std::string& err) override {
        if (Hit(FsOp::Kind, path, err)) return PathKind::Unknown;
        return real().Kind(path, err);
    }
    bool ListDirectory(const std::string& path, std::vector<std::string>& names,
                       std::string& err) override {
        if (Hit(FsOp::List, path, err)) return false;
        return real().ListDirectory(path, names, err);
    }
    bool RemoveFile(const std::string& path, std::string& err) override {
        if (Hit(FsOp::Remove, path, err)) return false;
        return real().RemoveFile(path, err);
    }
    bool CreateDirectories(const std::string& path, std::string& err) override {
        if (Hit(FsOp::CreateDirectories, path, err)) return false;
        return real().CreateDirectories(path, err);
    }
    bool FsyncDirectory(const std::string& path, std::string& err) override {
        if (Hit(FsOp::FsyncDirectory, path, err)) return false;
        return real().FsyncDirectory(path, err);
    }

private:
    static FileSystem& real() { return FileSystem::Real(); }
    void Count(FsOp op) {
        ++calls_;
        ++perOp_[static_cast<int>(op)];
    }
    bool Hit(FsOp op, const std::string& path, std::string& err) {
        // Counted before the fault is looked at, so failed attempts are included in the totals.
        Count(op);
        if (!fault || fault->op != op) return false;
        const std::string& suffix = fault->pathSuffix;
        // The length test comes first because the subtraction is unsigned and would wrap for a
        // path shorter than the suffix. An empty suffix passes both tests and matches every path.
        if (path.size() < suffix.size() ||
            path.compare(path.size() - suffix.size(), suffix.size(), suffix) != 0) {
            return false;
        }
        err = "injected failure on '" + path + "'";
        return true;
    }

    // Atomic because a background save counts on its own thread while the test reads.
    std::atomic<int> calls_{0};
    std::atomic<int> perOp_[9]{};
};

// Holds a background save inside WriteFile until Open(); gives up after a timeout so a
// main thread that wrongly waits for the save shows up as a failure, not a hang.
class Gate {
public:
    void Enter() {
        std::unique_lock lock(mutex_);
        entered_ = true;
        cv_.notify_all();
        // The condition is checked before waiting, so a gate that is already open lets the caller
        // through at once, and a spurious wake-up does not. A false result means five seconds
        // passed without Open.
        if (!cv_.wait_for(lock, std::chrono::seconds(5), [this] { return open_; }))
            timedOut_ = true;
    }
    // Returns false if nobody enters within five seconds, so a save that does not start fails the
    // test quickly. An entry that happened before the call counts too.
    bool WaitEntered() {
        std::unique_lock lock(mutex_);
        return cv_.wait_for(lock, std::chrono::seconds(5), [this] { return entered_; });
    }
    void Open() {
        std::lock_guard lock(mutex_);
        // There is no way to close the gate again, so later writes through the same hook are not
        // held.
        open_ = true;
        cv_.notify_all();
    }
    bool timedOut() const {
        std::lock_guard lock(mutex_);
        return timedOut_;
    }

private:
    mutable std::mutex mutex_;
    std::condition_variable cv_;
    bool entered_ = false;
    bool open_ = false;
    bool timedOut_ = false;
};

}  // namespace engine::storetest
