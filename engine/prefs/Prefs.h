#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace zb {

// The key-value preferences store: integers and strings, one JSON object in prefs.json in the data folder,
// {"progress":"<text>","music":1}. Every Set and Delete is written at once and durably (a temporary file in
// the same folder, flushed, renamed over the old one, the folder flushed), so a crash leaves the old or the
// new file, never a torn one. A save that would write the very text the file already holds (read at Open, or
// written since) writes nothing. Nothing is cached by readers: each Get reads the store as it is now.
//
// A file that cannot be read cleanly (empty, cut short, not JSON, not an object, values of another type) is
// kept beside the store as prefs.json.bad-<timestamp> (never deleted, never overwritten), one log line says
// so, and the store goes on with every key that could still be read; values of the wrong type are dropped
// with their keys. The recovered keys are written back at once. The same happens to anything at prefs.json
// that is not a regular file (a link, a FIFO, a folder: never followed, never waited on; nothing is
// recovered from it), and to a file larger than MaxFileSize, from which only the keys the game knows are
// recovered. Temporary files that saves cut short left behind are removed on Open.
//
// A failed write (read-only folder, full disk) leaves the old file intact and logs one line; the new value
// stays in memory, so the running game sees it, and the next write that succeeds saves everything.
// Before Open the store works in memory only.
class Prefs {
public:
    // A store file larger than this is kept aside whole (see above).
    static constexpr size_t MaxFileSize = 1024 * 1024;

    // Opens the store in a folder (creating the folder); called once at start-up by the backend. Opening again
    // (tests) forgets the values in memory and reads that folder's file. `knownKeys` are the keys the game
    // uses: the ones kept from an oversized file (with their numbered copies, "progressBackup2" for
    // "progressBackup").
    static void Open(const std::string& folder, const std::vector<std::string>& knownKeys = {});
    // Forgets everything and keeps the store in memory only, with no file (tests of game code).
    static void OpenInMemory();
    static const std::string& FilePath();
    // Saves go to disk on a thread of their own, so no frame waits for the disk's flush (the desktop game
    // asks for it at start-up). Everything above holds, seen from the disk a moment later: each save still
    // replaces the whole file durably, in order, and a save waiting its turn gives way to a newer one. A
    // failed write is logged at the next save or Flush.
    static void WriteInBackground(bool inBackground);
    // Waits until every save is on disk (Open and a backend's exit call it), held ones too; nothing to wait for
    // otherwise.
    static void Flush();
    // Saves wait, as inside a Change, until WriteHeldSaves (or Flush) writes all they changed in one save: a
    // start-up holds them while it builds its scene and runs its first frame, so the first frame is shown
    // without waiting for the disk.
    static void HoldSaves();
    static void WriteHeldSaves();

    static bool HasKey(const std::string& key);
    // A value of the other type reads as the default.
    static int GetInt(const std::string& key, int defaultValue = 0);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetInt(const std::string& key, int value);
    static void SetString(const std::string& key, const std::string& value);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // Makes the value at `to` the same as the one at `from` (deletes `to` when `from` is absent).
    static void CopyKey(const std::string& from, const std::string& to);
    // Runs `changes` (any Sets, Deletes and Copies) and writes the store once at the end, so a crash leaves
    // all of them or none. A change inside another one is written with the outer one.
    static void Change(const std::function<void()>& changes);

    // The stored value as text for the driver's `pref` command: the number, the string, or "<absent>".
    static std::string Describe(const std::string& key);
};

} // namespace zb
