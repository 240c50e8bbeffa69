#pragma once
#include <string>

namespace zb {

// One running game per data folder: two copies on one folder would each save their own picture of the
// store over the other's, and the child's progress would go back. The lock is flock() on the folder itself,
// so it needs no file (a read-only folder is locked as well) and the system drops it the moment the process
// ends, however it ends: no stale lock is ever left behind.
class DataFolderLock {
public:
    enum class State {
        Held,      // this process has the folder
        Busy,      // another running game has it
        NoFolder,  // the folder cannot be made or opened (the backend reports that itself)
        NoLocks    // the file system keeps no locks; the game runs unguarded (logged)
    };

    DataFolderLock() = default;
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;
    ~DataFolderLock();

    // Makes the folder when it is not there yet and takes the lock without waiting.
    State Take(const std::string& folder);

private:
    int fd = -1;
};

} // namespace zb
