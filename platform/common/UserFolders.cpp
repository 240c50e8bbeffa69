/*
 * Works out the user's folders from a variable lookup and reads the Pictures folder from a
 * configuration file on request. Values from outside pass through Absolute and TrimSlashes, where
 * an empty string stands for unset. From settles Home first, because the fallback for ConfigHome
 * is built on it, and Pictures later relies on both.
 */
#include "platform/common/UserFolders.h"

#include <cstdlib>
#include <fstream>
#include <pwd.h>
#include <unistd.h>

namespace zb {

namespace {
std::string Absolute(const std::string& value) { return !value.empty() && value[0] == '/' ? value : std::string(); }

std::string TrimSlashes(std::string path) {
    // The size check keeps the root folder: "/" stays as it is, while "/home/a//" becomes
    // "/home/a".
    while (path.size() > 1 && path.back() == '/') {
        path.pop_back();
    }
    return path;
}

// One line of user-dirs.dirs: XDG_PICTURES_DIR="$HOME/Pictures" or an absolute path in quotes.
std::string PicturesEntry(const std::string& line, const std::string& home) {
    const std::string key = "XDG_PICTURES_DIR=";
    if (line.rfind(key, 0) != 0) {
        return {};
    }
    std::string value = line.substr(key.size());
    // A lone quote is both front and back, so two characters are required before both ends are cut
    // off.
    if (value.size() < 2 || value.front() != '"' || value.back() != '"') {
        return {};
    }
    value = value.substr(1, value.size() - 2);
    if (value.find('"') != std::string::npos || value.find('\\') != std::string::npos) {
        return {};  // escapes are left to the desktop's own tools; we keep to the plain forms
    }
    // $HOME counts only as a whole first part: "$HOME/Art" becomes "/home/a/Art" for the home
    // "/home/a", but "$HOMEWORK/Art" stays unexpanded and Absolute then drops it.
    if (value.rfind("$HOME", 0) == 0 && (value.size() == 5 || value[5] == '/')) {
        value = home + value.substr(5);
    }
    return Absolute(TrimSlashes(value));
}
} // namespace

UserFolders UserFolders::From(const Lookup& lookup) {
    UserFolders folders;
    folders.Home = TrimSlashes(Absolute(lookup("HOME")));
    if (folders.Home.empty()) {
        if (const passwd* entry = ::getpwuid(::getuid()); entry != nullptr && entry->pw_dir != nullptr) {
            folders.Home = TrimSlashes(Absolute(entry->pw_dir));
        }
    }
    folders.ConfigHome = TrimSlashes(Absolute(lookup("XDG_CONFIG_HOME")));
    if (folders.ConfigHome.empty() && !folders.Home.empty()) {
        folders.ConfigHome = folders.Home + "/.config";
    }
    folders.RuntimeFolder = TrimSlashes(Absolute(lookup("XDG_RUNTIME_DIR")));
    return folders;
}

UserFolders UserFolders::FromEnvironment() {
    return From([](const char* name) {
        const char* value = std::getenv(name);
        return value != nullptr ? std::string(value) : std::string();
    });
}

std::string UserFolders::Pictures() const {
    std::string pictures;
    std::ifstream in(ConfigHome + "/user-dirs.dirs");
    for (std::string line; std::getline(in, line);) {
        std::string entry = PicturesEntry(line, Home);
        if (!entry.empty()) {
            // No break here: the last usable entry wins. A file that cannot be opened gives no
            // lines and leads to the fallback.
            pictures = entry;
        }
    }
    // The home folder itself means "no Pictures folder" to the desktop.
    if (pictures.empty() || pictures == Home) {
        pictures = Home.empty() ? std::string() : Home + "/Pictures";
    }
    return pictures;
}

} // namespace zb
