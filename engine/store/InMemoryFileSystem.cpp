/*
 * Models a disk as two flat containers: file contents keyed by full path, and a set of directory
 * paths. Each call is a lookup or edit on the exact path string, with no normalisation, so "a/b"
 * and "a//b" are different files. Writes and renames take effect at once, which leaves the two
 * sync calls nothing to flush. Failures return false with a short reason in err.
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
    // The contents are moved out before the erase, which invalidates the iterator, and stored only
    // afterwards. That order also keeps the file when from and to are the same path.
    std::string data = std::move(it->second);
    files_.erase(it);
    files_[to] = std::move(data);
    return true;
}

PathKind InMemoryFileSystem::Kind(const std::string& path, std::string&) {
    if (directories_.count(path)) return PathKind::Directory;
    return files_.count(path) ? PathKind::File : PathKind::Missing;
}

bool InMemoryFileSystem::ListDirectory(const std::string& path, std::vector<std::string>& names,
                                       std::string&) {
    names.clear();
    const std::string prefix = path.empty() || path.back() == '/' ? path : path + "/";
    // The map is sorted, so paths sharing the prefix are adjacent and the first mismatch ends the
    // scan. For "d", the prefix is "d/": "d/x" yields "x", while "d/e/y" leaves "e/y" and is
    // skipped.
    for (auto it = files_.lower_bound(prefix); it != files_.end(); ++it) {
        if (it->first.compare(0, prefix.size(), prefix) != 0) break;
        std::string rest = it->first.substr(prefix.size());
        if (rest.find('/') == std::string::npos) names.push_back(std::move(rest));
    }
    return true;
}

bool InMemoryFileSystem::RemoveFile(const std::string& path, std::string& err) {
    if (files_.erase(path) == 0) {
        err = "No such file or directory";
        return false;
    }
    return true;
}

bool InMemoryFileSystem::CreateDirectories(const std::string& path, std::string&) {
    directories_.insert(path);
    return true;
}

bool InMemoryFileSystem::FsyncDirectory(const std::string&, std::string&) { return true; }

}  // namespace engine
