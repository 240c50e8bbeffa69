#pragma once
#include <string>

#include <nlohmann/json.hpp>

namespace zb {

// The disk side of the game's small JSON files (the preferences store, the reminder list): reading a file
// safely and leniently, and replacing it durably.
class PrefsFile {
public:
    enum class Found {
        Nothing,    // no entry of that name
        Text,       // a regular file, read whole into `text`
        NotAFile,   // a link, a FIFO, a folder, a device: not opened for reading, never waited on
        Unreadable  // a regular file that could not be read (`error` says why)
    };

    // Reads the file at `path` without following a link there and without ever blocking: it is opened
    // non-blocking and not through a link, and only a regular file is read.
    static Found Read(const std::string& path, std::string& text, std::string& error);

    // Reads the keys of a stored object into `out` (an object of integers and strings). Returns true when the
    // text was a clean store; false when it was empty, cut short, not JSON, not an object, or held values of
    // another type. Whatever could be read is still put into `out`: every key whose value was complete before
    // the text broke off, except values of the wrong type (arrays, objects, booleans, fractions, integers
    // beyond 32 bits), which are dropped with their keys.
    static bool Parse(const std::string& text, nlohmann::json& out);

    // Replaces the file at `path` with `text`, readable by the player alone (0600): a temporary file of a
    // fresh name beside it ("<path>.tmp-XXXXXX", created new, so no link or earlier file of that name is
    // followed or reused) is written, flushed to disk and renamed over the old one, and the folder is flushed.
    // On failure the old file is untouched, the temporary file is removed and `error` says why.
    static bool Replace(const std::string& path, const std::string& text, std::string& error);

    // Removes what saves cut short left beside `path`: files and links named "<path>.tmp" or "<path>.tmp-*"
    // (a link is removed, never what it names) and empty folders of those names. Call it at start-up, before
    // the first save.
    static void RemoveTemporaries(const std::string& path);

    // Keeps an unreadable file under a new name beside it, "<path>.bad-<timestamp>", never overwriting an
    // earlier one. Returns the new name, or "" (and `error`) when it could not.
    static std::string MoveAside(const std::string& path, std::string& error);
};

} // namespace zb
