#pragma once
// Reading what the driver printed: one line a string, as DriverSession::Ask returns them.
#include <algorithm>
#include <map>
#include <regex>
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

// The cards of a dumped pairs board by the picture they show: card id -> the names of its (two) cards, as a
// child who has seen every face would know them.
inline std::map<int, std::vector<std::string>> CardsById(const std::vector<std::string>& board) {
    std::map<int, std::vector<std::string>> byId;
    const std::regex card(R"(^  (Card\d+) \[active\])"), id(R"(- Card id=(\d+))");
    std::string name;
    for (const std::string& line : board) {
        std::smatch m;
        if (std::regex_search(line, m, card)) {
            name = m[1];
        } else if (std::regex_search(line, m, id) && !name.empty()) {
            byId[std::stoi(m[1])].push_back(name);
            name.clear();
        }
    }
    return byId;
}
