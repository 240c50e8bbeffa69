#pragma once
#include <string>

namespace zb {

// The key-value preferences store: integers and strings, one JSON object in prefs.json in the data folder.
// Every write is durable at once (written to a temporary file, flushed and renamed over the old one), so a
// crash leaves the old or the new file, never a torn one. A file that cannot be read is moved aside (kept)
// and the store starts empty. A failed write keeps the stored state as it was and is logged.
class Prefs {
public:
    // Opens the store in a folder (creating the folder); called once at start-up by the backend.
    static void Open(const std::string& folder);
    static const std::string& FilePath();

    static bool HasKey(const std::string& key);
    static int GetInt(const std::string& key, int defaultValue = 0);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetInt(const std::string& key, int value);
    static void SetString(const std::string& key, const std::string& value);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();

    // The stored value as text for the driver's `pref` command: the number, the string, or "<absent>".
    static std::string Describe(const std::string& key);
};

} // namespace zb
