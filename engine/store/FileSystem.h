#pragma once
#include <string>
#include <string_view>

namespace engine {

// The few file operations the settings store needs. Everything the store does on disk goes
// through one of these, so tests can fail any single step of a save.
class FileSystem {
public:
    virtual ~FileSystem();

    // Reads the whole file. Fails (with err set) when it is missing or is not a regular file.
    virtual bool ReadFile(const std::string& path, std::string& out, std::string& err) = 0;
    // Creates or truncates the file and writes data; no fsync.
    virtual bool WriteFile(const std::string& path, std::string_view data, std::string& err) = 0;
    virtual bool Fsync(const std::string& path, std::string& err) = 0;
    // Atomically replaces `to` if it exists.
    virtual bool Rename(const std::string& from, const std::string& to, std::string& err) = 0;
    virtual bool Exists(const std::string& path) = 0;
    virtual bool IsDirectory(const std::string& path) = 0;
    virtual bool CreateDirectories(const std::string& path, std::string& err) = 0;
    // Makes renames and creations inside the directory durable.
    virtual bool FsyncDirectory(const std::string& path, std::string& err) = 0;

    // The process-wide POSIX implementation.
    static FileSystem& Real();
};

}  // namespace engine
