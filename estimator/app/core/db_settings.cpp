/*
 * Turns what the settings forms hold as UTF-8 text into codes, amounts, names and paths, and back
 * into text for Drive.ini. Codes and amounts pass through Fitting, so a number out of range comes
 * back as nothing and not as a wrapped integer. Full_Width decodes to code points, maps them in
 * one pass and encodes the result again. The functions share no state and can be called in any
 * order.
 */
#include "estimator/app/core/db_settings.h"

#include <cmath>
#include <limits>

#include "common/code_page.h"
#include "common/cp932_file.h"
#include "common/numbers.h"
#include "common/seq_file.h"

namespace valkaro::app {

namespace {

template <class T>
std::optional<T> Fitting(double v) {
    // Rounding comes before the range check, so 32767.5 becomes 32768 and is refused for a 16-bit
    // type.
    const double r = common::Round_Half_Even(v);
    // NaN makes both range comparisons false, so isfinite has to stop it; the cast of a value T
    // cannot hold is undefined.
    if (!std::isfinite(r) || r < std::numeric_limits<T>::min() || r > std::numeric_limits<T>::max())
        return std::nullopt;
    return static_cast<T>(r);
}

void Append_Utf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::u32string Decode(std::string_view s) {
    std::u32string out;
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        // The top bits of the lead byte give the length. A byte that fits no pattern counts as one
        // and becomes the code point of its own value.
        int n = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 1;
        // A sequence cut off by the end of the text is taken byte by byte, which keeps s[i + k] in
        // range.
        if (i + n > s.size()) n = 1;
        char32_t c = n == 1 ? b : n == 2 ? (b & 0x1F) : n == 3 ? (b & 0x0F) : (b & 0x07);
        // Each further byte adds six bits: E3 82 AB gives 3, then 0xC2, then 0x30AB, which is カ.
        for (int k = 1; k < n; ++k) c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out += c;
        i += n;
    }
    return out;
}

// Half-width katakana U+FF61 to U+FF9F as full-width characters, in code order.
constexpr char32_t Kana_Wide[] = {
    U'。', U'「', U'」', U'、', U'・', U'ヲ', U'ァ', U'ィ', U'ゥ', U'ェ', U'ォ', U'ャ', U'ュ',
    U'ョ', U'ッ', U'ー', U'ア', U'イ', U'ウ', U'エ', U'オ', U'カ', U'キ', U'ク', U'ケ', U'コ',
    U'サ', U'シ', U'ス', U'セ', U'ソ', U'タ', U'チ', U'ツ', U'テ', U'ト', U'ナ', U'ニ', U'ヌ',
    U'ネ', U'ノ', U'ハ', U'ヒ', U'フ', U'ヘ', U'ホ', U'マ', U'ミ', U'ム', U'メ', U'モ', U'ヤ',
    U'ユ', U'ヨ', U'ラ', U'リ', U'ル', U'レ', U'ロ', U'ワ', U'ン', U'゛', U'゜',
};
// Full_Width indexes the table by c - 0xFF61, so a missing entry would shift the kana after it and
// let the last index run past the end.
static_assert(std::size(Kana_Wide) == 0xFF9F - 0xFF61 + 1, "one full-width form per half-width kana");

bool Takes_Semi_Voiced(char32_t c) {
    // ハ to ホ stand in threes (plain, voiced, semi-voiced), so every third code point from ハ is a
    // plain one.
    return c >= U'ハ' && c <= U'ホ' && (c - U'ハ') % 3 == 0;
}

bool Takes_Voiced(char32_t c) {
    // カ to チ pair each kana with its voiced form; the small ッ breaks the pattern before ツ.
    return (c >= U'カ' && c <= U'チ' && (c - U'カ') % 2 == 0) || c == U'ツ' || c == U'テ' || c == U'ト' ||
           Takes_Semi_Voiced(c) || c == U'ウ';
}

}  // namespace

std::optional<std::int16_t> Entry_Code(std::string_view entry) {
    return Fitting<std::int16_t>(common::Val(common::Left_Chars(entry, 4)));
}

