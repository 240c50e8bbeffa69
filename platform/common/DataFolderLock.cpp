/*
 * Guards a folder with a non-blocking flock on its own descriptor, held open until the object is
 * destroyed or takes another lock.
 */
#include "platform/common/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "engine/core/Log.h"

namespace zb {

DataFolderLock::~DataFolderLock() {
    if (fd >= 0) {
        ::close(fd);
    }
}

DataFolderLock::State DataFolderLock::Take(const std::string& folder) {
    std::error_code ignored;
    // A failure here is ignored because the open below shows whether the folder is usable.
    std::filesystem::create_directories(folder, ignored);
    // Close-on-exec: a program the game starts (the desktop's notifier) must not keep the lock alive.
    int opened = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (opened < 0) {
        return State::NoFolder;
    }
    if (::flock(opened, LOCK_EX | LOCK_NB) != 0) {
        // Saved first, because close may overwrite errno.
        int error = errno;
        ::close(opened);
        if (error == EWOULDBLOCK) {
            return State::Busy;
        }
        Log::Warning("data folder " + folder + " cannot be locked (" + std::strerror(error) +
                     "); a second copy of the game would not be stopped");
        return State::NoLocks;
    }
    // The earlier lock is released only once the new one is held, so a failed Take leaves it in
    // place.
    if (fd >= 0) {
        ::close(fd);
    }
    fd = opened;
    return State::Held;
}

} // namespace zb
