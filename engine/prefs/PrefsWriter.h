#pragma once
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace zb {

// Replaces one small file durably (PrefsFile::Replace) on a thread of its own, so the game never waits for
// the disk's flush in a frame: a save at start-up or after a won level costs the frame only the hand-over.
// Each Write gives the whole new text; a text still waiting its turn is replaced by a newer one (only the
// newest matters, and every text is whole), so the file goes from one whole state to a later whole state,
// never torn and never back in time.
class PrefsWriter {
public:
    PrefsWriter() = default;
    PrefsWriter(const PrefsWriter&) = delete;
    PrefsWriter& operator=(const PrefsWriter&) = delete;
    // Writes what is still waiting, then stops the thread.
    ~PrefsWriter();

    // Hands over the new text of the file at `path`; the thread starts with the first one.
    void Write(const std::string& path, std::string text);
    // Waits until every text handed over is on disk (or has failed).
    void Flush();
    // What went wrong in the writes finished since the last call (PrefsFile::Replace's errors), oldest first.
    std::vector<std::string> TakeErrors();

private:
    void Run();

    std::mutex mutex;
    std::condition_variable wake;      // a text is waiting, or the writer must stop
    std::condition_variable finished;  // nothing waits and nothing is being written
    std::string pendingPath;
    std::string pendingText;
    bool hasPending = false;
    bool writing = false;
    bool stopping = false;
    std::vector<std::string> errors;
    std::thread thread;
};

} // namespace zb
