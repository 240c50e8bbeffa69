/*
 * Supplies the addresses and the market package id from a JSON file laid over built-in values.
 * ReadFile starts from a default Values, and each Take overwrites a field only when the file holds
 * a string for it, so a partial file leaves the rest at their defaults. The result sits in one
 * process-wide slot: Get fills it on first use, Set replaces it, and Reload reads the file again
 * over whatever was there.
 */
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

// A page entry: one address for both languages, or an object with "uk" and "international".
void TakePage(const nlohmann::json& root, const char* key, std::string& uk, std::string& international) {
    auto it = root.find(key);
    if (it == root.end()) {
        return;
    }
    if (it->is_string()) {
        Take(*it, uk);
        Take(*it, international);
    } else if (it->is_object()) {
        // A language left out of the object keeps its default.
        Take(*it, "uk", uk);
        Take(*it, "international", international);
    }
}

// An empty page means a path on the site: site S and path /apps give S/apps. The site must not end
// in a slash, or two would follow each other.
std::string PageOrSitePath(const std::string& page, const std::string& site, const char* path) {
    return page.empty() ? site + path : page;
}

} // namespace

LinkSettings::Values LinkSettings::ReadFile(const std::string& path) {
    Values values;
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened is accepted without a warning; the defaults stand.
    if (!in) {
        return values;
    }
    // With exceptions turned off, broken JSON yields a discarded value, which is not an object and
    // so reaches the same warning as a file holding, say, a list.
    nlohmann::json root = nlohmann::json::parse(in, nullptr, false);
    if (!root.is_object()) {
        zb::Log::Warning("links: '" + path + "' is not a JSON object; the built-in addresses are used");
        return values;
    }
    Take(root, "site", "uk", values.SiteUk);
    Take(root, "site", "international", values.SiteInternational);
    Take(root, "supportMail", "uk", values.MailUk);
    Take(root, "supportMail", "international", values.MailInternational);
    TakePage(root, "privacyPage", values.PrivacyPageUk, values.PrivacyPageInternational);
    TakePage(root, "appsPage", values.AppsPageUk, values.AppsPageInternational);
    Take(root, "marketPackageId", values.PackageId);
    return values;
}

const LinkSettings::Values& LinkSettings::Get() {
    if (!Current()) {
        Reload();
    }
    return *Current();
}

std::string LinkSettings::Site(bool ukrainian) { return ukrainian ? Get().SiteUk : Get().SiteInternational; }

std::string LinkSettings::SupportMail(bool ukrainian) { return ukrainian ? Get().MailUk : Get().MailInternational; }

std::string LinkSettings::PrivacyPage(bool ukrainian) {
    return PageOrSitePath(ukrainian ? Get().PrivacyPageUk : Get().PrivacyPageInternational, Site(ukrainian),
                          "/privacy");
}

std::string LinkSettings::AppsPage(bool ukrainian) {
    return PageOrSitePath(ukrainian ? Get().AppsPageUk : Get().AppsPageInternational, Site(ukrainian), "/apps");
}

// Called before the first Get, it also keeps the file from being read.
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
    // With no host left the whole address is returned, so the result is empty only for an empty
    // address.
    return host.empty() ? address : host;
}

void LinkSettings::Reload() { Current() = ReadFile(zb::Platform::Get().ResourcesFolder() + "/settings/links.json"); }
