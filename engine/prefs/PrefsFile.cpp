#include "engine/prefs/PrefsFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <limits>
#include <optional>
#include <vector>

namespace zb {

namespace {

using nlohmann::json;

// Walks the text as a stream of events and keeps the top-level integers and strings. A number is only taken
// once the text goes on past it (a comma and the next key, or the closing brace): a file cut off inside
// "music":12 must not read as 1. A string is complete once its closing quote has been read.
class LenientReader {
public:
    explicit LenientReader(json& out) : out(out) {}

    bool clean = true;

    bool null() { return WrongType(); }
    bool boolean(bool) { return WrongType(); }
    bool number_integer(json::number_integer_t value) { return Integer(value); }
    bool number_unsigned(json::number_unsigned_t value) {
        if (value > static_cast<json::number_unsigned_t>(std::numeric_limits<int>::max())) {
            return WrongType();
        }
        return Integer(static_cast<json::number_integer_t>(value));
    }
    bool number_float(json::number_float_t, const json::string_t&) { return WrongType(); }
    bool string(json::string_t& value) {
        if (depth == 0) {
            clean = false;
        } else if (depth == 1 && topIsObject) {
            out[currentKey] = value;
        }
        return true;
    }
    bool binary(json::binary_t&) { return WrongType(); }
    bool start_object(std::size_t) { return Open(true); }
    bool end_object() { return Close(); }
    bool start_array(std::size_t) { return Open(false); }
    bool end_array() { return Close(); }
    bool key(json::string_t& name) {
        if (depth == 1) {
            CommitPending();
            currentKey = name;
        }
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) {
        clean = false;
        pending.reset();
        return false;
    }

private:
    bool Integer(json::number_integer_t value) {
        if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
            return WrongType();
        }
        if (depth == 0) {
            clean = false;
        } else if (depth == 1 && topIsObject) {
            pending = static_cast<int>(value);
        }
        return true;
    }
    bool WrongType() {
        if (depth <= 1) {
            clean = false;
        }
        return true;
    }
    bool Open(bool isObject) {
        if (depth == 0) {
            topIsObject = isObject;
            clean = clean && isObject;  // a store is an object
        } else if (depth == 1) {
            clean = false;  // a nested value: dropped with its key
        }
        ++depth;
        return true;
    }
    bool Close() {
        if (depth == 1) {
            CommitPending();
        }
        --depth;
        return true;
    }
    void CommitPending() {
        if (pending) {
            out[currentKey] = *pending;
            pending.reset();
        }
    }

    json& out;
    int depth = 0;
    bool topIsObject = false;
    std::string currentKey;
    std::optional<int> pending;
};

std::string FolderOf(const std::string& path) {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string ErrnoText(const std::string& what) { return what + ": " + std::strerror(errno); }

bool WriteAll(int fd, const std::string& text) {
    const char* data = text.data();
    size_t left = text.size();
    while (left > 0) {
        ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        data += written;
        left -= static_cast<size_t>(written);
    }
    return true;
}

bool Exists(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

std::string Timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm parts{};
    ::gmtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &parts);
    return text;
}

} // namespace

bool PrefsFile::Parse(const std::string& text, json& out) {
    out = json::object();
    LenientReader reader(out);
    bool parsed = json::sax_parse(text, &reader);
    return parsed && reader.clean;
}

PrefsFile::Found PrefsFile::Read(const std::string& path, std::string& text, std::string& error) {
    text.clear();
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) {
            return Found::Nothing;
        }
        // A link at the name (ELOOP), or something that refuses to open for reading (a socket, a folder
        // opened this way on some systems): judged by what the name itself is.
        int openError = errno;
        struct stat info {};
        if (::lstat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
            return Found::NotAFile;
        }
        errno = openError;
        error = ErrnoText("cannot open '" + path + "'");
        return Found::Unreadable;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        error = ErrnoText("cannot inspect '" + path + "'");
        ::close(fd);
        return Found::Unreadable;
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        return Found::NotAFile;
    }
    std::vector<char> buffer(64 * 1024);
    while (true) {
        ssize_t got = ::read(fd, buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            error = ErrnoText("cannot read '" + path + "'");
            ::close(fd);
            return Found::Unreadable;
        }
        if (got == 0) {
            break;
        }
        text.append(buffer.data(), static_cast<size_t>(got));
    }
    ::close(fd);
    return Found::Text;
}

