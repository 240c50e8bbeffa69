/*
 * Splits tagged text into styled spans in one pass from left to right. Plain characters gather in
 * a pending buffer, which is cut into a span when a tag or a line break is met, so a span has a
 * single style. The open tags sit on a stack that is read oldest first to style the span.
 * Stripping tags runs the same parse, so both agree on what counts as a tag.
 */
#include "engine/ui/RichText.h"

#include <optional>

namespace zb {

namespace {

enum class TagKind { Color, Bold, Underline };

struct Open {
    TagKind kind;
    Color color;
};

std::optional<int> HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return std::nullopt;
}

// "#RRGGBB" or "#RRGGBBAA".
std::optional<Color> ParseColor(const std::string& value) {
    if ((value.size() != 7 && value.size() != 9) || value[0] != '#') {
        return std::nullopt;
    }
    uint8_t bytes[4] = {0, 0, 0, 255};
    // Reads one pair of digits per step: in "#FF8000" the pair 80 is 8 * 16 + 0 = 128, and with
    // six digits alpha keeps its preset 255.
    for (size_t i = 0; i + 1 < value.size(); i += 2) {
        auto hi = HexDigit(value[i + 1]);
        auto lo = HexDigit(value[i + 2]);
        if (!hi || !lo) {
            return std::nullopt;
        }
        bytes[i / 2] = static_cast<uint8_t>(*hi * 16 + *lo);
    }
    return Color::FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
}

class Parser {
public:
    explicit Parser(const std::string& text) : text(text) {}

    std::vector<RichText::Span> Run() {
        size_t i = 0;
        while (i < text.size()) {
            char c = text[i];
            if (c == '\n') {
                Break();
                ++i;
                continue;
            }
            if (c == '<') {
                size_t close = text.find('>', i + 1);
                if (close != std::string::npos && Tag(text.substr(i + 1, close - i - 1))) {
                    i = close + 1;
                    continue;
                }
            }
            // A '<' that starts no tag is kept as text and scanning resumes right after it, so in
            // "<x<b>" the "<x" is shown and the <b> still works.
            pending += c;
            ++i;
        }
        Flush();
        return spans;
    }

private:
    // Applies a tag's effect; false when it is not one of ours (then it is shown as text).
    bool Tag(const std::string& body) {
        if (body == "br" || body == "br/" || body == "br /") {
            Break();
            return true;
        }
        if (body == "b" || body == "u") {
            // The text gathered so far belongs to the old style, so it is cut off before the stack
            // changes.
            Flush();
            stack.push_back({body == "b" ? TagKind::Bold : TagKind::Underline, {}});
            return true;
        }
        if (body.rfind("color=", 0) == 0) {
            std::string value = body.substr(6);
            if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
                value = value.substr(1, value.size() - 2);
            }
            auto color = ParseColor(value);
            if (!color) {
                return false;
            }
            Flush();
            stack.push_back({TagKind::Color, *color});
            return true;
        }
        if (body == "/b" || body == "/u" || body == "/color") {
            TagKind kind = body == "/b" ? TagKind::Bold : body == "/u" ? TagKind::Underline : TagKind::Color;
            Flush();
            for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
                if (it->kind == kind) {
                    // A reverse iterator's base() is one past its element, hence the extra step to
                    // erase the match itself.
                    stack.erase(std::next(it).base());
                    break;
                }
            }
            return true;
        }
        return false;
    }

    void Break() {
        Flush();
        breakNext = true;
    }

    void Flush() {
        // A waiting break makes a span even without text: "a\n\nb" gives "a", an empty span and
        // "b", the last two with lineBreak set.
        if (pending.empty() && !breakNext) {
            return;
        }
        RichText::Span span;
        span.text = pending;
        span.lineBreak = breakNext;
        for (const Open& o : stack) {
            if (o.kind == TagKind::Bold) span.bold = true;
            if (o.kind == TagKind::Underline) span.underline = true;
            // Later entries overwrite earlier ones, so the innermost colour wins and closing it
            // brings back the outer one.
            if (o.kind == TagKind::Color) {
                span.hasColor = true;
                span.color = o.color;
            }
        }
        spans.push_back(span);
        pending.clear();
        breakNext = false;
    }

    const std::string& text;
    std::vector<RichText::Span> spans;
    std::vector<Open> stack;
    std::string pending;
    bool breakNext = false;
};

} // namespace

std::vector<RichText::Span> RichText::Parse(const std::string& text) { return Parser(text).Run(); }

std::string RichText::StripTags(const std::string& text) {
    std::string out;
    for (const Span& span : Parse(text)) {
        if (span.lineBreak) {
            out += '\n';
        }
        out += span.text;
    }
    return out;
}

} // namespace zb
