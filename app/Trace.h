#pragma once
#include <cstdint>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace app {

// The run as JSON lines: {"t":<simulated s>,"frame":<n>,"kind":"...", ...fields}.
class Trace {
public:
    // False with `error` set when the file cannot be written.
    bool Open(const std::string& path, std::string& error);
    bool enabled() const { return out_.is_open(); }
    void Write(double time, std::uint64_t frame, std::string_view kind,
               const nlohmann::ordered_json& fields = nlohmann::ordered_json::object());
    // False when any line could not be written (a full disk, /dev/full): the trace is lost.
    bool Close();
    const std::string& path() const { return path_; }

private:
    std::ofstream out_;
    std::string path_;
    bool failed_ = false;
};

}  // namespace app
