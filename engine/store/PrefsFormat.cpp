/*
 * Turns a settings document into its one canonical text and back. Writing builds the header,
 * generation and entry lines in one buffer, then hashes that buffer for the closing checksum line.
 * Parsing goes from the outside in: header prefix, checksum, version, then entries, and finally it
 * serializes the result again and compares it with the input. Both directions therefore depend on
 * the same escaping, number and ordering rules, and a change to one must be matched in the other.
 */
#include "engine/store/PrefsFormat.h"

#include <algorithm>
#include <bit>
#include <charconv>

namespace engine::PrefsFormat {
namespace {

constexpr char kHex[] = "0123456789abcdef";
constexpr std::string_view kChecksumPrefix = "checksum ";
constexpr std::string_view kGenerationPrefix = "generation ";

// Space separates fields and newline ends a line, so neither may appear raw inside a key or
// string. Bytes from 0x80 up pass through unchanged, which leaves UTF-8 text as it is.
bool NeedsEscape(unsigned char c) {
    return c <= 0x20 || c == 0x7f;
}

void AppendEscaped(std::string& out, std::string_view s) {
    for (char ch : s) {
        const auto c = static_cast<unsigned char>(ch);
        if (ch == '\\') {
            out += "\\\\";
        } else if (NeedsEscape(c)) {
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 0xf];
        } else {
            out += ch;
        }
    }
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Reverses AppendEscaped, replacing whatever out held. A lone trailing backslash, an unknown
// escape or a bad hex digit fails, and out may then hold a partial result.
bool Unescape(std::string_view in, std::string& out) {
    out.clear();
    for (std::size_t i = 0; i < in.size(); ++i) {
        if (in[i] != '\\') {
            out += in[i];
            continue;
        }
        if (i + 1 < in.size() && in[i + 1] == '\\') {
            out += '\\';
            i += 1;
            continue;
        }
        // Needs four characters from i on: backslash, x and two digits. For \x20 the digits give 2
        // * 16 + 0 = 32, a space, and i ends on the last digit so that the loop steps past it.
        if (i + 3 < in.size() && in[i + 1] == 'x') {
            const int hi = HexDigit(in[i + 2]);
            const int lo = HexDigit(in[i + 3]);
            if (hi < 0 || lo < 0) return false;
            out += static_cast<char>(hi * 16 + lo);
            i += 3;
            continue;
        }
        return false;
    }
    return true;
}

// Accepts only text that is a number from start to end: "12x" stops early and fails, and so does a
// value too large for T.
template <typename T>
bool ParseNumber(std::string_view s, T& value, int base = 10) {
    if (s.empty()) return false;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value, base);
    return ec == std::errc() && end == s.data() + s.size();
}

// Writes a fixed width, highest digit first, padded with zeros: value 1 with 8 digits gives
// 00000001. Parse checks these widths.
void AppendHex(std::string& out, std::uint64_t value, int digits) {
    for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4) out += kHex[(value >> shift) & 0xf];
}

template <typename T>
void AppendDecimal(std::string& out, T value) {
    // The longest 64-bit decimal takes 20 characters, sign included, so the conversion always
    // fits.
    char buffer[24];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    (void)ec;
    out.append(buffer, end);
}

// Builds a fresh result, so entries read before the damage was found never reach the caller.
ParseResult Damaged(std::string reason) {
    ParseResult r;
    r.status = Status::Damaged;
    r.reason = std::move(reason);
    return r;
}

// Splits off the next '\n'-terminated line; false when no terminator is left.
bool NextLine(std::string_view& rest, std::string_view& line) {
    const std::size_t nl = rest.find('\n');
    if (nl == std::string_view::npos) return false;
    line = rest.substr(0, nl);
    rest.remove_prefix(nl + 1);
    return true;
}

}  // namespace

std::uint64_t Checksum(std::string_view bytes) {
    std::uint64_t h = 0xcbf29ce484222325ull;
    for (char c : bytes) {
        // The cast keeps bytes from 0x80 up from being sign-extended, which would change the hash.
        // The multiplication wraps modulo 2^64.
        h ^= static_cast<unsigned char>(c);
        h *= 0x100000001b3ull;
    }
    return h;
}

// Compares keys only, as Parse does when it checks the order. Duplicates are kept, and Parse
// rejects them.
void SortEntries(std::vector<SettingEntry>& entries) {
    std::sort(entries.begin(), entries.end(),
              [](const SettingEntry& a, const SettingEntry& b) { return a.first < b.first; });
}

std::string Serialize(const Document& document) {
    std::string out;
    SerializeInto(document, out);
    return out;
}

