#pragma once
#include <string>

namespace zb {

class Element;

// A subtree as indented lines: each element's name and active flag, and per component its state (text shown,
// animator values, button interactable...), as the automation driver's `dump` and the web page print it.
class ElementDump {
public:
    // maxDepth < 0: the whole subtree.
    static std::string Write(const Element& start, int maxDepth = -1);
};

} // namespace zb
