/*
 * Switches forms by unloading the one the current code names, refreshing flags and marks through
 * update_, and showing the one for the new key. The code is a string shared with the caller, and
 * forms write their key into it as they load. The unload comes before the refresh because it
 * stores the form's entries, which the refresh should see. The older tree follows the same path
 * with its own table.
 */
#include "estimator/app/core/navigation.h"

#include <array>

#include "estimator/app/core/data_form_table.h"
#include "estimator/app/core/form_sequence.h"

namespace valkaro::app {

namespace {

struct Older_Tree_Form {
    std::string_view key;
    std::string_view form;
};
// The older agricultural tree's own keys; the first eight open their surveying form on a click.
constexpr std::array<Older_Tree_Form, 15> Older_Tree_Forms = {{
    {"as1", "Data_norin_sokU_jyoken"},
    {"as2", "Data_norin_soku_kijyun"},
    {"as3", "Data_norin_soku_suijyun"},
    {"as31", "Data_norin_soku_suijyun1"},
    {"as4", "Data_norin_soku_heiban"},
    {"as51", "Data_norin_soku_rosen"},
    {"as52", "Data_norin_soku_rosen1"},
    {"as53", "Data_norin_soku_rosen2"},
    {"ae1", "Data_norin_sekkei_jyoken"},
    {"ae2", "Data_norin_sekkei_douro"},
    {"ae8", "Data_norin_sekkei_sankou"},
    {"ae9", "Data_norin_sekkei_zousei"},
    {"ae10", "Data_norin_sekkei_hojyou"},
    {"ae11", "Data_norin_sekkei_kangai"},
    {"ae12", "Data_norin_sekkei_einou"},
}};
constexpr std::size_t Older_Tree_Opening_Rows = 8;

}  // namespace

// True means the code looks like a data-form key, not that a form was unloaded: for a key outside
// the table Form_Close still refreshes and clears the code.
bool Navigator::Unload_By_Table() {
    if (!Names_Data_Form(code_)) return false;
    if (auto form = Form_Of_Key(code_)) host_.Unload_Form(*form);
    return true;
}

void Navigator::Open_Key(std::string_view key) {
    if (auto form = Form_Of_Key(key)) host_.Show_Form(*form);
}

void Navigator::Form_Close() {
    if (!Unload_By_Table()) return;
    update_();
    code_.clear();
}

void Navigator::Form_Close_Only() {
    Unload_By_Table();
}

void Navigator::Form_Next() {
    if (!Names_Data_Form(code_)) {
        // No form was open, so there is nothing to unload or refresh before the sequence starts.
        Open_Key(Form_Sequence().front().key);
        return;
    }
    // The close step goes by Data_Form_Table, so a form outside the sequence ("ae8n") closes too.
    const std::string key = code_;
    const Sequence_Row* row = Sequence_Row_Of(key);
    Unload_By_Table();
    update_();
    if (row && !row->next.empty()) Open_Key(row->next);
}

void Navigator::Form_Prev() {
    if (!Names_Data_Form(code_)) return;
    const std::string key = code_;
    const Sequence_Row* row = Sequence_Row_Of(key);
    // The first form has no previous one, so it stays loaded and only the flags and marks are
    // refreshed.
    if (key != "as1") Unload_By_Table();
    update_();
    if (row && !row->previous.empty()) Open_Key(row->previous);
}

void Navigator::Node_Click(std::string_view key) {
    if (!Names_Data_Form(key)) return;
    // `key` could be a view of the string behind code_, which the steps below overwrite.
    const std::string clicked(key);
    update_();
    if (auto form = Form_Of_Key(code_)) host_.Unload_Form(*form);
    update_();
    code_ = clicked;
    Open_Key(clicked);
    // Loading may have stored another key, since several keys can share one form; the clicked
    // node's key has to win.
    code_ = clicked;
}

void Navigator::Older_Tree_Node_Click(std::string_view key) {
    if (!Names_Data_Form(key)) return;
    const std::string clicked(key);
    update_();
    for (const auto& r : Older_Tree_Forms)
        if (r.key == code_) {
            host_.Unload_Form(r.form);
            break;
        }
    update_();
    code_ = clicked;
    // Keys of the last seven rows open nothing here, yet they become the current code, so the next
    // click unloads their form.
    for (std::size_t i = 0; i < Older_Tree_Opening_Rows; ++i)
        if (Older_Tree_Forms[i].key == clicked) host_.Show_Form(Older_Tree_Forms[i].form);
    code_ = clicked;
}

}  // namespace valkaro::app