void SerializeInto(const Document& document, std::string& out) {
    out.clear();
    out.reserve(64 + document.entries.size() * 40);
    out += kMagic;
    out += ' ';
    AppendDecimal(out, kVersion);
    out += '\n';
    out += kGenerationPrefix;
    AppendDecimal(out, document.generation);
    out += '\n';
    for (const auto& [key, value] : document.entries) {
        if (const auto* i = std::get_if<std::int32_t>(&value)) {
            out += "i ";
            AppendEscaped(out, key);
            out += ' ';
            AppendDecimal(out, *i);
        } else if (const auto* f = std::get_if<float>(&value)) {
            out += "f ";
            AppendEscaped(out, key);
            out += ' ';
            // Storing the bits rather than a decimal brings every float back exactly, including
            // negative zero: 0.75 is written as 3f400000.
            AppendHex(out, std::bit_cast<std::uint32_t>(*f), 8);
        } else {
            out += "s ";
            AppendEscaped(out, key);
            out += ' ';
            AppendEscaped(out, std::get<std::string>(value));
        }
        out += '\n';
    }
    // Taken before the checksum line is begun, so it covers everything up to and including the
    // preceding newline, the same range Parse hashes.
    const std::uint64_t sum = Checksum(out);
    out += kChecksumPrefix;
    AppendHex(out, sum, 16);
    out += '\n';
}

ParseResult Parse(std::string_view text) {
    if (text.empty()) return Damaged("empty file");

    std::string_view rest = text;
    std::string_view header;
    if (!NextLine(rest, header)) return Damaged("no header line");
    const std::string_view magicPrefix = kMagic;
    if (header.size() <= magicPrefix.size() ||
        header.substr(0, magicPrefix.size()) != magicPrefix || header[magicPrefix.size()] != ' ') {
        return Damaged("not a settings file (bad header)");
    }

    // Envelope first: a file that fails its checksum is damaged whatever version it claims.
    if (text.back() != '\n') return Damaged("truncated (no final newline)");
    // Searches from just before the final newline for the one that precedes the last line. In
    // "abc\nxyz\n", 8 bytes long, it finds index 3, so the line starts at 4. With no earlier
    // newline, npos + 1 wraps to 0, which the next check catches.
    const std::size_t lastLineStart = text.rfind('\n', text.size() - 2) + 1;
    if (lastLineStart == 0) return Damaged("no checksum line");
    const std::string_view checksumLine =
        text.substr(lastLineStart, text.size() - 1 - lastLineStart);
    std::uint64_t stored = 0;
    if (checksumLine.size() != kChecksumPrefix.size() + 16 ||
        checksumLine.substr(0, kChecksumPrefix.size()) != kChecksumPrefix ||
        !ParseNumber(checksumLine.substr(kChecksumPrefix.size()), stored, 16)) {
        return Damaged("truncated or malformed checksum line");
    }
    const std::string_view body = text.substr(0, lastLineStart);
    if (Checksum(body) != stored) return Damaged("checksum mismatch");

    long long version = 0;
    if (!ParseNumber(header.substr(magicPrefix.size() + 1), version) || version < 1) {
        return Damaged("bad format version");
    }
    // Returns before reading any entries, because a later version may lay them out differently.
    // The caller gets the version number and an empty document.
    if (version > kVersion) {
        ParseResult r;
        r.status = Status::NewerVersion;
        r.version = version;
        return r;
    }

    ParseResult result;
    result.version = version;
    Document& doc = result.document;
    // Skips the header and its newline. The checksum line is already outside body, so the loop
    // below sees only entries.
    rest = body.substr(header.size() + 1);
    std::string_view line;
    if (!NextLine(rest, line) || line.substr(0, kGenerationPrefix.size()) != kGenerationPrefix ||
        !ParseNumber(line.substr(kGenerationPrefix.size()), doc.generation)) {
        return Damaged("bad generation line");
    }
    std::string key;
    std::string str;
    while (NextLine(rest, line)) {
        if (line.size() < 2 || line[1] != ' ') return Damaged("malformed entry line");
        const char tag = line[0];
        const std::string_view fields = line.substr(2);
        // Escaped keys and strings contain no raw space, so a valid entry has exactly one here. An
        // empty string value is still valid: the space is then the last character.
        const std::size_t space = fields.find(' ');
        if (space == std::string_view::npos ||
            fields.find(' ', space + 1) != std::string_view::npos) {
            return Damaged("malformed entry line");
        }
        const std::string_view valueText = fields.substr(space + 1);
        if (!Unescape(fields.substr(0, space), key)) return Damaged("bad escape in key");
        // Requires strictly rising keys, so an equal key fails as well as a smaller one. The first
        // entry has nothing to be compared with.
        if (!doc.entries.empty() && !(doc.entries.back().first < key)) {
            return Damaged("entries out of order or duplicated");
        }
        switch (tag) {
            case 'i': {
                std::int32_t v = 0;
                if (!ParseNumber(valueText, v)) return Damaged("bad int value");
                doc.entries.emplace_back(key, v);
                break;
            }
            case 'f': {
                std::uint32_t bits = 0;
                if (valueText.size() != 8 || !ParseNumber(valueText, bits, 16)) {
                    return Damaged("bad float value");
                }
                doc.entries.emplace_back(key, std::bit_cast<float>(bits));
                break;
            }
            case 's':
                if (!Unescape(valueText, str)) return Damaged("bad escape in string");
                doc.entries.emplace_back(key, str);
                break;
            default:
                return Damaged("unknown entry type");
        }
    }
    // Leniencies of the field parsers (leading zeros, '+', upper-case hex, needless escapes)
    // all show up as a difference from the one canonical form.
    if (Serialize(doc) != text) return Damaged("not in canonical form");
    result.status = Status::Ok;
    return result;
}

}  // namespace engine::PrefsFormat
