#pragma once
#include <filesystem>
#include <fstream>
#include <string>

// Makes every write into a folder fail, even for root, while the object lives: the folder is moved aside
// (to "<folder>.away") and a plain file stands at its name, so nothing can be created under it. The folder
// comes back, with what it held, when the object goes or on Unblock.
class BlockedFolder {
public:
    explicit BlockedFolder(std::string folder) : folder(std::move(folder)), away(this->folder + ".away") {
        std::filesystem::rename(this->folder, away);
        std::ofstream(this->folder) << "in the way";
    }
    BlockedFolder(const BlockedFolder&) = delete;
    BlockedFolder& operator=(const BlockedFolder&) = delete;
    ~BlockedFolder() { Unblock(); }

    void Unblock() {
        if (blocked) {
            std::filesystem::remove(folder);
            std::filesystem::rename(away, folder);
            blocked = false;
        }
    }
    // Where a file of the folder is while it is blocked.
    std::string Away(const std::string& name) const { return away + "/" + name; }

private:
    std::string folder;
    std::string away;
    bool blocked = true;
};
