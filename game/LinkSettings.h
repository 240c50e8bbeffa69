#pragma once
#include <string>

// The outside addresses the game shows and opens: the maker's site, support mail, privacy page and apps page
// (one of each for Ukrainian, one shared by English and Polish) and the app-market package id.
// They come from settings/links.json in the content folder:
//   {"site":{"uk":"...","international":"..."},"supportMail":{"uk":"...","international":"..."},
//    "privacyPage":{"uk":"...","international":"..."},"appsPage":{"uk":"...","international":"..."},
//    "marketPackageId":"..."}
// A page given as one string serves both languages. Any entry the file lacks (or the whole file, when it is
// absent) keeps the built-in value below; a page left empty is the site's "/privacy" or "/apps".
// Every screen, popup and text that leads to one of these addresses asks the accessors below, so one entry of
// the file changes the address everywhere.
class LinkSettings {
public:
    struct Values {
        std::string SiteUk = "https://zumbledoo.example/uk";
        std::string SiteInternational = "https://zumbledoo.example/en";
        std::string MailUk = "support-uk@zumbledoo.example";
        std::string MailInternational = "support@zumbledoo.example";
        std::string PrivacyPageUk;
        std::string PrivacyPageInternational;
        std::string AppsPageUk;
        std::string AppsPageInternational;
        std::string PackageId = "com.tamblewick.zumbledoo";
    };

    // The values in use: read from the content folder on first use.
    static const Values& Get();
    // Replaces the values in use (tests); Reload reads the file again.
    static void Set(const Values& values);
    static void Reload();

    // The address of each kind for a language: Ukrainian picks the Ukrainian-language one, English and Polish
    // the international one.
    static std::string Site(bool ukrainian);
    static std::string SupportMail(bool ukrainian);
    static std::string PrivacyPage(bool ukrainian);
    static std::string AppsPage(bool ukrainian);

    // Reads a links file over the built-in values; a file that is absent or not a JSON object gives the
    // built-in values (with one log line when it is there but unreadable).
    static Values ReadFile(const std::string& path);

    // The host name of a web address, as the popups show it: "https://zumbledoo.example/uk" reads
    // "zumbledoo.example" (no scheme, user, port, path, query or fragment). An address without a host gives
    // itself back unchanged.
    static std::string HostName(const std::string& address);
};
