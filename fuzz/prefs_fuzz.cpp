#include <bit>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/store/PrefsFormat.h"
#include "fuzz/FuzzTarget.h"

namespace {

using engine::PrefsFormat::Document;

// A document built from the bytes: each entry takes a type byte, a key and a value, split
// at 0xff bytes, so keys and strings hold every other byte.
Document DocumentFrom(std::string_view bytes) {
    Document doc;
    doc.generation = bytes.size();
    std::size_t pos = 0;
    auto field = [&]() {
        const std::size_t end = bytes.find('\xff', pos);
        std::string out(bytes.substr(pos, end == std::string_view::npos ? end : end - pos));
        pos = end == std::string_view::npos ? bytes.size() : end + 1;
        return out;
    };
    while (pos < bytes.size()) {
        const unsigned char type = static_cast<unsigned char>(bytes[pos++]);
        std::string key = field();
        std::string value = field();
        if (type % 3 == 0) {
            doc.entries.emplace_back(std::move(key), std::move(value));
        } else {
            std::uint32_t bits = 0;
            for (unsigned char c : value) bits = bits * 131 + c;
            if (type % 3 == 1)
                doc.entries.emplace_back(std::move(key), static_cast<std::int32_t>(bits));
            else
                doc.entries.emplace_back(std::move(key), std::bit_cast<float>(bits));
        }
    }
    engine::PrefsFormat::SortEntries(doc.entries);
    // Keys are unique in a document; the first of equal keys stays.
    for (std::size_t i = 1; i < doc.entries.size();)
        if (doc.entries[i].first == doc.entries[i - 1].first)
            doc.entries.erase(doc.entries.begin() + static_cast<long>(i));
        else
            ++i;
    return doc;
}

bool SameValue(const engine::SettingValue& a, const engine::SettingValue& b) {
    if (a.index() != b.index()) return false;
    if (const float* f = std::get_if<float>(&a))
        return std::bit_cast<std::uint32_t>(*f) == std::bit_cast<std::uint32_t>(std::get<float>(b));
    return a == b;
}

}  // namespace

// The save-file format: parsing any bytes is safe; a file that parses is the one way to
// write its document; any document written parses back to itself.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto parsed = engine::PrefsFormat::Parse(text);
    if (parsed.status == engine::PrefsFormat::Status::Ok &&
        engine::PrefsFormat::Serialize(parsed.document) != text)
        std::abort();

    const Document doc = DocumentFrom(text);
    const std::string written = engine::PrefsFormat::Serialize(doc);
    const auto back = engine::PrefsFormat::Parse(written);
    if (back.status != engine::PrefsFormat::Status::Ok) std::abort();
    if (back.document.generation != doc.generation) std::abort();
    if (back.document.entries.size() != doc.entries.size()) std::abort();
    for (std::size_t i = 0; i < doc.entries.size(); ++i)
        if (back.document.entries[i].first != doc.entries[i].first ||
            !SameValue(back.document.entries[i].second, doc.entries[i].second))
            std::abort();
    return 0;
}
