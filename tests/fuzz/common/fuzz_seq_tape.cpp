// Writes values taken from arbitrary bytes both straight through a Seq_Writer and on a Seq_Tape replayed into
// one, in pieces as the result-file stream hands them over and cuts them into parts, and checks that the two
// texts are the same and that their CP932 conversion, whole or piece by piece, is the same too.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "common/code_page.h"
#include "common/seq_file.h"
#include "common/seq_tape.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view in(reinterpret_cast<const char*>(data), size);
    common::Seq_Writer direct;
    common::Seq_Tape tape;
    std::string pieces;  // the tape's text, piece by piece, converted per piece
    std::vector<std::size_t> marks;  // record ends noted on the tape, where a piece is cut into parts
    auto make = [&pieces, &tape](std::size_t begin, std::size_t end) {
        common::Seq_Writer w;
        tape.Replay(w, begin, end);
        std::string text = w.Take_Text();
        common::Utf8_To_Cp932_Lossy_In_Place(text);
        pieces += text;
    };
    auto hand_over = [&] {
        // The parts before the last, each a stretch of the tape replayed, then the rest of it.
        std::size_t from = 0;
        for (const std::size_t mark : marks) {
            make(from, mark);
            from = mark;
        }
        marks.clear();
        make(from, tape.Size());
        tape.Clear();
    };
    auto take_text = [&in]() {
        // A lead byte from 250 up asks for 250 to 260 bytes: the tape keeps a text above 255 bytes otherwise.
        const unsigned lead = in.empty() ? 0 : static_cast<unsigned char>(in.front());
        const std::size_t length = lead >= 250 ? 250 + 2 * (lead - 250) : lead % 40;
        if (!in.empty()) in.remove_prefix(1);
        const std::string_view text = in.substr(0, length);
        in.remove_prefix(text.size());
        return text;
    };
    auto take = [&in](auto value) {
        if (in.size() >= sizeof value) {
            std::memcpy(&value, in.data(), sizeof value);
            in.remove_prefix(sizeof value);
        }
        return value;
    };
    auto take_number = [&take]() { return take(0.0); };
    auto take_integer = [&take]() { return take(std::int64_t{0}); };
    bool row_open = false;
    while (!in.empty()) {
        const unsigned op = static_cast<unsigned char>(in.front()) % 12;
        in.remove_prefix(1);
        // Values of a line are only ever followed by more of them or by the end of the line.
        if (row_open && (op < 3 || op == 9 || op == 10)) {
            direct.End_Row();
            tape.End_Row();
            row_open = false;
        }
        switch (op) {
            case 0: {
                const std::string_view t = take_text();
                direct.String(t), tape.String(t);
                break;
            }
            case 1: {
                const std::int64_t v = take_integer();
                direct.Integer(v), tape.Integer(v);
                break;
            }
            case 2: {
                const double v = take_number();
                direct.Double(v), tape.Double(v);
                break;
            }
            case 3: {
                const std::string_view t = take_text();
                direct.Row_String(t), tape.Row_String(t), row_open = true;
                break;
            }
            case 4: {
                const std::int64_t v = take_integer();
                direct.Row_Integer(v), tape.Row_Integer(v), row_open = true;
                break;
            }
            case 5: {
                const double v = take_number();
                direct.Row_Double(v), tape.Row_Double(v), row_open = true;
                break;
            }
            case 6:
                direct.End_Row(), tape.End_Row(), row_open = false;
                break;
            case 7: {
                // Raw text is already in file form: whole characters only, as the programs hand it over.
                std::string t(take_text());
                for (char& c : t) c = static_cast<char>(static_cast<unsigned char>(c) & 0x7F);
                direct.Raw(t), tape.Raw(t);
                break;
            }
            case 8: {
                const std::string_view a = take_text(), b = take_text(), c = take_text();
                direct.Row_String(std::string(a) + std::string(b) + std::string(c));
                direct.End_Row();
                tape.Row(common::Joined_Text{a, b, c});
                row_open = false;
                break;
            }
            case 9: {
                // Several values in one call, each by its type.
                const std::string_view t = take_text(), a = take_text(), b = take_text();
                const std::int64_t i = take_integer();
                const double v = take_number();
                direct.String(t), direct.Integer(i), direct.Double(v);
                direct.String(std::string(a) + std::string(b));
                tape.Values(t, i, v, common::Joined_Text{a, "", b});
                break;
            }
            case 10: {
                // Text and number pairs, most of them an empty text and zero (kept by the run on the tape),
                // now and then more of them in a row than a run holds.
                const unsigned lead = in.empty() ? 0 : static_cast<unsigned char>(in.front());
                if (!in.empty()) in.remove_prefix(1);
                const std::size_t count = lead >= 250 ? 250 + 10 * (lead - 250) : lead % 20;
                std::vector<std::string> texts(count);
                std::vector<double> numbers(count, 0.0);
                for (std::size_t i = 0; i < count && !in.empty(); ++i) {
                    const unsigned kind = static_cast<unsigned char>(in.front());
                    in.remove_prefix(1);
                    if (kind % 5 == 1) texts[i] = take_text();
                    if (kind % 7 == 2) numbers[i] = take_number();
                    if (kind % 7 == 3) numbers[i] = -0.0;
                }
                common::Text_Number_Pairs(direct, texts.data(), numbers.data(), count);
                common::Text_Number_Pairs(tape, texts.data(), numbers.data(), count);
                break;
            }
            default:
                // Between records: a piece handed over, or (on a tape of an odd size, so that a piece is cut
                // as often as not) a record end noted where it is cut into parts.
                if (!row_open) {
                    if (tape.Size() % 2 == 1) {
                        if (marks.empty() || marks.back() != tape.Size()) marks.push_back(tape.Size());
                    } else {
                        hand_over();
                    }
                }
                break;
        }
    }
    if (row_open) direct.End_Row(), tape.End_Row();
    hand_over();
    std::string whole = direct.Take_Text();
    common::Utf8_To_Cp932_Lossy_In_Place(whole);
    if (whole != pieces) std::abort();
    return 0;
}
