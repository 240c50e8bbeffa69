#pragma once
#include <string>

#include <nlohmann/json.hpp>

namespace zb {

// The disk side of the preferences store: reading a file leniently and replacing it durably.
class PrefsFile {
public:
    // Reads the keys of a stored object into `out` (an object of integers and strings). Returns true when the
    // text was a clean store; false when it was empty, cut short, not JSON, not an object, or held values of
    // another type. Whatever could be read is still put into `out`: every key whose value was complete before
    // the text broke off, except values of the wrong type (arrays, objects, booleans, fractions, integers
    // beyond 32 bits), which are dropped with their keys.
    static bool Parse(const std::string& text, nlohmann::json& out);

    // Replaces the file at `path` with `text`: a temporary file in the same folder is written, flushed to disk
    // and renamed over the old one, and the folder is flushed. On failure the old file is untouched, the
    // temporary file is removed and `error` says why.
    static bool Replace(const std::string& path, const std::string& text, std::string& error);

    // Keeps an unreadable file under a new name beside it, "<path>.bad-<timestamp>", never overwriting an
    // earlier one. Returns the new name, or "" (and `error`) when it could not.
    static std::string MoveAside(const std::string& path, std::string& error);

    // The name of the temporary file Replace writes, so a left-over one can be cleaned away.
    static std::string TemporaryPath(const std::string& path) { return path + ".tmp"; }
};

} // namespace zb
