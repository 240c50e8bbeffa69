#pragma once
#include <string>
#include <vector>

#include "engine/core/Color.h"

namespace zb {

// The rich text of labels: tags <color=#RRGGBB> (or #RRGGBBAA), <b>, <u>, each closed by its </...>, and line
// breaks "\n" or <br>. Tags nest; a closing tag closes the latest open tag of its kind; a closing tag with
// nothing open is dropped. Anything else in angle brackets (unknown tags, bad colours) is shown as text.
class RichText {
public:
    struct Span {
        std::string text;       // never contains a line break
        bool hasColor = false;  // false: the label's own colour
        Color color;
        bool bold = false;
        bool underline = false;
        bool lineBreak = false; // a break before this span's text
    };

    // The spans of a text, in order. A line break gives a span with lineBreak set (its text may be empty).
    static std::vector<Span> Parse(const std::string& text);
    // The text without tags (breaks as "\n").
    static std::string StripTags(const std::string& text);
};

} // namespace zb
