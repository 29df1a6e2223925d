#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

using SettingValue = std::variant<std::int32_t, float, std::string>;
using SettingEntry = std::pair<std::string, SettingValue>;

// The on-disk text form of a settings file:
//
//   citydrive-prefs 1
//   generation 12
//   f audio.volume 3f400000
//   i graphics.quality 2
//   s player.name C:\\Ana\x20Lu
//   checksum 0123456789abcdef
//
// The first line (magic and version) and the last line (FNV-1a 64 of every byte before it)
// are the envelope, kept by every future version, so a file from a newer build can still be
// told apart from a damaged one. Entries are sorted by key bytes; keys and strings escape
// backslash as \\ and bytes 0x00-0x20 and 0x7f as \xHH; floats are their bit pattern. There
// is exactly one way to write a given document, and anything else is rejected.
namespace PrefsFormat {

inline constexpr int kVersion = 1;
inline constexpr std::string_view kMagic = "citydrive-prefs";

struct Document {
    std::uint64_t generation = 0;
    std::vector<SettingEntry> entries;  // sorted by key, keys unique
};

enum class Status { Ok, Damaged, NewerVersion };

struct ParseResult {
    Status status = Status::Damaged;
    std::string reason;  // why it is damaged
    long long version = 0;
    Document document;
};

// Entries must already be sorted by key with no duplicates.
std::string Serialize(const Document& document);
// The same into `out`, reusing its capacity.
void SerializeInto(const Document& document, std::string& out);
ParseResult Parse(std::string_view text);

std::uint64_t Checksum(std::string_view bytes);
void SortEntries(std::vector<SettingEntry>& entries);

}  // namespace PrefsFormat
}  // namespace engine
