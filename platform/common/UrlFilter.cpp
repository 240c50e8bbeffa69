#include "platform/common/UrlFilter.h"

#include <cctype>

namespace zb {

bool UrlFilter::IsAllowed(const std::string& url) {
    size_t colon = url.find(':');
    if (colon == std::string::npos || colon == 0) {
        return false;
    }
    for (char c : url) {
        // No control characters or blanks anywhere: they have no place in the addresses the game opens.
        if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f) {
            return false;
        }
    }
    std::string scheme;
    for (size_t i = 0; i < colon; ++i) {
        scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(url[i])));
    }
    std::string rest = url.substr(colon + 1);
    if (scheme == "http" || scheme == "https") {
        return rest.size() > 2 && rest.compare(0, 2, "//") == 0;
    }
    if (scheme == "market") {
        return rest.size() > 2 && rest.compare(0, 2, "//") == 0;
    }
    if (scheme == "mailto") {
        return !rest.empty();
    }
    return false;
}

} // namespace zb
