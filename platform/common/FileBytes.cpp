/*
 * Loads a regular file whole, sizing the buffer from fstat and looping because read may return
 * fewer bytes than asked.
 */
#include "platform/common/FileBytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zb {

bool FileBytes::Read(const std::string& filePath, std::vector<uint8_t>& bytes) {
    int file = ::open(filePath.c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0) {
        return false;
    }
    struct stat info {};
    bool ok = ::fstat(file, &info) == 0 && S_ISREG(info.st_mode);
    if (ok) {
        bytes.resize(static_cast<size_t>(info.st_size));
        size_t done = 0;
        while (ok && done < bytes.size()) {
            ssize_t got = ::read(file, bytes.data() + done, bytes.size() - done);
            // Zero here means the file ended before its stated size, which fails; an empty file
            // never enters the loop and succeeds.
            ok = got > 0;
            done += ok ? static_cast<size_t>(got) : 0;
        }
    }
    ::close(file);
    return ok;
}

} // namespace zb
