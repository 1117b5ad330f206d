// Page headers and footers.
#include "platform/workbook/header_footer.h"

namespace workbook {

namespace {

bool Is_Digit(char ch) {
    return ch >= '0' && ch <= '9';
}

}  // namespace

Header_Footer_Text Expand_Header_Footer(std::string_view code, const Header_Footer_Fields& fields) {
    Header_Footer_Text text;
    // A section code only moves this pointer, so coming back to a section appends to what it
    // already holds.
    std::string* section = &text.center;
    std::size_t i = 0;
    while (i < code.size()) {
        char ch = code[i];
        // An ampersand at the very end has no letter to go with it and is copied as text; the same
        // test keeps code[i + 1] in range.
        if (ch != '&' || i + 1 >= code.size()) {
            *section += ch;
            ++i;
            continue;
        }
        char field = code[i + 1];
        // From here i stands just past the field letter, and the cases below read what belongs to
        // their code from code[i] on.
        i += 2;
        switch (field) {
            case 'L':
            case 'l':
                section = &text.left;
                break;
            case 'C':
            case 'c':
                section = &text.center;
                break;
            case 'R':
            case 'r':
                section = &text.right;
                break;
            case 'P':
            case 'p': {
                // Wider than the int page, so adding the offset cannot overflow.
                long long number = fields.page;
                // "&P+1" and "&P-1": the page number with an offset.
                if (i + 1 < code.size() && (code[i] == '+' || code[i] == '-') && Is_Digit(code[i + 1])) {
                    bool minus = code[i] == '-';
                    long long offset = 0;
                    ++i;
                    // The bound stops reading once offset reaches 1000000, so it stays below
                    // 10000000. Digits left over become plain text: "&P+12345678" adds 1234567 and
                    // then shows "8".
                    while (i < code.size() && Is_Digit(code[i]) && offset < 1000000)
                        offset = offset * 10 + (code[i++] - '0');
                    number += minus ? -offset : offset;
                }
                *section += std::to_string(number);
                break;
            }
            case 'N':
            case 'n':
                *section += std::to_string(fields.pages);
                break;
            case 'A':
            case 'a':
                *section += fields.sheet;
                break;
            case 'F':
            case 'f':
                *section += fields.file;
                break;
            case 'D':
            case 'd':
                *section += fields.date;
                break;
            case 'T':
            case 't':
                *section += fields.time;
                break;
            case '&':
                *section += '&';
                break;
            case '"': {
                // &"font,style": the font of what follows.
                std::size_t close = code.find('"', i);
                // Without a closing quote the rest of the code counts as the font name and shows
                // nothing.
                i = close == std::string_view::npos ? code.size() : close + 1;
                break;
            }
            // The six characters are skipped by count, and the min holds i at the end of a code
            // that is cut short.
            case 'K':
            case 'k':
                // &Krrggbb: a colour.
                i = std::min(code.size(), i + 6);
                break;
            default:
                // &12 (a size), &B &I &U &S &X &Y &E &Z &G: dropped with the digits of a size.
                if (Is_Digit(field))
                    while (i < code.size() && Is_Digit(code[i])) ++i;
                break;
        }
    }
    return text;
}

}  // namespace workbook
