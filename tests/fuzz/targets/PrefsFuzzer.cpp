// Any bytes as prefs.json: the store opens, keeps a bad file aside and goes on (see StoreChecks::PrefsFile).
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "StoreChecks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Never destroyed: the store it uses lives until the very end of the process.
    static StoreChecks& checks = *new StoreChecks;
    std::string fault = checks.PrefsFile(std::string(reinterpret_cast<const char*>(data), size));
    if (!fault.empty()) {
        std::fprintf(stderr, "prefs fault: %s\n", fault.c_str());
        std::abort();
    }
    return 0;
}
