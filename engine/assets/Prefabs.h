#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Element.h"

namespace zb {

// Prefabs by resource path ("Prefabs/Decks/Deck"): the scene registers a builder for each, and the game makes
// copies of it at run time. A builder makes a fresh, detached subtree every time it is called.
class Prefabs {
public:
    using Builder = std::function<std::unique_ptr<Element>()>;

    // Registering a path again replaces its builder.
    static void Register(const std::string& path, Builder builder);
    static void Unregister(const std::string& path);

    // Builds the whole subtree detached, then attaches it as the last child of `parent`, so its components
    // wake only once every element of the copy exists. Returns the copy's root, or nullptr (and a log line)
    // for an unknown path, a builder that makes nothing, or no parent.
    static Element* Instantiate(const std::string& path, Element* parent);
};

} // namespace zb
