/*
 * Opens a file, checks through the open descriptor that it is regular and within the limit, then
 * reads it in 16 KiB chunks until end of file. A failure returns its Status with a short Problem
 * text, and content read so far is dropped, so Bytes holds data only together with Status::Read.
 */
#include "engine/core/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace Engine {
namespace {

// Whole mebibytes, rounded down: 1572864 bytes gives "1 MiB".
std::string MiB(std::size_t bytes) {
    return std::to_string(bytes / (1024 * 1024)) + " MiB";
}

}  // namespace

RegularFile::Result RegularFile::Read(const std::filesystem::path& file, std::size_t maxBytes) {
    Result result;
    int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // Saved at once, because later library calls may change errno.
        const int error = errno;
        result.State = error == ENOENT                     ? Status::Missing
                       : error == EACCES || error == EPERM ? Status::Denied
                                                           : Status::Failed;
        result.Problem = std::string("cannot open: ") + std::strerror(error);
        return result;
    }
    struct stat info {};
    // Asking the descriptor rather than the path ensures that the file checked is the file read,
    // even if the path is replaced meanwhile.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        result.State = Status::NotRegular;
        result.Problem = "not a regular file";
        return result;
    }
    // A size equal to the limit passes; only a larger one is refused.
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
        ::close(fd);
        result.State = Status::TooLarge;
        result.Problem = "larger than " +
                         (maxBytes >= 1024 * 1024 ? MiB(maxBytes) : std::to_string(maxBytes) + " bytes") +
                         ", which no file of ours comes near";
        return result;
    }
    char buffer[16384];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        // A signal interrupted the read before any data arrived, so it is retried.
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            const int error = errno;
            ::close(fd);
            result.State = Status::Failed;
            result.Problem = std::string("cannot read: ") + std::strerror(error);
            result.Bytes.clear();
            return result;
        }
        if (n == 0)
            break;
        // A file that grows while it is read is held to the same limit.
        if (result.Bytes.size() + static_cast<std::size_t>(n) > maxBytes) {
            ::close(fd);
            result.State = Status::TooLarge;
            result.Problem = "grew past its limit while it was read";
            result.Bytes.clear();
            return result;
        }
        result.Bytes.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    result.State = Status::Read;
    return result;
}

}  // namespace Engine
