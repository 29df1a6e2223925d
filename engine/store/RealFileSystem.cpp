/*
 * Implements the file operations on POSIX calls, turning each failure into false plus a message
 * with the action, the path and the system's reason. Descriptors are held by a small owner class
 * that closes them on early returns. Writing, syncing and renaming are separate steps: WriteFile
 * alone does not make data durable, so a caller that needs durability must also call Fsync, and
 * FsyncDirectory after a rename.
 */
#include "engine/store/RealFileSystem.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

FileSystem::~FileSystem() = default;

FileSystem& FileSystem::Real() {
    // Built on first use; the language makes that initialisation happen once even when several
    // threads arrive together.
    static RealFileSystem real;
    return real;
}

namespace {

// Takes the error code by value, so it is captured before building the message or closing a
// descriptor can change errno.
bool Fail(std::string& err, const char* what, const std::string& path, int code) {
    err = std::string(what) + " '" + path + "': " + std::strerror(code);
    return false;
}

// Closes on every path; a failing close after a write can mean lost data, so it is reported.
class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    // A copy would close the same descriptor a second time.
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    int Close() {
        int rc = ::close(fd_);
        // Stops the destructor from closing the number again, when it may already belong to
        // another file.
        fd_ = -1;
        return rc;
    }

private:
    int fd_;
};

// Syncing through a new descriptor works because fsync acts on the file, not on the descriptor
// that wrote it.
bool FsyncOpened(const std::string& path, int flags, std::string& err) {
    Fd fd(::open(path.c_str(), flags | O_CLOEXEC));
    if (!fd.valid()) return Fail(err, "cannot open", path, errno);
    while (::fsync(fd.get()) != 0) {
        if (errno != EINTR) return Fail(err, "cannot fsync", path, errno);
    }
    return true;
}

}  // namespace

bool RealFileSystem::ReadFile(const std::string& path, std::string& out, std::string& err) {
    out.clear();
    Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd.valid()) return Fail(err, "cannot open", path, errno);
    struct stat st {};
    // Asks about the opened descriptor rather than the path, so the answer holds for the very file
    // being read.
    if (::fstat(fd.get(), &st) != 0) return Fail(err, "cannot stat", path, errno);
    if (!S_ISREG(st.st_mode))
        return Fail(err, "cannot read", path, S_ISDIR(st.st_mode) ? EISDIR : EINVAL);
    // Only a size hint: the loop reads until end of file, so a file that grows meanwhile is still
    // read on.
    out.reserve(static_cast<std::size_t>(st.st_size));
    char buffer[16384];
    for (;;) {
        ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            return Fail(err, "cannot read", path, errno);
        }
        if (n == 0) return true;
        out.append(buffer, static_cast<std::size_t>(n));
    }
}

bool RealFileSystem::WriteFile(const std::string& path, std::string_view data, std::string& err) {
    Fd fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (!fd.valid()) return Fail(err, "cannot create", path, errno);
    while (!data.empty()) {
        // May accept only part of the data. If 4 of 10 bytes are taken, the remaining 6 go into
        // the next call.
        ssize_t n = ::write(fd.get(), data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return Fail(err, "cannot write", path, errno);
        }
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    if (fd.Close() != 0) return Fail(err, "cannot close", path, errno);
    return true;
}

bool RealFileSystem::Fsync(const std::string& path, std::string& err) {
    return FsyncOpened(path, O_RDONLY, err);
}

bool RealFileSystem::Rename(const std::string& from, const std::string& to, std::string& err) {
    if (::rename(from.c_str(), to.c_str()) == 0) return true;
    err = "cannot rename '" + from + "' to '" + to + "': " + std::strerror(errno);
    return false;
}

PathKind RealFileSystem::Kind(const std::string& path, std::string& err) {
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) return S_ISDIR(st.st_mode) ? PathKind::Directory : PathKind::File;
    // Only ENOENT counts as absent; other failures, such as a denied search permission, become
    // Unknown. Since stat follows links, a link to a directory is a Directory and a dangling one
    // is Missing.
    if (errno == ENOENT) return PathKind::Missing;
    Fail(err, "cannot look at", path, errno);
    return PathKind::Unknown;
}

bool RealFileSystem::ListDirectory(const std::string& path, std::vector<std::string>& names,
                                   std::string& err) {
    names.clear();
    DIR* dir = ::opendir(path.c_str());
    if (dir == nullptr) return Fail(err, "cannot list", path, errno);
    // A null from readdir means either the end or an error, and only errno tells them apart, so it
    // must start at zero.
    errno = 0;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..") names.emplace_back(name);
    }
    // Saved first because closedir may change errno.
    const int code = errno;
    ::closedir(dir);
    if (code != 0) return Fail(err, "cannot list", path, code);
    return true;
}

bool RealFileSystem::RemoveFile(const std::string& path, std::string& err) {
    if (::unlink(path.c_str()) == 0) return true;
    return Fail(err, "cannot remove", path, errno);
}

bool RealFileSystem::CreateDirectories(const std::string& path, std::string& err) {
    if (path.empty()) return true;
    // Walk the path once, creating each missing level; an existing level is fine as long
    // as it is a directory.
    std::size_t pos = 0;
    while (pos != std::string::npos) {
        // Starting at pos + 1 steps over a leading slash. For "/a/b" the prefixes are "/a" and
        // then, once find returns npos, the whole path, which also ends the loop.
        pos = path.find('/', pos + 1);
        const std::string prefix = path.substr(0, pos);
        if (prefix.empty() || prefix == "/") continue;
        if (::mkdir(prefix.c_str(), 0755) != 0 && errno != EEXIST) {
            return Fail(err, "cannot create directory", prefix, errno);
        }
    }
    // EEXIST is also what mkdir reports when a regular file has the name, so the final path is
    // checked here.
    if (!IsDirectory(path)) return Fail(err, "cannot create directory", path, ENOTDIR);
    return true;
}

bool RealFileSystem::FsyncDirectory(const std::string& path, std::string& err) {
    // O_DIRECTORY makes the open fail if the path is not a directory.
    return FsyncOpened(path, O_RDONLY | O_DIRECTORY, err);
}

}  // namespace engine
