#pragma once
#include <string>

// The addresses the game may lead out to: the maker's two sites (Ukrainian-language and international), the
// two support mail addresses and the app's package identifier. They come from settings/links.json in the
// content folder; the built-in values below are used for any entry the file does not give.
class OutsideLinks {
public:
    struct Values {
        std::string SiteUk = "https://zumbledoo.example/uk";
        std::string SiteInternational = "https://zumbledoo.example/en";
        std::string MailUk = "support-uk@zumbledoo.example";
        std::string MailInternational = "support@zumbledoo.example";
        std::string PackageId = "com.tamblewick.zumbledoo";
    };

    // The site for a language: the Ukrainian one for Ukrainian, the international one otherwise.
    static std::string Site(bool ukrainian);
    static std::string SupportMail(bool ukrainian);
    static std::string PackageId();

    // Reads the settings file (once, on first use); tests may set the values directly.
    static const Values& Get();
    static void Set(const Values& values);
    // Reads a links file over the built-in values; entries missing or of the wrong kind keep the built-in one.
    static Values ReadFile(const std::string& path);
};
