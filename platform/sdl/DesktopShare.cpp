/*
 * Copies a picture into the user's Pictures folder under an unused name and starts a program to
 * open the copy. Share reads the whole source into memory before it creates anything, so an
 * unreadable source leaves no file behind. Reading, finding the folder and writing can each end
 * the call with an empty path, but a failed opener is only logged, since the copy already exists.
 * Process ids of started openers are collected and reaped at the next share or on destruction.
 */
#include "platform/sdl/DesktopShare.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/Log.h"
#include "platform/common/ChildProcess.h"

namespace zb {

namespace {
constexpr int MostNames = 1000;

// The whole of a regular file, read without following a link in its place.
bool ReadRegular(const std::string& path, std::string& bytes) {
    // O_NONBLOCK keeps the open from hanging on a named pipe without a writer; the fstat check
    // then refuses whatever is not a regular file.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) {
        return false;
    }
    struct stat info {};
    bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    char buffer[65536];
    while (ok) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            ok = n == 0;
            break;
        }
        bytes.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return ok;
}

// A single write may take fewer bytes than asked, so the loop carries on from what is done.
bool WriteAll(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}
} // namespace

DesktopShare::DesktopShare(UserFolders folders, Starter start) : folders(std::move(folders)), start(std::move(start)) {
    // this-> is needed: the parameter of the same name hides the member and has already been moved
    // from.
    if (!this->start) {
        // The lambda holds this, so the object must stay where it is; a copy would add its
        // children to the original's list.
        this->start = [this](const std::vector<std::string>& argv) {
            pid_t pid = ChildProcess::Start(argv);
            if (pid > 0) {
                children.push_back(pid);
            }
            return pid > 0;
        };
    }
}

// An opener still showing the picture is left running; whatever has ended is reaped.
DesktopShare::~DesktopShare() { ChildProcess::Reap(children); }

std::string DesktopShare::WriteUnique(const std::string& folder, const std::string& stem, const std::string& bytes) {
    for (int number = 1; number <= MostNames; ++number) {
        std::string name = number == 1 ? stem + ".png" : stem + " (" + std::to_string(number) + ").png";
        std::string path = folder + "/" + name;
        // O_EXCL with O_CREAT: a name already taken, a link included, is never opened.
        int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0) {
            // Only a taken name leads to the next number; any other error would recur for every
            // name.
            if (errno == EEXIST) {
                continue;
            }
            Log::Warning("share: cannot write into " + folder + ": " + std::strerror(errno));
            return {};
        }
        bool written = WriteAll(fd, bytes) && ::fsync(fd) == 0;
        // close stands first so that it runs even after a failed write.
        written = ::close(fd) == 0 && written;
        if (!written) {
            Log::Warning("share: cannot write " + path + ": " + std::strerror(errno));
            ::unlink(path.c_str());
            return {};
        }
        return path;
    }
    Log::Warning("share: " + folder + " already holds " + std::to_string(MostNames) + " shared pictures");
    return {};
}

std::string DesktopShare::Share(const std::string& picturePath) {
    ChildProcess::Reap(children);
    std::string bytes;
    if (!ReadRegular(picturePath, bytes)) {
        Log::Warning("share: the picture " + picturePath + " cannot be read");
        return {};
    }
    std::string pictures = folders.Pictures();
    if (pictures.empty()) {
        Log::Warning("share: no Pictures folder (no home folder)");
        return {};
    }
    // The error can be ignored because a missing folder makes WriteUnique fail and log the reason.
    std::error_code ignored;
    std::filesystem::create_directories(pictures, ignored);
    std::string copy = WriteUnique(pictures, "Zumbledoo", bytes);
    if (copy.empty()) {
        return {};
    }
    Log::Info("share: the picture is in " + copy);
    // The copy's path is absolute, so the opener can never take it for an option.
    if (!start({OpenerProgram, copy})) {
        Log::Warning(std::string("share: ") + OpenerProgram + " could not open the picture");
    }
    return copy;
}

} // namespace zb
