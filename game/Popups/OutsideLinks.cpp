/*
 * Picks the Ukrainian or the international field of LinkSettings by the caller's flag; the package
 * identifier has no language variant.
 */
#include "game/Popups/OutsideLinks.h"

#include "game/LinkSettings.h"

std::string OutsideLinks::Site(bool ukrainian) {
    return ukrainian ? LinkSettings::Get().SiteUk : LinkSettings::Get().SiteInternational;
}

std::string OutsideLinks::SupportMail(bool ukrainian) {
    return ukrainian ? LinkSettings::Get().MailUk : LinkSettings::Get().MailInternational;
}

std::string OutsideLinks::PackageId() { return LinkSettings::Get().PackageId; }
