/*
 * Builds the mail link, encoding the subject only where it isn't already written in link form.
 */
#include "game/Popups/MailLink.h"

std::string MailLink::FormEncode(const std::string& text) {
    static const char* const hex = "0123456789ABCDEF";
    std::string out;
    // Unsigned, so bytes above 127 index hex correctly: the Ukrainian letter З is the bytes D0 97
    // and becomes %D0%97.
    for (unsigned char c : text) {
        bool letterOrDigit = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
        if (letterOrDigit) {
            out += static_cast<char>(c);
        } else if (c == ' ') {
            out += '+';
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 0x0F];
        }
    }
    return out;
}

std::string MailLink::Build(const std::string& address, bool ukrainian) {
    std::string subject = ukrainian ? FormEncode(UkrainianSubject) : std::string(InternationalSubject);
    return "mailto:" + address + "?subject=" + subject;
}
