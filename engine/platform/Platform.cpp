/*
 * Keeps the one shared backend pointer; Set must run before Get, which otherwise aborts.
 */
#include "engine/platform/Platform.h"

#include <cstdlib>
#include <cstdio>

namespace zb {

namespace {
Platform* current = nullptr;
} // namespace

Platform& Platform::Get() {
    if (current == nullptr) {
        std::fprintf(stderr, "no platform backend installed\n");
        std::abort();
    }
    return *current;
}

// The caller keeps ownership; null uninstalls the backend.
void Platform::Set(Platform* platform) { current = platform; }

bool Platform::Installed() { return current != nullptr; }

} // namespace zb
