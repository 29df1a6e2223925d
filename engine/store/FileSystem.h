#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// What a path names. Unknown: it could not be told (a search permission is missing, an I/O
// error), which is not the same as Missing: an unreadable save must never pass for no save.
enum class PathKind { Missing, File, Directory, Unknown };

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
    // err is set only for Unknown.
    virtual PathKind Kind(const std::string& path, std::string& err) = 0;
    virtual bool CreateDirectories(const std::string& path, std::string& err) = 0;
    // Makes renames and creations inside the directory durable.
    virtual bool FsyncDirectory(const std::string& path, std::string& err) = 0;
    // The names (not paths) of the directory's entries, in no particular order.
    virtual bool ListDirectory(const std::string& path, std::vector<std::string>& names,
                               std::string& err) = 0;
    // Removes a file (not a directory).
    virtual bool RemoveFile(const std::string& path, std::string& err) = 0;

    bool Exists(const std::string& path) {
        std::string ignored;
        return Kind(path, ignored) != PathKind::Missing;
    }
    bool IsDirectory(const std::string& path) {
        std::string ignored;
        return Kind(path, ignored) == PathKind::Directory;
    }

    // The process-wide POSIX implementation.
    static FileSystem& Real();
};

}  // namespace engine
