#pragma once
#include <functional>
#include <string>
#include <sys/types.h>
#include <vector>

#include "platform/common/UserFolders.h"

namespace zb {

// The desktop's stand-in for the phone's share sheet: the picture the game shares (already written into the
// game's private cache) is copied into the user's Pictures folder under a name of its own, and opened with
// the desktop's opener, so the parent sees it and can pass it on. The cache copy stays as it is.
//
// The copy never writes through a link and never replaces a file: each name is created afresh
// ("Zumbledoo.png", then "Zumbledoo (2).png" and on), and whatever already has a name is left alone.
class DesktopShare {
public:
    // Starts a program (full path first) with a fixed argument list without waiting; false when it could not.
    using Starter = std::function<bool(const std::vector<std::string>& argv)>;

    static constexpr const char* OpenerProgram = "/usr/bin/xdg-open";

    // An empty starter starts the real programs (and reaps them later).
    explicit DesktopShare(UserFolders folders, Starter start = {});
    ~DesktopShare();
    DesktopShare(const DesktopShare&) = delete;
    DesktopShare& operator=(const DesktopShare&) = delete;

    // Copies the picture and opens the copy; answers the copy's path, or "" (and a log line) when no copy
    // could be made.
    std::string Share(const std::string& picturePath);

private:
    // Creates the first free name in the folder for the bytes; "" when none could be made.
    static std::string WriteUnique(const std::string& folder, const std::string& stem, const std::string& bytes);

    UserFolders folders;
    Starter start;
    std::vector<pid_t> children;
};

} // namespace zb
