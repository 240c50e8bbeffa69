/*
 * Keeps a process-wide map from resource path to builder function and, on request, runs a path's
 * builder and hands the resulting subtree to a parent element.
 */
#include "engine/assets/Prefabs.h"

#include <map>

#include "engine/core/Log.h"

namespace zb {

namespace {

// Created on the first call, so a Register that runs during static initialisation still finds a
// constructed map.
std::map<std::string, Prefabs::Builder>& Builders() {
    static std::map<std::string, Prefabs::Builder> builders;
    return builders;
}

} // namespace

void Prefabs::Register(const std::string& path, Builder builder) { Builders()[path] = std::move(builder); }

void Prefabs::Unregister(const std::string& path) { Builders().erase(path); }

Element* Prefabs::Instantiate(const std::string& path, Element* parent) {
    auto found = Builders().find(path);
    // An empty std::function counts as unknown too, because calling it would throw.
    if (found == Builders().end() || !found->second) {
        Log::Error("unknown prefab '" + path + "'");
        return nullptr;
    }
    if (parent == nullptr) {
        Log::Error("prefab '" + path + "' needs a parent");
        return nullptr;
    }
    // Copy the builder: building may register prefabs and so move the map's entries.
    Builder builder = found->second;
    std::unique_ptr<Element> copy = builder();
    if (!copy) {
        Log::Error("prefab '" + path + "' built nothing");
        return nullptr;
    }
    return parent->AddChild(std::move(copy));
}

} // namespace zb