std::optional<std::int32_t> Amount_Of(std::string_view text) {
    // An empty text also gives npos, so a box left blank yields 0 and is not taken for a bad
    // number.
    if (text.find_first_not_of(' ') == std::string_view::npos) return 0;
    const std::optional<double> typed = common::Typed_Number(text);
    if (!typed) return std::nullopt;
    return Fitting<std::int32_t>(*typed);
}

std::vector<std::string> Entries_Containing(std::span<const std::string> entries, std::string_view text) {
    std::vector<std::string> found;
    // An empty text is found in every string, so without this the whole list would come back.
    if (text.empty()) return found;
    for (const std::string& e : entries)
        if (e.find(text) != std::string::npos) found.push_back(e);
    return found;
}

std::optional<std::string> Last_Entry_With_Code(std::span<const std::string> entries, std::int16_t code) {
    std::optional<std::string> last;
    // The scan runs to the end, so of several entries with the code the last wins. An entry whose
    // own code does not fit compares unequal.
    for (const std::string& e : entries)
        if (Entry_Code(e) == code) last = e;
    return last;
}

std::string Client_Name_Of(std::string_view entry) {
    return common::Mid_Chars(entry, 8, 50);
}
std::string Section_Name_Of(std::string_view entry) {
    return common::Mid_Chars(entry, 7, 50);
}
std::string Recipient_Line(std::string_view client_entry, std::string_view section_entry) {
    return Client_Name_Of(client_entry) + "  " + Section_Name_Of(section_entry);
}

std::string Drive_Settings_Text(const std::array<std::string, 3>& paths) {
    common::Seq_Writer w;
    // The paths carry no labels; Read_Drive_Paths takes them back by position, so the order must
    // stay.
    for (const std::string& p : paths) w.String(p);
    for (int i = 0; i < 4; ++i) w.Empty_Line();
    return w.Text();
}

common::Write_Result Write_Drive_Settings(const std::filesystem::path& data_folder,
                                          const std::array<std::string, 3>& paths) {
    return common::Write_Cp932_File(data_folder / "Drive.ini", Drive_Settings_Text(paths));
}

std::string Browse_Path_Text(std::string_view folder, int row) {
    std::string text(folder);
    if (text.empty() || text.back() != '/') text += '/';
    // Folder "/data" with row 1 gives "/data/Valkaro.mdb"; a row other than 0 and 1 leaves the
    // folder with its slash.
    if (row == 0) text += Bid_Database_File;
    if (row == 1) text += "Valkaro.mdb";
    return text;
}

std::string Full_Width(std::string_view text) {
    const std::u32string in = Decode(text);
    std::u32string out;
    for (char32_t c : in) {
        if (c == U' ') {
            out += U'\u3000';
        } else if (c > 0x20 && c < 0x7F) {
            // Printable ASCII moves by a fixed offset: "A" is 0x41 - 0x21 + 0xFF01 = 0xFF21. The
            // blank has its own case because U+3000 lies outside that block.
            out += static_cast<char32_t>(c - 0x21 + 0xFF01);
        } else if (c == U'ﾞ' && !out.empty() && Takes_Voiced(out.back())) {
            // The voiced form is the next code point, カ U+30AB to ガ U+30AC, except for ウ, which is
            // followed by the small ェ.
            out.back() = out.back() == U'ウ' ? U'ヴ' : out.back() + 1;
        } else if (c == U'ﾟ' && !out.empty() && Takes_Semi_Voiced(out.back())) {
            out.back() += 2;
        } else if (c >= 0xFF61 && c <= 0xFF9F) {
            // A mark with no fitting kana before it also arrives here and becomes a free-standing
            // ゛ or ゜.
            out += Kana_Wide[c - 0xFF61];
        } else {
            out += c;
        }
    }
    std::string s;
    for (char32_t c : out) Append_Utf8(s, c);
    return s;
}

}  // namespace valkaro::app
