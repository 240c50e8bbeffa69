// Any bytes as prefs.json: the store opens, keeps a bad file aside and goes on (see StoreChecks::PrefsFile).
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "StoreChecks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The store is made first, so it outlives the checks, whose folder goes when the fuzzer ends.
    static bool storeMade = (zb::Prefs::OpenInMemory(), true);
    static StoreChecks checks;
    (void)storeMade;
    std::string fault = checks.PrefsFile(std::string(reinterpret_cast<const char*>(data), size));
    if (!fault.empty()) {
        std::fprintf(stderr, "prefs fault: %s\n", fault.c_str());
        std::abort();
    }
    return 0;
}
