#pragma once
// Reading what the driver printed: one line a string, as DriverSession::Ask returns them.
#include <algorithm>
#include <string>
#include <vector>

// Whether any line holds `part`.
inline bool Has(const std::vector<std::string>& lines, const std::string& part) {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; });
}

// The lines as one text, for a failure message.
inline std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& l : lines) {
        text += l + "\n";
    }
    return text;
}
