#include "app/Trace.h"

namespace app {

bool Trace::Open(const std::string& path, std::string& error) {
    path_ = path;
    out_.open(path, std::ios::out | std::ios::trunc);
    if (!out_) {
        error = "cannot write the trace file \"" + path + "\"";
        return false;
    }
    return true;
}

void Trace::EnableHash(std::string normalised) {
    hashing_ = true;
    normalised_ = std::move(normalised);
}

void Trace::Write(double time, std::uint64_t frame, std::string_view kind,
                  const nlohmann::ordered_json& fields) {
    if (!out_.is_open() && !hashing_) return;
    nlohmann::ordered_json line;
    line["t"] = time;
    line["frame"] = frame;
    line["kind"] = kind;
    for (auto it = fields.begin(); it != fields.end(); ++it) line[it.key()] = it.value();
    // Log lines and event fields come from game code; never let a stray byte end the trace.
    std::string text = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    // When a background save lands depends on the disk and the threads, not on the game.
    if (hashing_ && kind != "save") {
        std::string_view rest = text;
        auto fold = [this](std::string_view bytes) {
            for (unsigned char c : bytes) hash_ = (hash_ ^ c) * 0x100000001b3ULL;
        };
        for (std::size_t at; !normalised_.empty() && (at = rest.find(normalised_)) != rest.npos;) {
            fold(rest.substr(0, at));
            fold("<save>");
            rest.remove_prefix(at + normalised_.size());
        }
        fold(rest);
        fold("\n");
    }
    if (!out_.is_open()) return;
    out_ << text << '\n';
    if (!out_) failed_ = true;
}

bool Trace::Close() {
    if (out_.is_open()) {
        out_.flush();
        if (!out_) failed_ = true;
        out_.close();
        if (out_.fail()) failed_ = true;
    }
    return !failed_;
}

}  // namespace app
