#pragma once
#include <string>

// The "mailto:" link of the information popup: the support address of the language and a fixed subject.
class MailLink {
public:
    // The subject for English and Polish, written into the link as it stands.
    static constexpr const char* InternationalSubject = "Comments%20and%20Suggestions%20(ZBD)";
    // The Ukrainian subject before encoding.
    static constexpr const char* UkrainianSubject = "Зауваження та пропозиції (Zumbledoo)";

    // "mailto:" + address + "?subject=" + the subject for the language.
    static std::string Build(const std::string& address, bool ukrainian);
    // Web-form encoding: ASCII letters and digits kept, blanks as "+", every other byte of the UTF-8 text as
    // "%" and two upper-case hex digits.
    static std::string FormEncode(const std::string& text);
};
