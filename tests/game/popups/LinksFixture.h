#pragma once
// A links file whose pages sit on hosts of their own, away from the sites, so that a screen building an
// address from the site instead of the page shows at once.
namespace links_fixture {

inline constexpr const char* kFile =
    "{\"site\":{\"uk\":\"https://site.uk/ua\",\"international\":\"https://site.com/en\"},"
    "\"privacyPage\":{\"uk\":\"https://legal.uk/pryvatnist\",\"international\":\"https://legal.com/privacy\"},"
    "\"appsPage\":{\"uk\":\"https://apps.uk/ihry\",\"international\":\"https://apps.com/games\"}}";

inline constexpr const char* kAppsUk = "https://apps.uk/ihry";
inline constexpr const char* kAppsInternational = "https://apps.com/games";
inline constexpr const char* kPrivacyUk = "https://legal.uk/pryvatnist";
inline constexpr const char* kPrivacyInternational = "https://legal.com/privacy";

} // namespace links_fixture
