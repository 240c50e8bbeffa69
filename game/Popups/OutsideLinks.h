#pragma once
#include <string>

// The outside addresses by language, as the popups lead out to them: the Ukrainian-language site and mail for
// Ukrainian, the international ones otherwise. The addresses themselves are LinkSettings'.
class OutsideLinks {
public:
    static std::string Site(bool ukrainian);
    static std::string SupportMail(bool ukrainian);
    static std::string PackageId();
};
