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

void Trace::Write(double time, std::uint64_t frame, std::string_view kind,
                  const nlohmann::ordered_json& fields) {
    if (!out_.is_open()) return;
    nlohmann::ordered_json line;
    line["t"] = time;
    line["frame"] = frame;
    line["kind"] = kind;
    for (auto it = fields.begin(); it != fields.end(); ++it) line[it.key()] = it.value();
    // Log lines and event fields come from game code; never let a stray byte end the trace.
    out_ << line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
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
