#include "game/Popups/OutsideLinks.h"

#include <fstream>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/platform/Platform.h"
#include "engine/core/Log.h"

namespace {
std::optional<OutsideLinks::Values>& Current() {
    static std::optional<OutsideLinks::Values> values;
    return values;
}

void Take(const nlohmann::json& node, const char* first, const char* second, std::string& out) {
    if (!node.is_object() || !node.contains(first)) {
        return;
    }
    const nlohmann::json& value = second ? node[first] : node;
    if (second) {
        if (value.is_object() && value.contains(second) && value[second].is_string()) {
            out = value[second].get<std::string>();
        }
    } else if (node[first].is_string()) {
        out = node[first].get<std::string>();
    }
}
} // namespace

OutsideLinks::Values OutsideLinks::ReadFile(const std::string& path) {
    Values values;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return values;
    }
    nlohmann::json root = nlohmann::json::parse(in, nullptr, false);
    if (!root.is_object()) {
        zb::Log::Warning("links settings '" + path + "' are not a JSON object; built-in addresses used");
        return values;
    }
    Take(root, "site", "uk", values.SiteUk);
    Take(root, "site", "international", values.SiteInternational);
    Take(root, "supportMail", "uk", values.MailUk);
    Take(root, "supportMail", "international", values.MailInternational);
    Take(root, "marketPackageId", nullptr, values.PackageId);
    return values;
}

const OutsideLinks::Values& OutsideLinks::Get() {
    auto& values = Current();
    if (!values) {
        values = ReadFile(zb::Platform::Get().ResourcesFolder() + "/settings/links.json");
    }
    return *values;
}

void OutsideLinks::Set(const Values& values) { Current() = values; }

std::string OutsideLinks::Site(bool ukrainian) { return ukrainian ? Get().SiteUk : Get().SiteInternational; }

std::string OutsideLinks::SupportMail(bool ukrainian) { return ukrainian ? Get().MailUk : Get().MailInternational; }

std::string OutsideLinks::PackageId() { return Get().PackageId; }
