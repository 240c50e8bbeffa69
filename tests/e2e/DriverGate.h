#pragma once
// The parental gate through the automation driver: its state line from a dump, and a grown-up passing it
// (waits for the numbers to light up, taps the largest, three rounds).
#include <algorithm>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "DriverSession.h"

// The gate's state line from a dump: "Locker answers=412,907,133,560 round=1/3 lit=1".
struct GateState {
    std::vector<int> numbers;
    int round = 0;
    bool lit = false;
};

inline GateState ReadGate(const std::vector<std::string>& dump) {
    static const std::regex line(R"(Locker answers=([\d,]+) round=(\d)/3 lit=(\d))");
    GateState state;
    for (const std::string& l : dump) {
        std::smatch m;
        if (std::regex_search(l, m, line)) {
            std::stringstream numbers(m[1]);
            for (std::string n; std::getline(numbers, n, ',');) {
                state.numbers.push_back(std::stoi(n));
            }
            state.round = std::stoi(m[2]);
            state.lit = m[3] == "1";
        }
    }
    return state;
}

// Passes the gate at `gatePath` (on show) as a grown-up; false when it did not show four numbers.
inline bool PassGate(DriverSession& game, const std::string& gatePath) {
    for (int round = 1; round <= 3; ++round) {
        GateState gate = ReadGate(game.Ask("wait 1.2\ndump " + gatePath));
        if (gate.numbers.size() != 4) {
            return false;
        }
        const auto largest = std::max_element(gate.numbers.begin(), gate.numbers.end()) - gate.numbers.begin();
        game.Ask("tap " + gatePath + "/Answers/Answer" + std::to_string(largest) + "\nwait 0.3");
    }
    return true;
}
