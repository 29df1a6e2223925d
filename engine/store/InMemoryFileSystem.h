/*
 * Declares a FileSystem whose whole state is two containers owned by the object, so each instance
 * starts empty and its contents vanish with it.
 */
#pragma once
#include <map>
#include <set>
#include <string>

#include "engine/store/FileSystem.h"

namespace engine {

// Files kept in memory: for engines that must not touch the disk (tests, throwaway runs).
class InMemoryFileSystem final : public FileSystem {
public:
    bool ReadFile(const std::string& path, std::string& out, std::string& err) override;
    bool WriteFile(const std::string& path, std::string_view data, std::string& err) override;
    bool Fsync(const std::string& path, std::string& err) override;
    bool Rename(const std::string& from, const std::string& to, std::string& err) override;
    PathKind Kind(const std::string& path, std::string& err) override;
    bool CreateDirectories(const std::string& path, std::string& err) override;
    bool FsyncDirectory(const std::string& path, std::string& err) override;
    bool ListDirectory(const std::string& path, std::vector<std::string>& names,
                       std::string& err) override;
    bool RemoveFile(const std::string& path, std::string& err) override;

private:
    // Full path to contents. The ordering matters: ListDirectory finds a directory's files as one
    // contiguous range.
    std::map<std::string, std::string> files_;
    // Paths exactly as given to CreateDirectories; parents are not added. WriteFile refuses a path
    // found here.
    std::set<std::string> directories_;
};

}  // namespace engine
