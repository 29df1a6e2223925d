/*
 * Runs SettingsStore against real temporary directories and checks both what it returns and the
 * bytes it leaves on disk. The tests go from values in memory, through the exact file text, to
 * recovery from damaged, newer or unreadable files, and on to failed saves and timed background
 * saves. A typical test writes files or makes a store, acts on it, then opens a second store on
 * the same directory, so that the result comes from disk and not from memory. Time is passed to
 * Tick as plain numbers, so no test sleeps to make a save due. Flush is called before results of a
 * background save are checked, because until then the worker may still be writing.
 */
#include <gtest/gtest.h>

#include <bit>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <random>

#include "engine/store/PrefsFormat.h"
#include "engine/store/SettingsStore.h"
#include "engine/store/StoreTestSupport.h"

namespace engine {
namespace {

using storetest::FaultyFileSystem;
using storetest::FsOp;
using storetest::Gate;
using storetest::LogCapture;
using storetest::ReadBytes;
using storetest::TempDir;
using storetest::WriteBytes;

namespace fs = std::filesystem;

// Builds a float from its exact bit pattern, which is the way to get a NaN with a chosen payload;
// a decimal literal cannot express one.
float FloatFromBits(std::uint32_t bits) {
    return std::bit_cast<float>(bits);
}
// Floats are compared through their bits because == is wrong for a round trip: NaN differs from
// itself, and -0.0f equals 0.0f although the sign bit was lost.
std::uint32_t Bits(float f) {
    return std::bit_cast<std::uint32_t>(f);
}

// --- in-memory behaviour -------------------------------------------------------------------

TEST(SettingsStoreTest, WrongTypeAndMissingKeysReturnTheDefault) {
    TempDir dir;
    SettingsStore store(dir.path());
    store.SetInt("i", 7);
    store.SetFloat("f", 2.5f);
    store.SetString("s", "text");

    EXPECT_EQ(store.GetInt("i", -1), 7);
    // Int and float do not convert into each other: the stored 7 is not handed out as 7.0f, and
    // the 2.5f under "f" is not cut to 2 for GetInt.
    EXPECT_EQ(store.GetFloat("i", -1.f), -1.f);
    EXPECT_EQ(store.GetString("i", "def"), "def");
    EXPECT_EQ(store.GetInt("f", -1), -1);
    EXPECT_EQ(store.GetString("f", "def"), "def");
    EXPECT_EQ(store.GetInt("s", -1), -1);
    EXPECT_EQ(store.GetFloat("s", -1.f), -1.f);
    EXPECT_EQ(store.GetInt("missing", 42), 42);
    EXPECT_EQ(store.GetFloat("missing", 4.5f), 4.5f);
    EXPECT_EQ(store.GetString("missing", "def"), "def");
    // Without a second argument the fallback is 0 for an int and the empty string for a string.
    EXPECT_EQ(store.GetInt("missing"), 0);
    EXPECT_EQ(store.GetString("missing"), "");
}

TEST(SettingsStoreTest, SettingAnotherTypeReplacesAndDeletesAreDirtyOnlyWhenTheyChangeSomething) {
    TempDir dir;
    SettingsStore store(dir.path());
    store.SetInt("k", 1);
    store.SetString("k", "now a string");
    // A key holds one value of one type, so storing a string makes the earlier int unreachable.
    // The count of 1 after three types confirms that nothing is kept per type.
    EXPECT_EQ(store.GetInt("k", -1), -1);
    EXPECT_EQ(store.GetString("k"), "now a string");
    store.SetFloat("k", 0.5f);
    EXPECT_EQ(store.GetString("k", "gone"), "gone");
    EXPECT_EQ(store.GetFloat("k"), 0.5f);
    EXPECT_EQ(store.count(), 1u);
    // Saving clears the dirty flag, which gives the next checks a clean starting point; without it
    // dirty() would still be true from the first calls.
    ASSERT_TRUE(store.Save());

    store.SetFloat("k", 0.5f);
    store.DeleteKey("absent");
    EXPECT_FALSE(store.dirty()) << "rewriting the same value or deleting nothing is no change";
    // Going from 0.5 to -0.5 and back ends on the saved value, yet the store must count as dirty:
    // each set is compared with the value before it, not with what is on disk.
    store.SetFloat("k", -0.5f);
    store.SetFloat("k", 0.5f);
    EXPECT_TRUE(store.dirty());

    store.SetInt("other", 3);
    store.DeleteKey("k");
    EXPECT_FALSE(store.HasKey("k"));
    ASSERT_TRUE(store.Save());
    {
        // The deletion has to reach the file as well. This store is closed before the next save so
        // that its view of the directory ends here.
        SettingsStore reloaded(dir.path());
        EXPECT_FALSE(reloaded.HasKey("k"));
        EXPECT_EQ(reloaded.GetInt("other"), 3);
    }
    // An emptied store still writes a valid file with no entries. Loading it must report File with
    // count 0; falling back to the backup would bring "other" back to life.
    store.DeleteAll();
    EXPECT_EQ(store.count(), 0u);
    ASSERT_TRUE(store.Save());
    SettingsStore reloaded(dir.path());
    EXPECT_EQ(reloaded.count(), 0u);
    EXPECT_EQ(reloaded.loadSource(), SettingsSource::File);
}

// --- round trip and format -----------------------------------------------------------------

TEST(SettingsStoreTest, EveryValueRoundTripsExactly) {
    // Each entry is a value that a text format could easily bend: both ends of the int range, NaN
    // payloads, signed zero, the smallest denormal, control bytes, invalid UTF-8, and strings that
    // look like the format itself. Strings with an embedded NUL pass their length, since a plain
    // literal would end at the first NUL: "key\0nul" is 7 bytes.
    const std::vector<SettingEntry> table = {
        {"int.min", std::int32_t{INT_MIN}},
        {"int.max", std::int32_t{INT_MAX}},
        {"int.zero", std::int32_t{0}},
        {"int.minus.one", std::int32_t{-1}},
        {"float.quiet.nan", FloatFromBits(0x7fc00000)},
        {"float.nan.payload", FloatFromBits(0x7fc12345)},
        {"float.signalling.nan", FloatFromBits(0x7f800001)},
        {"float.negative.nan", FloatFromBits(0xffc00001)},
        {"float.minus.zero", -0.0f},
        {"float.plus.inf", std::numeric_limits<float>::infinity()},
        {"float.minus.inf", -std::numeric_limits<float>::infinity()},
        {"float.denormal", FloatFromBits(0x00000001)},
        {"float.max", std::numeric_limits<float>::max()},
        {"float.third", 1.0f / 3.0f},
        {"string.empty", std::string()},
        {"string.unicode", std::string("h\xc3\xa9llo w\xc3\xb6rld \xf0\x9f\x9a\x97 \xe8\xa1\x97")},
        {"string.newlines", std::string("line1\nline2\r\n\n")},
        {"string.nul", std::string("a\0b\0", 4)},
        {"string.backslashes", std::string("C:\\dir\\x41\\\\ \\x")},
        {"string.spaces", std::string("  two  spaces ")},
        {"string.controls", std::string("\t\x01\x1f\x7f")},
        {"string.invalid.utf8", std::string("\xff\xfe\xc3")},
        {"string.looks.like.format", std::string("checksum 0000000000000000\ni x 1")},
        {std::string(), std::string("empty key")},
        {std::string("key\0nul", 7), std::int32_t{1}},
        {"key with spaces", std::int32_t{2}},
        {"key\nwith\nnewlines", std::int32_t{3}},
        {"\xd0\xba\xd0\xbb\xd1\x8e\xd1\x87", std::int32_t{4}},
        {"\\", std::int32_t{5}},
        {"\\x20", std::int32_t{6}},
    };
    TempDir dir;
    {
        SettingsStore store(dir.path());
        for (const auto& [key, value] : table) {
            // get_if gives null unless the variant holds that type, so for each of these entries
            // just one of the three setters runs.
            if (const auto* i = std::get_if<std::int32_t>(&value)) store.SetInt(key, *i);
            if (const auto* f = std::get_if<float>(&value)) store.SetFloat(key, *f);
            if (const auto* s = std::get_if<std::string>(&value)) store.SetString(key, *s);
        }
        ASSERT_TRUE(store.Save());
    }
    SettingsStore loaded(dir.path());
    EXPECT_EQ(loaded.loadSource(), SettingsSource::File);
    // Equal counts show that no two keys were merged by escaping, such as a key of the four
    // characters \x20 being read back as a single space.
    EXPECT_EQ(loaded.count(), table.size());
    for (const auto& [key, value] : table) {
        SCOPED_TRACE(testing::PrintToString(key));
        ASSERT_TRUE(loaded.HasKey(key));
        if (const auto* i = std::get_if<std::int32_t>(&value)) {
            // The fallback ~*i differs from *i for every int, so a value that failed to load
            // cannot pass by luck. For a stored 0 the fallback is -1.
            EXPECT_EQ(loaded.GetInt(key, ~*i), *i);
        }
        if (const auto* f = std::get_if<float>(&value)) {
            // Compared as bits, so NaN entries can match and a lost minus sign on zero is noticed.
            EXPECT_EQ(Bits(loaded.GetFloat(key, 12345.f)), Bits(*f));
        }
        if (const auto* s = std::get_if<std::string>(&value)) {
            EXPECT_EQ(loaded.GetString(key, "default"), *s);
        }
    }
    EXPECT_FALSE(loaded.HasKey("string.missing"));
    EXPECT_EQ(loaded.GetString("string.missing", "default"), "default");
    // A stored empty string is a value, not an absence: it comes back as "" and does not trigger
    // the default.
    EXPECT_EQ(loaded.GetString("string.empty", "default"), "");
}

// Two stores get the same three values in opposite order and must write identical bytes. The text
// is then compared with a literal, which pins the format: a change that breaks this test also
// changes how existing files read.
TEST(SettingsStoreTest, FileIsTheSameWhateverTheInsertionOrder) {
    TempDir a;
    TempDir b;
    {
        SettingsStore store(a.path());
        store.SetString("player name", "Ana\\Lu\n");
        store.SetInt("graphics.quality", 2);
        store.SetFloat("audio.volume", 0.75f);
        ASSERT_TRUE(store.Save());
    }
    {
        SettingsStore store(b.path());
        store.SetFloat("audio.volume", 0.75f);
        store.SetInt("graphics.quality", 2);
        store.SetString("player name", "Ana\\Lu\n");
        ASSERT_TRUE(store.Save());
    }
    const std::string bytes = ReadBytes(a / "settings.prefs");
    EXPECT_EQ(bytes, ReadBytes(b / "settings.prefs"));
    // Entries are sorted by key, with the type letter in front. The float 0.75 is stored as its
    // bits, 3f400000. In strings a space becomes \x20, a backslash is doubled and a newline
    // becomes \x0a, so every entry stays on one line and fields can be split at spaces. The first
    // save in a fresh directory has generation 1.
    const std::string body =
        "citydrive-prefs 1\n"
        "generation 1\n"
        "f audio.volume 3f400000\n"
        "i graphics.quality 2\n"
        "s player\\x20name Ana\\\\Lu\\x0a\n";
    // Sixteen hex digits for the 64-bit checksum, plus the terminating NUL.
    char sum[17];
    std::snprintf(sum, sizeof sum, "%016llx",
                  static_cast<unsigned long long>(PrefsFormat::Checksum(body)));
    // The checksum covers every byte before its own line, including the newline that ends the last
    // entry.
    EXPECT_EQ(bytes, body + "checksum " + sum + "\n");
}

TEST(SettingsStoreTest, DefaultDirectoryFollowsXdgThenHome) {
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    const char* oldHome = std::getenv("HOME");
    // Copied into strings at once, because the setenv calls below may invalidate the pointers that
    // getenv returned. An empty optional records that the variable was not set at all.
    const std::optional<std::string> savedXdg =
        oldXdg ? std::optional<std::string>(oldXdg) : std::nullopt;
    const std::optional<std::string> savedHome =
        oldHome ? std::optional<std::string>(oldHome) : std::nullopt;

    ::setenv("HOME", "/home/driver", 1);
    ::setenv("XDG_DATA_HOME", "/data/xdg", 1);
    // An absolute XDG_DATA_HOME wins over HOME.
    EXPECT_EQ(SettingsStore::DefaultDirectory(), "/data/xdg/citydrive");
    ::setenv("XDG_DATA_HOME", "", 1);
    // A variable that is set but empty counts as unset, and a relative path is ignored too; both
    // lead to the directory under HOME.
    EXPECT_EQ(SettingsStore::DefaultDirectory(), "/home/driver/.local/share/citydrive");
    ::setenv("XDG_DATA_HOME", "relative/dir", 1);
    EXPECT_EQ(SettingsStore::DefaultDirectory(), "/home/driver/.local/share/citydrive");

    // The environment belongs to the whole process, so later tests would see leftovers. The checks
    // above are EXPECT and not ASSERT, so a failing one still gets here. A variable that was
    // absent is removed again, not set to an empty string.
    if (savedXdg)
        ::setenv("XDG_DATA_HOME", savedXdg->c_str(), 1);
    else
        ::unsetenv("XDG_DATA_HOME");
    if (savedHome)
        ::setenv("HOME", savedHome->c_str(), 1);
    else
        ::unsetenv("HOME");
}

TEST(SettingsStoreTest, FirstSaveCreatesTheDirectory) {
    TempDir dir;
    // Three levels that do not exist yet, so the save has to create the parents and not only the
    // last directory.
    const std::string nested = dir / "a/b/citydrive";
    SettingsStore store(nested);
    EXPECT_FALSE(fs::exists(nested)) << "loading must not create anything";
    store.SetInt("x", 1);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(store.path(), nested + "/settings.prefs");
    EXPECT_TRUE(fs::is_regular_file(store.path()));
}

// --- damaged files -------------------------------------------------------------------------

// Two generations of a real save: bak holds level=1, file holds level=2 (and tmp gen 3).
struct Generations {
    // The bytes of the file after the first, second and third save. The level equals the
    // generation in each, so reading "level" tells which file was loaded.
    std::string g1, g2, g3;
    static const Generations& Get() {
        // Built on the first call and shared afterwards. The bytes are copied out, so the
        // temporary directory can go as soon as the lambda returns.
        static const Generations gens = [] {
            TempDir dir;
            Generations g;
            SettingsStore store(dir.path());
            store.SetString("name", "Ana");
            for (int level = 1; level <= 3; ++level) {
                store.SetInt("level", level);
                // ASSERT macros work only in functions returning void, so a failed save ends the
                // run here; going on would hand empty bytes to the tests that build on them.
                if (!store.Save()) std::abort();
                (level == 1 ? g.g1 : level == 2 ? g.g2 : g.g3) = ReadBytes(store.path());
            }
            return g;
        }();
        return gens;
    }
};

// Closes a handwritten body with a correct checksum. A reader then cannot turn the file down for
// its checksum and has to notice what is wrong in the body itself.
std::string WithChecksum(const std::string& body) {
    char sum[17];
    std::snprintf(sum, sizeof sum, "%016llx",
                  static_cast<unsigned long long>(PrefsFormat::Checksum(body)));
    return body + "checksum " + sum + "\n";
}

// One broken file, with a name that SCOPED_TRACE prints when it is not handled as expected.
struct DamagedCase {
    std::string name;
    std::string bytes;
};

// Collects broken variants of the second generation: every truncation, every single-bit flip,
// junk, and files whose checksum is right but whose content breaks one rule of the format. Each
// one must be treated as damaged.
std::vector<DamagedCase> DamagedFiles() {
    const std::string& good = Generations::Get().g2;
    std::vector<DamagedCase> cases;
    cases.push_back({"empty", ""});
    // Length 0 is the "empty" case above, so this starts at 1. The last round drops only the final
    // newline, so even a file whose visible text is complete counts as cut off.
    for (std::size_t n = 1; n < good.size(); ++n) {
        cases.push_back({"truncated at " + std::to_string(n), good.substr(0, n)});
    }
    // Flips each bit on its own. Some results look plausible: flipping bit 1 of the version digit
    // turns '1' (0x31) into '3' (0x33). Since the checksum no longer fits, that must be taken as
    // damage and not as a file from a newer version, which would block saving.
    for (std::size_t i = 0; i < good.size(); ++i) {
        for (int bit = 0; bit < 8; ++bit) {
            std::string flipped = good;
            flipped[i] = static_cast<char>(flipped[i] ^ (1 << bit));
            cases.push_back(
                {"bit " + std::to_string(bit) + " of byte " + std::to_string(i), flipped});
        }
    }
    // The fixed seed gives the same 300 bytes on every run, so a failure can be repeated.
    std::mt19937 rng(7);
    std::string garbage(300, '\0');
    for (char& c : garbage) c = static_cast<char>(rng());
    cases.push_back({"garbage", garbage});
    // The first part is a complete valid file here and in the next case, so a reader that stops
    // after the checksum line would wrongly accept both.
    cases.push_back({"trailing data", good + "x"});
    cases.push_back({"doubled", good + good});
    // From here on the checksums are correct. The format allows one spelling for each content, so
    // 02 for 2, upper-case hex or an escaped plain letter is rejected even though its meaning is
    // clear.
    cases.push_back({"wrong magic", WithChecksum("citydrive-prefz 1\ngeneration 2\ni level 2\n")});
    cases.push_back({"version zero", WithChecksum("citydrive-prefs 0\ngeneration 2\ni level 2\n")});
    cases.push_back({"no generation", WithChecksum("citydrive-prefs 1\ni level 2\n")});
    cases.push_back(
        {"non-canonical int", WithChecksum("citydrive-prefs 1\ngeneration 2\ni level 02\n")});
    // One more than the largest 32-bit int, 2147483647; it must be refused and not wrapped to a
    // negative number.
    cases.push_back({"int out of range",
                     WithChecksum("citydrive-prefs 1\ngeneration 2\ni level 2147483648\n")});
    cases.push_back(
        {"short float", WithChecksum("citydrive-prefs 1\ngeneration 2\nf level 3f80\n")});
    cases.push_back(
        {"upper-case float", WithChecksum("citydrive-prefs 1\ngeneration 2\nf level 3F800000\n")});
    // \x6c is the letter l, so the key would decode to "level", but the writer leaves plain
    // letters unescaped.
    cases.push_back(
        {"needless escape", WithChecksum("citydrive-prefs 1\ngeneration 2\ni \\x6cevel 2\n")});
    cases.push_back({"bad escape", WithChecksum("citydrive-prefs 1\ngeneration 2\ns level \\q\n")});
    cases.push_back({"unknown type", WithChecksum("citydrive-prefs 1\ngeneration 2\nd level 2\n")});
    cases.push_back(
        {"extra field", WithChecksum("citydrive-prefs 1\ngeneration 2\ni level 2 3\n")});
    cases.push_back(
        {"unsorted",
         WithChecksum("citydrive-prefs 1\ngeneration 2\ni level 2\ns name Ana\ni b 1\n")});
    // Keys must rise strictly, so equal neighbours are as wrong as the unsorted b after name in
    // the case before.
    cases.push_back(
        {"duplicate key", WithChecksum("citydrive-prefs 1\ngeneration 2\ni level 2\ni level 3\n")});
    return cases;
}

// Puts each broken file beside a good backup and expects the same outcome: the backup's values,
// the broken bytes kept under a new name, and a single warning that names the file.
TEST(SettingsStoreTest, DamagedFileFallsBackToBackupAndIsKeptAside) {
    const std::string& backup = Generations::Get().g1;
    const std::vector<DamagedCase> cases = DamagedFiles();
    std::size_t checked = 0;
    for (const DamagedCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        WriteBytes(dir / "settings.prefs", c.bytes);
        WriteBytes(dir / "settings.prefs.bak", backup);
        LogCapture logs;
        SettingsStore store(dir.path());

        EXPECT_EQ(store.loadSource(), SettingsSource::Backup);
        EXPECT_EQ(store.GetInt("level"), 1);
        EXPECT_EQ(store.GetString("name"), "Ana");
        EXPECT_FALSE(fs::exists(dir / "settings.prefs"));
        // The set-aside copy must match byte for byte, as it may be all that is left of the user's
        // newer settings.
        EXPECT_EQ(ReadBytes(dir / "settings.prefs.damaged-1"), c.bytes);
        const auto warnings = logs.warnings();
        // ASSERT, because the next line reads warnings[0] and must not run on an empty list.
        ASSERT_EQ(warnings.size(), 1u) << logs.all();
        EXPECT_NE(warnings[0].find(dir / "settings.prefs"), std::string::npos) << warnings[0];
        // Loading from the backup is not a change by the caller, so it alone does not ask for a
        // save.
        EXPECT_FALSE(store.dirty());
        // There are hundreds of cases and one defect would tend to fail many of them, so the loop
        // stops at the first. The count after the loop then falls short and shows how many had
        // passed.
        if (testing::Test::HasFailure()) break;
        ++checked;
    }
    EXPECT_EQ(checked, cases.size());
}

TEST(SettingsStoreTest, DamagedFileWithoutUsableBackupGivesDefaults) {
    TempDir dir;
    // The first line takes 18 bytes with its newline, so 20 bytes end after the "ge" of
    // generation.
    const std::string bad = Generations::Get().g2.substr(0, 20);
    WriteBytes(dir / "settings.prefs", bad);
    WriteBytes(dir / "settings.prefs.bak", "garbage");
    // The number 1 is already taken, so the new casualty has to become damaged-2 and leave the
    // earlier one alone. The backup has its own numbering and starts at 1.
    WriteBytes(dir / "settings.prefs.damaged-1", "an earlier casualty");
    LogCapture logs;
    SettingsStore store(dir.path());
    EXPECT_EQ(store.loadSource(), SettingsSource::None);
    EXPECT_EQ(store.count(), 0u);
    EXPECT_EQ(ReadBytes(dir / "settings.prefs.damaged-1"), "an earlier casualty");
    EXPECT_EQ(ReadBytes(dir / "settings.prefs.damaged-2"), bad);
    EXPECT_EQ(ReadBytes(dir / "settings.prefs.bak.damaged-1"), "garbage");
    EXPECT_EQ(logs.warnings().size(), 2u) << logs.all();
    // Both files were moved away by the constructor, so a second load finds nothing to read and
    // returns false.
    EXPECT_FALSE(store.Load());

    // Damage does not block saving, because the bad files are already out of the way.
    store.SetInt("level", 9);
    ASSERT_TRUE(store.Save());
    SettingsStore reloaded(dir.path());
    EXPECT_EQ(reloaded.GetInt("level"), 9);
}

// A directory sitting at the file's path cannot be read as a file or replaced by a rename of the
// new file. It is moved aside whole, contents included, and the next save can take the path.
TEST(SettingsStoreTest, DirectoryInPlaceOfTheFileIsMovedAside) {
    TempDir dir;
    fs::create_directory(dir / "settings.prefs");
    WriteBytes(dir / "settings.prefs/inside", "keep me");
    WriteBytes(dir / "settings.prefs.bak", Generations::Get().g1);
    LogCapture logs;
    SettingsStore store(dir.path());
    EXPECT_EQ(store.GetInt("level"), 1);
    ASSERT_EQ(logs.warnings().size(), 1u) << logs.all();
    EXPECT_EQ(ReadBytes(dir / "settings.prefs.damaged-1/inside"), "keep me");

    store.SetInt("level", 5);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(SettingsStore(dir.path()).GetInt("level"), 5);
}

TEST(SettingsStoreTest, NewerVersionIsNeitherMovedNorOverwritten) {
    TempDir dir;
    // The checksum is valid but the version is 2, and the last line makes no sense in version 1.
    // The version must therefore be judged before the entries; otherwise this would count as
    // damage and be moved aside.
    const std::string newer =
        WithChecksum("citydrive-prefs 2\ngeneration 9\nq level 3 with new syntax\n");
    const std::string& backup = Generations::Get().g1;
    WriteBytes(dir / "settings.prefs", newer);
    WriteBytes(dir / "settings.prefs.bak", backup);
    LogCapture logs;
    SettingsStore store(dir.path());
    EXPECT_EQ(store.GetInt("level"), 1) << "the readable backup is used meanwhile";
    ASSERT_EQ(logs.warnings().size(), 1u) << logs.all();
    EXPECT_NE(logs.warnings()[0].find("version 2"), std::string::npos) << logs.warnings()[0];
    EXPECT_FALSE(store.saveBlockedReason().empty());

    store.SetInt("level", 4);
    const SaveResult result = store.Save();
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find("newer"), std::string::npos) << result.error;
    // With no delay the autosave is due at the first tick. Together with SaveAsync and Flush this
    // tries the background routes after the explicit save; all must respect the block, and the
    // change stays dirty.
    store.SetAutosaveDelay(0.0);
    store.Tick(1.0);
    store.SaveAsync();
    store.Flush();
    EXPECT_TRUE(store.dirty());
    EXPECT_EQ(ReadBytes(dir / "settings.prefs"), newer);
    EXPECT_EQ(ReadBytes(dir / "settings.prefs.bak"), backup);
    EXPECT_FALSE(fs::exists(dir / "settings.prefs.tmp"));
    // Refused attempts add no warnings to the one from loading, so a blocked store does not fill
    // the log while the game keeps ticking.
    EXPECT_EQ(logs.warnings().size(), 1u) << logs.all();
}

// Sets up the states an interrupted save can leave behind. A save writes tmp, renames the file to
// the backup, then renames tmp to the file, so the newest complete data may be in any of the
// three; the generation decides, not the file name.
TEST(SettingsStoreTest, NewestValidOfFileTempAndBackupWins) {
    const Generations& g = Generations::Get();
    struct Case {
        std::string name;
        // nullopt leaves the file out, while an empty string writes a file of zero bytes, which
        // counts as damaged and costs a warning.
        std::optional<std::string> file, tmp, bak;
        int level;
        SettingsSource source;
        int warnings;
    };
    // The torn tmp is cut at 30 bytes, just before the newline of the generation line: it already
    // names generation 3 but has no checksum, so it must lose to the file with generation 2.
    const std::vector<Case> cases = {
        {"file newer than backup", g.g2, std::nullopt, g.g1, 2, SettingsSource::File, 0},
        {"backup newer than file", g.g1, std::nullopt, g.g2, 2, SettingsSource::Backup, 0},
        {"torn tmp beside the file", g.g2, g.g3.substr(0, 30), g.g1, 2, SettingsSource::File, 1},
        {"empty tmp beside the file", g.g2, std::string(), g.g1, 2, SettingsSource::File, 1},
        {"tmp written, not yet renamed", g.g2, g.g3, g.g1, 3, SettingsSource::Temp, 0},
        {"between the two renames", std::nullopt, g.g3, g.g2, 3, SettingsSource::Temp, 0},
        {"only a backup", std::nullopt, std::nullopt, g.g1, 1, SettingsSource::Backup, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        if (c.file) WriteBytes(dir / "settings.prefs", *c.file);
        if (c.tmp) WriteBytes(dir / "settings.prefs.tmp", *c.tmp);
        if (c.bak) WriteBytes(dir / "settings.prefs.bak", *c.bak);
        LogCapture logs;
        SettingsStore store(dir.path());
        EXPECT_EQ(store.GetInt("level"), c.level);
        EXPECT_EQ(store.loadSource(), c.source);
        EXPECT_EQ(static_cast<int>(logs.warnings().size()), c.warnings) << logs.all();
        if (c.source == SettingsSource::Temp) {
            // The interrupted save is completed, as if it had not been interrupted.
            EXPECT_EQ(ReadBytes(dir / "settings.prefs"), g.g3);
            // Holds for both Temp cases. Before the first rename, g2 still has to move from the
            // file to the backup; between the renames it is already there and must not be
            // replaced.
            EXPECT_EQ(ReadBytes(dir / "settings.prefs.bak"), g.g2);
            EXPECT_FALSE(fs::exists(dir / "settings.prefs.tmp"));
        }
        // The next save must outrank every file present, whichever was loaded.
        store.SetInt("level", 10);
        ASSERT_TRUE(store.Save());
        SettingsStore reloaded(dir.path());
        EXPECT_EQ(reloaded.GetInt("level"), 10);
        EXPECT_EQ(reloaded.loadSource(), SettingsSource::File);
    }
}

// --- save failures and I/O -----------------------------------------------------------------

TEST(SettingsStoreTest, FailedSaveReportsKeepsChangesDirtyAndLosesNothing) {
    struct Case {
        std::string name;
        FsOp op;
        // Compared with the end of the call's first path. For a rename that is the source, so
        // "settings.prefs" hits the move to the backup but not the one from "settings.prefs.tmp".
        // An empty suffix matches every path.
        std::string suffix;
        bool oldFileIntact;  // else the new data may already be in place
        int levelOnDisk;     // what a fresh store finds: a complete tmp counts, being newer
    };
    // Only the failed write leaves a torn tmp, so a fresh store goes back to level 1. From the
    // fsync on, tmp is complete and newer, so level 2 is found although the save reported failure.
    // When the last rename fails the old file has already become the backup.
    const std::vector<Case> cases = {
        {"write of tmp", FsOp::Write, ".tmp", true, 1},
        {"fsync of tmp", FsOp::Fsync, ".tmp", true, 2},
        {"rename of file to backup", FsOp::Rename, "settings.prefs", true, 2},
        {"rename of tmp to file", FsOp::Rename, ".tmp", false, 2},
        {"fsync of directory", FsOp::FsyncDirectory, "", false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        FaultyFileSystem faulty;
        LogCapture logs;
        SettingsStore store(dir.path(), faulty);
        store.SetInt("level", 1);
        ASSERT_TRUE(store.Save());
        const std::string before = ReadBytes(store.path());

        store.SetInt("level", 2);
        // Set only after the first save, which has to succeed so that there is an old version to
        // lose.
        faulty.fault = FaultyFileSystem::Fault{c.op, c.suffix};
        const SaveResult failed = store.Save();
        EXPECT_FALSE(failed.ok);
        EXPECT_NE(failed.error.find("injected failure"), std::string::npos) << failed.error;
        EXPECT_TRUE(store.dirty());
        EXPECT_EQ(logs.warnings().size(), 1u) << logs.all();
        if (c.oldFileIntact) {
            EXPECT_EQ(ReadBytes(store.path()), before);
        }
        {
            // Takes over the log while the second store loads, because a torn tmp makes that store
            // warn too and would mix its line into logs.
            LogCapture quiet;
            // Uses the real file system, as a restart would. Loading may also finish the
            // interrupted save or move a torn tmp aside, so the retry below must cope with files
            // that changed since its own attempt.
            SettingsStore other(dir.path());
            EXPECT_EQ(other.GetInt("level"), c.levelOnDisk);
        }

        faulty.fault.reset();
        ASSERT_TRUE(store.Save());
        EXPECT_FALSE(store.dirty());
        LogCapture quiet;
        EXPECT_EQ(SettingsStore(dir.path()).GetInt("level"), 2);
    }
}

TEST(SettingsStoreTest, NothingChangedMeansNoIo) {
    TempDir dir;
    FaultyFileSystem faulty;
    SettingsStore store(dir.path(), faulty);
    store.SetAutosaveDelay(0.0);
    store.SetInt("level", 1);
    store.SetFloat("volume", 0.5f);
    ASSERT_TRUE(store.Save());

    // Forgets the calls of the first save, so that the final check sees only what follows.
    faulty.ResetCounts();
    EXPECT_TRUE(store.Save());
    store.SetInt("level", 1);
    store.SetFloat("volume", 0.5f);
    store.Tick(10.0);
    store.Tick(20.0);
    store.SaveAsync();
    store.Flush();
    EXPECT_TRUE(store.Save());
    // Zero calls of any kind: with nothing changed, not even a look at whether the file exists is
    // allowed, since ticks come every frame.
    EXPECT_EQ(faulty.calls(), 0);
}

// --- autosave ------------------------------------------------------------------------------

TEST(SettingsStoreTest, AutosaveWaitsForTheDelayThenSavesInTheBackground) {
    TempDir dir;
    FaultyFileSystem faulty;
    SettingsStore store(dir.path(), faulty);
    store.SetInt("level", 1);
    store.Tick(10.0);  // the first frame that sees the change starts the clock
    store.Tick(10.5);
    store.Tick(10.99);
    // Flush waits for a save already started but does not start one just because the store is
    // dirty; the delay has not run out at 10.99.
    store.Flush();
    EXPECT_EQ(faulty.calls(FsOp::Write), 0);
    EXPECT_TRUE(store.dirty());

    store.SetInt("level", 2);  // later changes do not push the save back
    // The change was first seen at 10.0 and the delay is one second here, so 11.0 is the first
    // tick that may save. Had the second SetInt restarted the clock, nothing would be written yet.
    store.Tick(11.0);
    store.Flush();
    EXPECT_EQ(faulty.calls(FsOp::Write), 1);
    EXPECT_FALSE(store.dirty());
    EXPECT_EQ(SettingsStore(dir.path()).GetInt("level"), 2);

    // Time alone does not cause a save; the store is clean, so the write count stays at 1.
    store.Tick(50.0);
    store.Flush();
    EXPECT_EQ(faulty.calls(FsOp::Write), 1);
}

TEST(SettingsStoreTest, FrameDoesNotWaitForTheDiskAndLaterChangesStayDirty) {
    TempDir dir;
    FaultyFileSystem faulty;
    // Declared before the store and so destroyed after it, because the write hook refers to the
    // gate.
    Gate gate;
    SettingsStore store(dir.path(), faulty);
    faulty.beforeWrite = [&gate] { gate.Enter(); };
    store.SetInt("level", 2);
    store.Tick(0.0);
    store.Tick(1.0);
    // Ensures that the worker has taken its snapshot with level 2 before the test changes the
    // value; without the wait, either value could be written.
    ASSERT_TRUE(gate.WaitEntered());

    // The worker is parked inside WriteFile; the frame goes on.
    store.SetInt("level", 3);
    store.Tick(1.1);
    store.Tick(1.2);
    EXPECT_TRUE(store.dirty());
    EXPECT_EQ(store.GetInt("level"), 3);
    // Had a tick waited for the worker, the gate would have given up after its five seconds and
    // set this flag.
    EXPECT_FALSE(gate.timedOut()) << "a frame waited for the background save";
    gate.Open();
    store.Flush();
    // Cleared only after Flush, when no worker can be calling the hook, since the std::function
    // itself has no lock.
    faulty.beforeWrite = nullptr;

    EXPECT_EQ(SettingsStore(dir.path()).GetInt("level"), 2) << "the snapshot is what was written";
    EXPECT_TRUE(store.dirty()) << "a change made during the write is not saved yet";
    store.Tick(1.5);
    store.Flush();
    EXPECT_EQ(faulty.calls(FsOp::Write), 1)
        << "the second change was first seen at 1.1; not due before 2.1";
    // The second change has its own clock, started by the tick at 1.1 while the first save was
    // still running; 1.1 plus the one-second delay makes it due now.
    store.Tick(2.1);
    store.Flush();
    EXPECT_FALSE(store.dirty());
    EXPECT_EQ(SettingsStore(dir.path()).GetInt("level"), 3);
}

TEST(SettingsStoreTest, SaveAsyncDuringABackgroundSaveIsFollowedUpByFlush) {
    TempDir dir;
    FaultyFileSystem faulty;
    Gate gate;
    SettingsStore store(dir.path(), faulty);
    faulty.beforeWrite = [&gate] { gate.Enter(); };
    store.SetInt("level", 1);
    store.SaveAsync();
    ASSERT_TRUE(gate.WaitEntered());
    store.SetInt("level", 2);
    // The worker is held with level 1, so this request cannot start at once. It must be
    // remembered, not dropped, and Flush has to see it through.
    store.SaveAsync();
    gate.Open();
    store.Flush();
    EXPECT_FALSE(store.dirty());
    // Two writes: the held one with level 1 and the follow-up with level 2. The gate stays open
    // once opened, so the second write passes straight through.
    EXPECT_EQ(faulty.calls(FsOp::Write), 2);
    EXPECT_EQ(SettingsStore(dir.path()).GetInt("level"), 2);
}

TEST(SettingsStoreTest, FailingBackgroundSaveRetriesAfterTheDelayAndWarnsOncePerStreak) {
    TempDir dir;
    FaultyFileSystem faulty;
    LogCapture logs;
    SettingsStore store(dir.path(), faulty);
    faulty.fault = FaultyFileSystem::Fault{FsOp::Fsync, ".tmp"};
    store.SetInt("level", 1);
    store.Tick(0.0);
    store.Tick(1.0);
    store.Flush();
    EXPECT_TRUE(store.dirty());
    // The failing call is counted as well, so this number is the count of attempts.
    EXPECT_EQ(faulty.calls(FsOp::Fsync), 1);

    for (double t : {1.5, 2.0, 2.4}) store.Tick(t);  // the retry clock restarts at 1.5
    store.Flush();
    EXPECT_EQ(faulty.calls(FsOp::Fsync), 1);
    // 1.5 plus the one-second delay. Waiting again after a failure keeps a full or broken disk
    // from being tried every frame.
    store.Tick(2.5);
    store.Flush();
    EXPECT_EQ(faulty.calls(FsOp::Fsync), 2);
    // Two failed attempts but one warning, because only the first failure of a streak is logged.
    EXPECT_EQ(logs.warnings().size(), 1u) << logs.all();

    faulty.fault.reset();
    // The second failure also restarts the clock with the next tick, at 3.0, so the successful
    // attempt comes at 4.0 and ends the streak.
    store.Tick(3.0);
    store.Tick(4.0);
    store.Flush();
    EXPECT_FALSE(store.dirty());
    EXPECT_EQ(SettingsStore(dir.path()).GetInt("level"), 1);

    faulty.fault = FaultyFileSystem::Fault{FsOp::Write, ".tmp"};
    store.SetInt("level", 2);
    store.Tick(5.0);
    store.Tick(6.0);
    store.Flush();
    // Checked before the reload below, because the half-written tmp makes the new store log a
    // warning of its own.
    EXPECT_EQ(logs.warnings().size(), 2u) << "a new streak warns again\n" << logs.all();
    EXPECT_EQ(SettingsStore(dir.path()).GetInt("level"), 1);
}

// --- files that exist but cannot be read ---------------------------------------------------

TEST(SettingsStoreTest, UnreadableFileIsKeptAndNeverSavedOver) {
    struct Case {
        std::string name;
        FaultyFileSystem::Fault fault;
    };
    // A read error on the file itself, and a directory that cannot be searched (every look
    // inside it fails).
    const std::vector<Case> cases = {
        {"read fails", {FsOp::Read, "settings.prefs"}},
        {"directory not searchable", {FsOp::Kind, ""}},
    };
    const Generations& g = Generations::Get();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        WriteBytes(dir / "settings.prefs", g.g2);
        WriteBytes(dir / "settings.prefs.bak", g.g1);
        FaultyFileSystem faulty;
        // Set before the store is made, because the constructor already loads.
        faulty.fault = c.fault;
        LogCapture logs;
        SettingsStore store(dir.path(), faulty);
        ASSERT_FALSE(logs.warnings().empty()) << "an unreadable save must not pass silently";
        EXPECT_NE(logs.all().find(dir / "settings.prefs"), std::string::npos) << logs.all();
        EXPECT_NE(logs.all().find("injected failure"), std::string::npos) << logs.all();
        EXPECT_FALSE(store.saveBlockedReason().empty());

        // Two sessions' worth of saves, explicit and automatic: none may touch the files.
        for (int session = 0; session < 2; ++session) {
            store.SetInt("level", 7 + session);
            const SaveResult result = store.Save();
            EXPECT_FALSE(result.ok);
            EXPECT_NE(result.error.find("cannot be read"), std::string::npos) << result.error;
            store.SetAutosaveDelay(0.0);
            store.Tick(session + 1.0);
            store.Flush();
        }
        EXPECT_TRUE(store.dirty());
        // The refused saves, explicit and automatic, form one unbroken streak, so the counter
        // stays at 1.
        EXPECT_EQ(store.saveFailureStreaks(), 1u);
        faulty.fault.reset();
        // Nothing was renamed either: the newer data is still in the file and the older still in
        // the backup.
        EXPECT_EQ(ReadBytes(dir / "settings.prefs"), g.g2);
        EXPECT_EQ(ReadBytes(dir / "settings.prefs.bak"), g.g1);
        EXPECT_FALSE(fs::exists(dir / "settings.prefs.tmp"));

        // Readable again: the next load finds the progress where it was.
        EXPECT_EQ(SettingsStore(dir.path()).GetInt("level"), 2);
    }
}

// Covers two ways out of the block: asking the store to move the file, or moving it outside the
// program. In both the old bytes survive under another name.
TEST(SettingsStoreTest, UnreadableFileSetAsideLetsSavesResume) {
    const Generations& g = Generations::Get();
    for (bool byHand : {false, true}) {
        SCOPED_TRACE(byHand ? "moved by hand" : "SetAsideUnreadable");
        TempDir dir;
        WriteBytes(dir / "settings.prefs", g.g2);
        FaultyFileSystem faulty;
        faulty.fault = FaultyFileSystem::Fault{FsOp::Read, "settings.prefs"};
        LogCapture logs;
        SettingsStore store(dir.path(), faulty);
        EXPECT_EQ(store.unreadablePaths(), std::vector<std::string>{dir / "settings.prefs"});
        store.SetInt("level", 5);
        EXPECT_FALSE(store.Save().ok);
        if (byHand) {
            // The store is not told about this move, so Save has to look at the path again and not
            // rely on what the load found.
            fs::rename(dir / "settings.prefs", dir / "kept.prefs");
        } else {
            ASSERT_TRUE(store.SetAsideUnreadable());
        }
        // The read fault is still active here. The save succeeds because the unreadable file is no
        // longer at that path, not because it became readable.
        ASSERT_TRUE(store.Save());
        faulty.fault.reset();
        EXPECT_EQ(SettingsStore(dir.path()).GetInt("level"), 5);
        EXPECT_EQ(ReadBytes(dir / (byHand ? "kept.prefs" : "settings.prefs.unreadable-1")), g.g2);
    }
}

TEST(SettingsStoreTest, OnlyTheNewestSetAsideFilesAreKeptAndStaleTempsGo) {
    const Generations& g = Generations::Get();
    TempDir dir;
    WriteBytes(dir / "settings.prefs", g.g2);
    // Leaves a gap at 4. The next number must follow the highest, giving 6, so that a larger
    // number means a newer file; filling the gap would break that order.
    for (int n : {1, 2, 3, 5}) WriteBytes(dir / ("settings.prefs.tmp.damaged-" + std::to_string(n)), "old");
    // Has no number after the prefix, so it neither counts towards the limit nor gets deleted.
    WriteBytes(dir / "settings.prefs.tmp.damaged-x", "not ours");
    WriteBytes(dir / "settings.prefs.tmp", g.g3.substr(0, 25));
    {
        LogCapture logs;
        SettingsStore store(dir.path());
        EXPECT_EQ(store.GetInt("level"), 2);
    }
    // With 6 added the numbers are 1, 2, 3, 5 and 6; the three highest stay, so 1 and 2 go.
    EXPECT_FALSE(fs::exists(dir / "settings.prefs.tmp.damaged-1"));
    EXPECT_FALSE(fs::exists(dir / "settings.prefs.tmp.damaged-2"));
    EXPECT_TRUE(fs::exists(dir / "settings.prefs.tmp.damaged-3"));
    EXPECT_EQ(ReadBytes(dir / "settings.prefs.tmp.damaged-5"), "old");
    EXPECT_EQ(ReadBytes(dir / "settings.prefs.tmp.damaged-6"), g.g3.substr(0, 25));
    EXPECT_TRUE(fs::exists(dir / "settings.prefs.tmp.damaged-x"));

    // A complete tmp older than the file is a superseded save, not evidence: it goes quietly.
    WriteBytes(dir / "settings.prefs.tmp", g.g1);
    LogCapture logs;
    SettingsStore store(dir.path());
    EXPECT_EQ(store.GetInt("level"), 2);
    // Generation 1 is older than the file's 2, so tmp is deleted without a set-aside copy or a
    // warning.
    EXPECT_FALSE(fs::exists(dir / "settings.prefs.tmp"));
    EXPECT_TRUE(logs.warnings().empty()) << logs.all();
}

}  // namespace
}  // namespace engine
