/*
 * Implements FileLayer with direct POSIX calls. Each step returns an empty string on success, or a
 * message built by failure from the path and strerror. One static SystemFiles is shared by every
 * caller of systemFiles. write opens, loops and closes a descriptor; the flushes open the file or
 * folder read-only and fsync it. This lets each save step be checked on its own.
 */
#include "base/file_layer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace tovel {
namespace {

std::string failure(const char* what, const std::filesystem::path& path, int error) {
    return std::string(what) + " " + path.string() + ": " + std::strerror(error);
}

class SystemFiles : public FileLayer {
public:
    std::string write(const std::filesystem::path& file, std::span<const uint8_t> bytes) override {
        const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        if (fd < 0)
            return failure("cannot create", file, errno) + " (check that the folder exists and is writable)";
        std::size_t done = 0;
        // write may store fewer bytes than asked, so the loop resumes from done. EINTR retries,
        // and a zero return, which sets no errno, is reported as ENOSPC.
        while (done < bytes.size()) {
            const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                const int error = n < 0 ? errno : ENOSPC;
                ::close(fd);
                return failure("writing", file, error) + " (is the disk full?)";
            }
            done += static_cast<std::size_t>(n);
        }
        // close can report a delayed write error, so its failure also counts as a failed write.
        if (::close(fd) != 0) return failure("writing", file, errno) + " (is the disk full?)";
        return {};
    }

    std::string flushFile(const std::filesystem::path& file) override {
        return flush(file, O_RDONLY | O_CLOEXEC, "cannot flush");
    }

    std::string flushFolder(const std::filesystem::path& folder) override {
        // An empty folder, as parent_path gives for a bare file name, means the current directory.
        return flush(folder.empty() ? std::filesystem::path(".") : folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC,
                     "cannot flush the folder");
    }

    std::string rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
        if (::rename(from.c_str(), to.c_str()) != 0) return failure("cannot replace", to, errno);
        return {};
    }

    std::string remove(const std::filesystem::path& file) override {
        if (::unlink(file.c_str()) != 0 && errno != ENOENT) return failure("cannot remove", file, errno);
        return {};
    }

    bool exists(const std::filesystem::path& file) override {
        struct stat info {};
        // lstat does not follow links, so a dangling symbolic link still counts as existing.
        return ::lstat(file.c_str(), &info) == 0;
    }

private:
    static std::string flush(const std::filesystem::path& path, int flags, const char* what) {
        const int fd = ::open(path.c_str(), flags);
        if (fd < 0) return failure(what, path, errno);
        int result = ::fsync(fd);
        // errno is saved before close, which may overwrite it.
        const int error = errno;
        ::close(fd);
        // Some file systems keep no folder on a disk of their own to flush.
        if (result != 0 && (error == EINVAL || error == ENOTSUP)) result = 0;
        return result == 0 ? std::string() : failure(what, path, error);
    }
};

}  // namespace

FileLayer& systemFiles() {
    static SystemFiles files;
    return files;
}

}  // namespace tovel
