/*
 * Moves the print cursor, draws texts at it and builds the strings that are drawn. Drawing does
 * not advance the cursor, which lives in the global block and outlasts the page object, so a
 * caller must move it between texts. Frame ends on the title line, so whatever follows has to be
 * placed anew.
 */
#include "estimator/print/input_page.h"

#include <cmath>
#include <cstdio>

#include "common/numbers.h"

namespace valkaro::print {

namespace {
// The cursor is stored in 16 bits and nothing checks the range: 32768 would wrap to -32768.
std::int16_t Mm(int value) {
    return static_cast<std::int16_t>(value);
}
}  // namespace

void Input_Page::Move_To(int x, int y) {
    g_.Print_Cursor[1] = Mm(y);
    g_.Print_Cursor[2] = Mm(x);
}
void Input_Page::Set_X(int x) {
    g_.Print_Cursor[2] = Mm(x);
}
void Input_Page::Set_Y(int y) {
    g_.Print_Cursor[1] = Mm(y);
}
void Input_Page::New_Line(int x) {
    Move_To(x, Y() + Line_Pitch);
}
void Input_Page::Step(int dx) {
    Set_X(X() + dx);
}
void Input_Page::Step_Down(int dy) {
    Set_Y(Y() + dy);
}

void Input_Page::Print(std::string_view text) {
    surface_.Text(X(), Y(), text);
}

void Input_Page::Print_At(int x, int y, std::string_view text) {
    Move_To(x, y);
    Print(text);
}

void Input_Page::Frame(std::string_view file_label) {
    Move_To(80, 0);
    surface_.Set_Font_Size(12);
    surface_.Set_Bold(true);
    surface_.Set_Color(Title_Red);
    Print("Valkaroデータ");
    surface_.Set_Font_Size(9);
    surface_.Set_Bold(false);
    surface_.Set_Color(Black);
    const common::Ymd d = today_();
    // Three 32-bit ints take at most 11 characters each, so with two slashes and the terminator 36
    // bytes are enough.
    char date[40];
    std::snprintf(date, sizeof date, "%04d/%02d/%02d", d.year, d.month, d.day);
    Print_At(5, 0, std::string("作成日付 ") + date);
    Print_At(120, 0, std::string(file_label) + g_.Project_Path);
}

void Input_Page::Job_Title(std::string_view title) {
    Print_At(5, 5, Entry("１）", "件名", title));
}

std::string Entry(std::string_view number, std::string_view label, std::string_view value) {
    std::string text;
    // The 4 extra bytes are the full-width colon, 3 in UTF-8, and the blank.
    text.reserve(number.size() + label.size() + value.size() + 4);
    text.append(number).append(label).append("： ").append(value);
    return text;
}

std::string Heading(std::string_view number, std::string_view title) {
    return std::string(number).append(title);
}

std::string Number(double value) {
    return common::Plain_Number_Text(value);
}
std::string Number(float value) {
    return common::Plain_Single_Text(value);
}
std::string Number(std::int16_t value) {
    return std::to_string(value);
}

std::optional<std::size_t> Index_Of(double value, std::size_t count) {
    // The negated test makes NaN fail too, and the range is settled before the cast. With 3
    // entries, 2 passes, while -1, 2.5 and 3 give nothing.
    if (!(value >= 0) || value >= static_cast<double>(count) || value != std::floor(value))
        return std::nullopt;
    return static_cast<std::size_t>(value);
}

std::optional<std::string_view> Choice(std::span<const std::string_view> texts, double value) {
    const std::optional<std::size_t> i = Index_Of(value, texts.size());
    if (!i) return std::nullopt;
    return texts[*i];
}

}  // namespace valkaro::print
