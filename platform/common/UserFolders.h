#pragma once
#include <functional>
#include <string>

namespace zb {

// The desktop user's own folders, found the freedesktop way: the home folder, the configuration folder
// ($XDG_CONFIG_HOME, else ~/.config), the session's runtime folder ($XDG_RUNTIME_DIR) and the Pictures
// folder (XDG_PICTURES_DIR in the configuration folder's user-dirs.dirs, else ~/Pictures).
// An empty or relative value of a variable counts as unset.
struct UserFolders {
    std::string Home;
    std::string ConfigHome;
    std::string RuntimeFolder;  // empty when the session has none

    // From the process environment (or any lookup, for tests); the home folder falls back to the user's
    // entry in the password database.
    using Lookup = std::function<std::string(const char* name)>;
    static UserFolders FromEnvironment();
    static UserFolders From(const Lookup& lookup);

    // The user's Pictures folder, read from user-dirs.dirs each time (the user may move it).
    std::string Pictures() const;
};

} // namespace zb
