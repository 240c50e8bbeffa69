/*
 * Replaces a file in one step by writing a temporary one beside it and renaming that over the
 * target. Write refuses names that would lead out of the folder; a failure after the temporary
 * file is created removes it and leaves the old target as it was.
 */
#include "game/Popups/PrivateFile.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/Log.h"

namespace {
bool WriteAll(int fd, const std::vector<uint8_t>& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        // write may take fewer bytes than asked, so done moves on by what was taken and the loop
        // sends the rest; an interrupting signal just causes a retry.
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}
} // namespace

bool PrivateFile::Write(const std::string& folder, const std::string& name, const std::vector<uint8_t>& bytes) {
    if (folder.empty() || name.empty() || name.find('/') != std::string::npos || name == "." || name == "..") {
        zb::Log::Error("private file: bad place '" + folder + "' / '" + name + "'");
        return false;
    }
    struct stat info {};
    if (::lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        zb::Log::Error("private file: '" + folder + "' is not a folder of ours");
        return false;
    }
    std::string target = folder + "/" + name;
    std::string pattern = folder + "/." + name + ".XXXXXX";
    // mkstemp writes the chosen name over the X's, so it needs a writable, null-terminated copy.
    std::vector<char> temp(pattern.begin(), pattern.end());
    temp.push_back('\0');
    int fd = ::mkstemp(temp.data());  // O_CREAT | O_EXCL: never an existing file or link
    if (fd < 0) {
        zb::Log::Error("private file: cannot create a file in '" + folder + "': " + std::strerror(errno));
        return false;
    }
    // The sync comes before the rename, so the final name is not given to data still on its way to
    // the disk.
    bool written = WriteAll(fd, bytes) && ::fchmod(fd, 0600) == 0 && ::fsync(fd) == 0;
    // close stands first in the expression so that it runs even when writing failed.
    written = (::close(fd) == 0) && written;
    if (!written || ::rename(temp.data(), target.c_str()) != 0) {
        zb::Log::Error("private file: cannot write '" + target + "': " + std::strerror(errno));
        ::unlink(temp.data());
        return false;
    }
    return true;
}
