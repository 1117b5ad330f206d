// Switching the one open data-entry form: Form_Close, Form_Close_Only, Form_Next, Form_Prev and the tree's
// node selection, driven by Current_Form_Code alone. The forms are reached through Form_Host, so the same
// logic runs against the main window's forms and against test forms.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace valkaro::app {

// The forms as the main window holds them: one instance per form name.
class Form_Host {
  public:
    virtual ~Form_Host() = default;
    // Unloads the form; its unload step stores its entries. A form that is not loaded is left alone.
    virtual void Unload_Form(std::string_view form) = 0;
    // Loads (when needed) and shows the form, modeless; its load step writes its key into
    // Current_Form_Code. A form that is not built opens nothing.
    virtual void Show_Form(std::string_view form) = 0;
};

class Navigator {
  public:
    // `update` runs Work_Flag_Set and then Tree_Check_Set.
    Navigator(Form_Host& host, std::string& current_form_code, std::function<void()> update)
        : host_(host), code_(current_form_code), update_(std::move(update)) {}

    // Unloads the open form by Data_Form_Table, brings the flags and marks up to date and empties the code;
    // nothing at all when the code does not begin with "a".
    void Form_Close();
    // Unloads the open form only; the code keeps its value.
    void Form_Close_Only();
    void Form_Next();
    void Form_Prev();
    // A click on a node of the work-item tree.
    void Node_Click(std::string_view key);
    // A click on a node of the older agricultural tree, with its own table of forms.
    void Older_Tree_Node_Click(std::string_view key);

  private:
    bool Unload_By_Table();  // steps 1 and 2 of Form_Close; false when the code names no form
    void Open_Key(std::string_view key);
    Form_Host& host_;
    std::string& code_;
    std::function<void()> update_;
};

}  // namespace valkaro::app