bool PrefsFile::Replace(const std::string& path, const std::string& text, std::string& error) {
    std::string pattern = path + ".tmp-XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    // mkostemp makes a new file (O_EXCL, mode 0600): a link planted at any name is never followed.
    int fd = ::mkostemp(name.data(), O_CLOEXEC);
    std::string temporary = name.data();
    if (fd < 0) {
        error = ErrnoText("cannot create a temporary file beside '" + path + "'");
        return false;
    }
    bool ok = ::fchmod(fd, 0600) == 0;
    if (!ok) {
        error = ErrnoText("cannot make '" + temporary + "' private");
    } else if (!WriteAll(fd, text)) {
        ok = false;
        error = ErrnoText("cannot write '" + temporary + "'");
    } else if (::fsync(fd) != 0) {
        ok = false;
        error = ErrnoText("cannot flush '" + temporary + "'");
    }
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = ErrnoText("cannot close '" + temporary + "'");
    }
    if (ok && ::rename(temporary.c_str(), path.c_str()) != 0) {
        ok = false;
        error = ErrnoText("cannot rename '" + temporary + "' to '" + path + "'");
    }
    if (!ok) {
        ::unlink(temporary.c_str());
        return false;
    }
    // The rename itself must reach the disk too, or a power cut could bring back the old name.
    int folder = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return true;
}

void PrefsFile::RemoveTemporaries(const std::string& path) {
    std::string folder = FolderOf(path);
    size_t slash = path.rfind('/');
    std::string exact = (slash == std::string::npos ? path : path.substr(slash + 1)) + ".tmp";
    std::string prefix = exact + "-";
    DIR* listing = ::opendir(folder.c_str());
    if (listing == nullptr) {
        return;
    }
    std::vector<std::string> stale;
    while (const dirent* entry = ::readdir(listing)) {
        std::string name = entry->d_name;
        if (name == exact || name.starts_with(prefix)) {
            stale.push_back(folder + "/" + name);
        }
    }
    ::closedir(listing);
    for (const std::string& leftOver : stale) {
        struct stat info {};
        if (::lstat(leftOver.c_str(), &info) != 0) {
            continue;
        }
        if (S_ISDIR(info.st_mode)) {
            ::rmdir(leftOver.c_str());  // only when empty: what is inside is not ours to judge
        } else {
            ::unlink(leftOver.c_str());
        }
    }
}

std::string PrefsFile::MoveAside(const std::string& path, std::string& error) {
    std::string base = path + ".bad-" + Timestamp();
    for (int attempt = 1; attempt < 1000; ++attempt) {
        std::string target = attempt == 1 ? base : base + "-" + std::to_string(attempt);
        // A hard link keeps the file under both names until the store writes a fresh one over `path`, so no
        // moment passes without a prefs.json; link() never replaces an existing file.
        if (::link(path.c_str(), target.c_str()) == 0) {
            return target;
        }
        if (errno == EEXIST) {
            continue;
        }
        if (errno != EPERM && errno != ENOTSUP && errno != EXDEV) {
            error = ErrnoText("cannot keep '" + path + "' as '" + target + "'");
            return "";
        }
        // The file system has no hard links: rename, after making sure nothing of that name is there.
        if (Exists(target)) {
            continue;
        }
        if (::rename(path.c_str(), target.c_str()) == 0) {
            return target;
        }
        error = ErrnoText("cannot move '" + path + "' to '" + target + "'");
        return "";
    }
    error = "too many kept files beside '" + path + "'";
    return "";
}

} // namespace zb
