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
    // Also fold every line into hash(), with `text` (the save directory, which differs from
    // run to run) written as "<save>", and without the "save" lines (when a background save
    // finishes is the disk's timing); the lines hold simulated time only, so equal runs give
    // equal hashes whichever build or machine plays them.
    void EnableHash(std::string normalised);
    std::uint64_t hash() const { return hash_; }
    void Write(double time, std::uint64_t frame, std::string_view kind,
               const nlohmann::ordered_json& fields = nlohmann::ordered_json::object());
    // False when any line could not be written (a full disk, /dev/full): the trace is lost.
    bool Close();
    const std::string& path() const { return path_; }

private:
    std::ofstream out_;
    std::string path_;
    bool failed_ = false;
    bool hashing_ = false;
    std::string normalised_;
    std::uint64_t hash_ = 0xcbf29ce484222325ULL;  // FNV-1a 64 offset basis
};

}  // namespace app
