/*
 * Hands texts from the callers to one writer thread through a single slot guarded by the mutex:
 * Write fills it, Run empties it and does the disk work unlocked, and Flush waits for both to
 * finish.
 */
#include "engine/prefs/PrefsWriter.h"

#include <utility>

#include "engine/prefs/PrefsFile.h"

namespace zb {

PrefsWriter::~PrefsWriter() {
    {
        std::lock_guard<std::mutex> lock(mutex);
        stopping = true;
    }
    wake.notify_one();
    if (thread.joinable()) {
        thread.join();
    }
}

void PrefsWriter::Write(const std::string& path, std::string text) {
    {
        std::lock_guard<std::mutex> lock(mutex);
        pendingPath = path;
        pendingText = std::move(text);
        hasPending = true;
        // Started under the lock, so Run cannot look at the slot before Write lets go.
        if (!thread.joinable()) {
            thread = std::thread([this] { Run(); });
        }
    }
    wake.notify_one();
}

void PrefsWriter::Flush() {
    std::unique_lock<std::mutex> lock(mutex);
    finished.wait(lock, [this] { return !hasPending && !writing; });
}

std::vector<std::string> PrefsWriter::TakeErrors() {
    std::lock_guard<std::mutex> lock(mutex);
    return std::exchange(errors, {});
}

void PrefsWriter::Run() {
    std::unique_lock<std::mutex> lock(mutex);
    while (true) {
        wake.wait(lock, [this] { return hasPending || stopping; });
        // Tests the slot, not stopping, so a text handed over just before destruction is still
        // written.
        if (!hasPending) {
            return;  // stopping, with nothing left to write
        }
        std::string path = std::move(pendingPath);
        std::string text = std::move(pendingText);
        hasPending = false;
        // Set before unlocking, or Flush would see an empty slot and return mid-write.
        writing = true;
        lock.unlock();
        std::string error;
        bool ok = PrefsFile::Replace(path, text, error);
        lock.lock();
        writing = false;
        if (!ok) {
            errors.push_back(std::move(error));
        }
        // If B arrived while A was being written, waiters sleep on until B is done.
        if (!hasPending) {
            finished.notify_all();
        }
    }
}

} // namespace zb
