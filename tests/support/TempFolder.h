/*
 * Gives a test its own directory on disk: the constructor creates it, the helpers resolve names
 * against the stored path, and the destructor deletes the tree.
 */
#pragma once
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// A fresh folder for one test, removed with everything in it when the object goes.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "zb-test-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so it needs a writable buffer ending in a
        // null.
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        if (mkdtemp(buffer.data()) != nullptr) {
            path = buffer.data();
        }
    }
    // A copy would share the path, and whichever object died first would delete the other's
    // folder.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder() {
        // With an error code remove_all reports filesystem errors without throwing, which would
        // end the program from a destructor.
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }

    const std::string& Path() const { return path; }
    std::string operator/(const std::string& name) const { return path + "/" + name; }

    // Writes a file below the folder, making its folders.
    void Write(const std::string& name, const std::string& text) const {
        std::filesystem::path file = std::filesystem::path(path) / name;
        // For "a/b.txt" this creates "a" first, since ofstream doesn't make directories.
        std::filesystem::create_directories(file.parent_path());
        // The temporary stream closes at the end of this statement, so the text can be read back
        // at once.
        std::ofstream(file, std::ios::binary) << text;
    }
    // A file that can't be opened gives an empty string, just like an empty file.
    std::string Read(const std::string& name) const {
        std::ifstream in(std::filesystem::path(path) / name, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Names of the entries directly in the folder, sorted.
    std::vector<std::string> List() const {
        std::vector<std::string> names;
        for (auto& entry : std::filesystem::directory_iterator(path)) {
            names.push_back(entry.path().filename().string());
        }
        // directory_iterator promises no order, so sorting keeps comparisons in tests stable.
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    std::string path;
};
