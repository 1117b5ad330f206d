/*
 * Keeps the sparse per-place lists of items in one shortest form and resets the scratch table.
 * Setters grow a list only for a value that is not empty or 0, then drop unused places from its
 * end. The defaulted comparisons rely on this: lists that read alike must also have the same
 * length.
 */
#include "editor/model/estimate_model.h"

#include <cstring>

#include "editor/model/editor_utils.h"

namespace editor {

const std::string& Text_Places::Empty_Text() {
    static const std::string empty;
    return empty;
}

void Text_Places::Set(std::size_t place, std::string text) {
    if (place >= texts_.size()) {
        if (text.empty()) return;
        texts_.resize(place + 1);
    }
    texts_[place] = std::move(text);
    while (!texts_.empty() && texts_.back().empty()) texts_.pop_back();
}

// The cut can expose a gap: with places 1 and 5 filled, clearing from 5 leaves 0 to 4, and
// trimming then leaves 0 and 1.
void Text_Places::Clear_From(std::size_t place) {
    if (place < texts_.size()) texts_.resize(place);
    while (!texts_.empty() && texts_.back().empty()) texts_.pop_back();
}

// An entry with an empty label but a nonzero rate still counts as in use.
void Label_Places::Trim() {
    while (!places_.empty() && places_.back().label.empty() && places_.back().rate == 0) places_.pop_back();
}

void Label_Places::Set(std::size_t place, std::string label, double rate) {
    if (place >= places_.size()) {
        if (label.empty() && rate == 0) return;
        places_.resize(place + 1);
    }
    places_[place] = Entry{std::move(label), rate};
    Trim();
}

void Label_Places::Clear_From(std::size_t place) {
    if (place < places_.size()) places_.resize(place);
    Trim();
}

const Short_Text& Item_Heads::Empty_Name() {
    static const Short_Text empty;
    return empty;
}

void Item_Heads::Set_Name(std::size_t k, std::string_view name) {
    if (k >= heads_.size()) {
        if (name.empty()) return;
        heads_.resize(k + 1);
    }
    heads_[k].name = name;
    while (heads_.size() > values_ && heads_.back().name.empty()) heads_.pop_back();
}

// Names and values end separately in one list, with values_ never above its size. With names at 1
// to 3 and no other value, setting value 2 to 5 makes values_ 3; setting it back to 0 makes
// values_ 0, while the names keep all four heads.
void Item_Heads::Set_Value(std::size_t k, double value) {
    if (k >= values_) {
        if (value == 0) return;
        if (k >= heads_.size()) heads_.resize(k + 1);
        for (std::size_t place = values_; place < k; ++place) heads_[place].value = 0.0;
        values_ = k + 1;
    }
    heads_[k].value = value;
    while (values_ > 0 && heads_[values_ - 1].value == 0) --values_;
    while (heads_.size() > values_ && heads_.back().name.empty()) heads_.pop_back();
}

bool Starts_With(const std::string& text, const char* prefix) {
    // A text shorter than the prefix compares unequal, so it needs no length check.
    return text.compare(0, std::strlen(prefix), prefix) == 0;
}

void Scratch_Table_Reset(Estimate_Table& table, std::string_view work_path) {
    if (Ends_In_Dat(work_path)) {
        // Place 0 stays in both index lists and in the rows; the table's domain, comment, own item
        // and totals are kept.
        table.Breakdown_Row_Index.assign(1, 0);
        table.Breakdown_Item_Index.assign(1, 0);
        table.Row_Count = 0;
        table.Rows.resize(1);
        table.Rows[0] = Estimate_Row{};
    } else {
        table = Estimate_Table{};
    }
}

void Scratch_Table_Reset(Estimate_Model& model) {
    if (model.Estimate_Tables.empty()) model.Estimate_Tables.resize(1);
    Scratch_Table_Reset(model.Estimate_Tables[0], model.Work_Path);
}

}  // namespace editor
