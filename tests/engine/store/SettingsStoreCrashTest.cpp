/*
 * Kills a process again and again while it saves settings and checks that no save it had confirmed
 * is ever lost. Each round forks a child that saves a growing counter and reports every successful
 * save through a pipe; the parent kills it after a random delay, reads the last report and loads
 * the store afresh from the same directory. The directory is kept between rounds, so each child
 * goes on from what the previous one left behind.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <random>
#include <thread>

#include "engine/store/SettingsStore.h"
#include "engine/store/StoreTestSupport.h"

namespace engine {
namespace {

using storetest::LogCapture;
using storetest::TempDir;

// Saves an ever-growing counter and acknowledges each successful save on the pipe. The
// padding changes the file size so kills land at different offsets of the write.
[[noreturn]] void RunSavingChild(const std::string& directory, int ackFd) {
    SettingsStore store(directory);
    std::int32_t value = store.GetInt("counter");
    // Bounds the child's life in case the parent goes away before killing it; the parent itself
    // waits 12 ms at most.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
        ++value;
        store.SetInt("counter", value);
        store.SetString("padding", std::string(static_cast<std::size_t>(value % 700), 'p'));
        // The report goes out only after Save has succeeded, so a value on the pipe is a promise.
        // Four bytes are written to a pipe in one piece, so a kill cannot leave half a value.
        if (store.Save().ok && ::write(ackFd, &value, sizeof value) != sizeof value) break;
    }
    ::_exit(0);
}

// Reads until end of file, which comes only when every write end is closed: the parent must have
// closed its own and the child must be dead, or this blocks.
std::int32_t ReadLastAck(int fd, std::int32_t previous, int& ackCount) {
    std::string bytes;
    char buffer[4096];
    ssize_t n;
    while ((n = ::read(fd, buffer, sizeof buffer)) > 0)
        bytes.append(buffer, static_cast<std::size_t>(n));
    ackCount += static_cast<int>(bytes.size() / sizeof(std::int32_t));
    // A child killed before its first report leaves nothing to read, and the earlier promise still
    // stands.
    if (bytes.size() < sizeof(std::int32_t)) return previous;
    std::int32_t last;
    // Takes the last whole value: for 12 bytes the offset is (3 - 1) * 4 = 8.
    std::memcpy(&last, bytes.data() + (bytes.size() / sizeof last - 1) * sizeof last, sizeof last);
    return last;
}

TEST(SettingsStoreCrashTest, SigkillDuringSavesNeverLosesAnAcknowledgedSave) {
    TempDir dir;
    LogCapture logs;  // torn tmp files after a kill are reported, expectedly
    // A new seed per run varies the delays. Repeating one repeats the delays, but not the exact
    // point at which a kill lands.
    const unsigned seed = std::random_device{}();
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> delayUs(0, 12000);
    SCOPED_TRACE("seed " + std::to_string(seed));

    constexpr int kKills = 200;
    int kills = 0;
    int acks = 0;
    // Indexed by SettingsSource, whose values must therefore stay within 0 to 3.
    int loads[4] = {};
    std::int32_t lastAck = 0;
    while (kills < kKills) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(fds[0]);
            // Does not return, so the child never goes on into the parent's loop; it leaves
            // through _exit, which skips the exit handlers and buffered output inherited from the
            // parent.
            RunSavingChild(dir.path(), fds[1]);
        }
        ::close(fds[1]);
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(rng)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        lastAck = ReadLastAck(fds[0], lastAck, acks);
        ::close(fds[0]);
        // A child that ended on its own was not interrupted in a save, so the round would prove
        // nothing.
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the child stopped by itself";
        ++kills;

        SettingsStore fresh(dir.path());
        ++loads[static_cast<int>(fresh.loadSource())];
        // Before the first confirmed save there may be no file yet, and loading nothing is then
        // correct.
        if (lastAck > 0) {
            ASSERT_NE(fresh.loadSource(), SettingsSource::None) << "after kill " << kills;
            // The counter may be higher than the last report, since a kill can fall between a
            // finished save and its write to the pipe.
            ASSERT_GE(fresh.GetInt("counter"), lastAck) << "after kill " << kills;
        }
    }

    // Only an unfinished tmp may ever be found damaged.
    int tornTemps = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        const std::string name = entry.path().filename().string();
        if (name.find(".damaged-") == std::string::npos) continue;
        // Searching backwards from position 0 tests for a prefix, so a set-aside copy of the main
        // file or the backup fails here.
        EXPECT_EQ(name.rfind("settings.prefs.tmp.damaged-", 0), 0u) << name;
        ++tornTemps;
    }
    EXPECT_LE(tornTemps, SettingsStore::kSetAsideKept) << "old torn copies pile up";
    // Without a single confirmed save the checks in the loop would all have been skipped.
    EXPECT_GT(acks, 0);
    std::printf(
        "[ crash    ] kills %d, acknowledged saves %d, last acknowledged %d; fresh loads from "
        "file %d, tmp %d, bak %d, none %d; torn tmp files kept aside %d\n",
        kills, acks, lastAck, loads[static_cast<int>(SettingsSource::File)],
        loads[static_cast<int>(SettingsSource::Temp)],
        loads[static_cast<int>(SettingsSource::Backup)],
        loads[static_cast<int>(SettingsSource::None)], tornTemps);
}

}  // namespace
}  // namespace engine
