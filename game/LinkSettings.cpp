#include "game/LinkSettings.h"

#include <fstream>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"

namespace {

std::optional<LinkSettings::Values>& Current() {
    static std::optional<LinkSettings::Values> values;
    return values;
}

void Take(const nlohmann::json& value, std::string& out) {
    if (value.is_string()) {
        out = value.get<std::string>();
    }
}

void Take(const nlohmann::json& root, const char* key, std::string& out) {
    auto it = root.find(key);
    if (it != root.end()) {
        Take(*it, out);
    }
}

void Take(const nlohmann::json& root, const char* key, const char* inner, std::string& out) {
    auto it = root.find(key);
    if (it != root.end() && it->is_object()) {
        Take(*it, inner, out);
    }
}

} // namespace

LinkSettings::Values LinkSettings::ReadFile(const std::string& path) {
    Values values;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return values;
    }
    nlohmann::json root = nlohmann::json::parse(in, nullptr, false);
    if (!root.is_object()) {
        zb::Log::Warning("links: '" + path + "' is not a JSON object; the built-in addresses are used");
        return values;
    }
    Take(root, "site", "uk", values.SiteUk);
    Take(root, "site", "international", values.SiteInternational);
    Take(root, "supportMail", "uk", values.MailUk);
    Take(root, "supportMail", "international", values.MailInternational);
    Take(root, "privacyPage", values.PrivacyPage);
    Take(root, "appsPage", values.AppsPage);
    Take(root, "marketPackageId", values.PackageId);
    return values;
}

const LinkSettings::Values& LinkSettings::Get() {
    if (!Current()) {
        Reload();
    }
    return *Current();
}

void LinkSettings::Set(const Values& values) { Current() = values; }

std::string LinkSettings::HostName(const std::string& address) {
    std::string::size_type start = address.find("://");
    start = start == std::string::npos ? 0 : start + 3;
    std::string::size_type end = address.find_first_of("/?#", start);
    std::string host = address.substr(start, end == std::string::npos ? std::string::npos : end - start);
    std::string::size_type at = host.rfind('@');
    if (at != std::string::npos) {
        host.erase(0, at + 1);
    }
    std::string::size_type colon = host.find(':');
    if (colon != std::string::npos) {
        host.erase(colon);
    }
    return host.empty() ? address : host;
}

void LinkSettings::Reload() { Current() = ReadFile(zb::Platform::Get().ResourcesFolder() + "/settings/links.json"); }
