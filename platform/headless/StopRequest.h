#pragma once

namespace zb {

// SIGTERM and SIGINT ask a headless run to stop, as closing the window stops the window: the frame under way
// ends, the run ends as a finished script does (everything the game saved is on disk; nothing is cut off in
// the middle), and the process exits 0.
class StopRequest {
public:
    // Installs the handlers. They do not restart an interrupted read, so a driver waiting for its next
    // script line wakes up too.
    static void Listen();
    static bool Requested();
};

} // namespace zb
