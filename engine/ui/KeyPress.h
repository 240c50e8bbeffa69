#pragma once

namespace zb {

// A key the game answers, as the backends report it (a keyboard, or a switch that sends keys): Tab and the
// arrows move the focus ring over what a finger could tap, Enter and Space tap what it surrounds, Escape is
// Back. Shift only matters with Tab (backwards).
struct KeyPress {
    enum class Key { Tab, Enter, Space, Escape, Left, Right, Up, Down };
    Key key = Key::Tab;
    bool shift = false;
};

} // namespace zb
