/*
 * Writes an element tree as text by walking it depth first, parent before children, with two
 * spaces of indent a level.
 */
#include "platform/common/ElementDump.h"

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Element.h"

namespace zb {

std::string ElementDump::Write(const Element& start, int maxDepth) {
    std::string out;
    // Held in a std::function because the lambda calls itself by name.
    std::function<void(const Element&, int)> write = [&](const Element& element, int depth) {
        std::string indent(static_cast<size_t>(depth) * 2, ' ');
        out += indent + element.Name + (element.IsActiveSelf() ? " [active]" : " [inactive]") + "\n";
        for (const auto& component : element.GetComponents()) {
            std::string state = component->DumpState();
            if (!state.empty()) {
                out += indent + "  - " + state + (component->IsEnabled() ? "" : " (disabled)") + "\n";
            }
        }
        // Checked after the element's own lines, so maxDepth 0 still writes the start and its
        // components.
        if (maxDepth >= 0 && depth >= maxDepth) {
            return;
        }
        for (size_t i = 0; i < element.ChildCount(); ++i) {
            write(*element.GetChild(i), depth + 1);
        }
    };
    write(start, 0);
    return out;
}

} // namespace zb
