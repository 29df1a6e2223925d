/*
 * Keeps whole files in memory, keyed by path, and directories in a separate set of paths. Paths
 * are used exactly as given and parents are not checked, so a/b can be written without a. Failures
 * return false with a text in err; the two fsync calls have nothing to flush.
 */
#include "engine/store/InMemoryFileSystem.h"

namespace engine {

bool InMemoryFileSystem::ReadFile(const std::string& path, std::string& out, std::string& err) {
    auto it = files_.find(path);
    if (it == files_.end()) {
        err = "No such file or directory";
        return false;
    }
    out = it->second;
    return true;
}

bool InMemoryFileSystem::WriteFile(const std::string& path, std::string_view data, std::string& err) {
    if (directories_.count(path)) {
        err = "Is a directory";
        return false;
    }
    files_[path] = std::string(data);
    return true;
}

bool InMemoryFileSystem::Fsync(const std::string& path, std::string& err) {
    if (!files_.count(path)) {
        err = "No such file or directory";
        return false;
    }
    return true;
}

bool InMemoryFileSystem::Rename(const std::string& from, const std::string& to, std::string& err) {
    auto it = files_.find(from);
    if (it == files_.end()) {
        err = "No such file or directory";
        return false;
    }
    // The contents are moved out and the old entry erased before the target is assigned, so
    // renaming a path to itself keeps its data. A file already at the target is replaced.
    std::string data = std::move(it->second);
    files_.erase(it);
    files_[to] = std::move(data);
    return true;
}

bool InMemoryFileSystem::Exists(const std::string& path) { return files_.count(path) || directories_.count(path); }

bool InMemoryFileSystem::IsDirectory(const std::string& path) { return directories_.count(path) > 0; }

bool InMemoryFileSystem::CreateDirectories(const std::string& path, std::string&) {
    directories_.insert(path);
    return true;
}

bool InMemoryFileSystem::FsyncDirectory(const std::string&, std::string&) { return true; }

}  // namespace engine
