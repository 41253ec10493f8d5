// Temporary file, fsync, rename: POSIX calls, since the standard streams cannot flush to disk.
#include "engine/App/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace Engine {

namespace fs = std::filesystem;

namespace {

// Replaces a file by writing a sibling and renaming it over the target. Data must be written,
// synced and closed before the rename, or the new name could point at incomplete content after a
// crash. This helper loops because write may take only part of the data: if 4 of 10 bytes go out,
// the view shrinks to the remaining 6.
bool WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t wrote = ::write(fd, data.data(), data.size());
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) return false;
        data.remove_prefix(static_cast<size_t>(wrote));
    }
    return true;
}

}  // namespace

bool AtomicFile::Write(const fs::path& path, std::string_view data, std::string& error) {
    std::error_code ec;
    // A failure here is not checked, since opening the temporary file then fails and reports it.
    if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
    fs::path temporary = path;
    temporary += ".tmp" + std::to_string(::getpid());
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "cannot create " + temporary.string() + ": " + std::strerror(errno);
        return false;
    }
    const bool written = WriteAll(fd, data) && ::fsync(fd) == 0;
    // Saved before close, which may overwrite errno.
    const int writeErrno = errno;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) {
        error = "cannot write " + temporary.string() + ": " + std::strerror(writeErrno);
        fs::remove(temporary, ec);
        return false;
    }
    fs::rename(temporary, path, ec);
    if (ec) {
        error = "cannot replace " + path.string() + ": " + ec.message();
        // The message is built first because this call reuses ec.
        fs::remove(temporary, ec);
        return false;
    }
    // The rename itself reaches the disk with the folder's entry.
    if (const int dir = ::open(path.parent_path().empty() ? "." : path.parent_path().c_str(),
                               O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    // The new file is already in place here, so a folder that could not be synced does not make
    // the call fail.
    return true;
}

}  // namespace Engine
