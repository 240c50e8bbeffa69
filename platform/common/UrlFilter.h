#pragma once
#include <string>

namespace zb {

// Which addresses the game may hand to the system: web pages, mail and the app market only. Anything else
// (file:, javascript:, custom schemes, text without a scheme) is refused.
class UrlFilter {
public:
    static bool IsAllowed(const std::string& url);
};

} // namespace zb
