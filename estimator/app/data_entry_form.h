// Data_Form_Protocol (the class Data_Entry_Form): what every data-entry form of every domain shares. A form
// declares its key, tree path, neighbours, buttons and narrow width as a Data_Form_Spec and writes only its
// own controls and the moving of values between them and its records (Save_Data, Exit_Data). The base places
// the form beside the work-item tree, announces it in Current_Form_Code, marks its tree path, steps to its
// neighbours, chains its text boxes on Enter, and stores the record on every way of closing except Cancel,
// which stores nothing; before it stores, a text typed into a number box that is not a number is refused.
// A refusal stops the form's own next, back and end, and its close however asked for (its close box, the
// main window's commands): nothing is stored and the form stays open, on the box.
#pragma once

#include <QWidget>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "estimator/project/global_block.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QVBoxLayout;

namespace valkaro::app {

// ---------------------------------------------------------------------------------------------------------
// Placement beside the tree (twips).

// A main window narrower than this gives the narrow layout.
inline constexpr double Narrow_Main_Width = 15000;
inline constexpr double Narrow_Form_Height = 11000;
inline constexpr double Form_Tree_Gap = 200;

struct Form_Placement {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
    bool narrow = false;  // the tree window is shown and moved to 0, 0
};

// Left = form_left, Top 0; Width = main − tree − 200 and Height = tree height, or, in a main window narrower
// than 15000, Width = narrow_width − tree − 200 and Height 11000.
Form_Placement Place_Data_Form(double main_width, double tree_width, double tree_height, double form_left,
                               double narrow_width);

// ---------------------------------------------------------------------------------------------------------
// What a form declares.

enum class Button_Role : std::uint8_t { Next, Cancel, Back, End };

struct Form_Button {
    Button_Role role;
    std::string_view caption;
};

// The button sets of Command1, by index.
inline constexpr Form_Button Four_Buttons[] = {{Button_Role::Next, "次　へ"},
                                               {Button_Role::Cancel, "キャンセル"},
                                               {Button_Role::Back, "戻　る"},
                                               {Button_Role::End, "終　了"}};
inline constexpr Form_Button Four_Buttons_Short_Next[] = {{Button_Role::Next, "次へ"},
                                                          {Button_Role::Cancel, "キャンセル"},
                                                          {Button_Role::Back, "戻　る"},
                                                          {Button_Role::End, "終　了"}};
// The first form of a domain: no back.
inline constexpr Form_Button First_Form_Buttons[] = {
    {Button_Role::Next, "次　へ"}, {Button_Role::Cancel, "キャンセル"}, {Button_Role::End, "終　了"}};
// The last form of a domain: no next.
inline constexpr Form_Button Last_Form_Buttons[] = {
    {Button_Role::End, "終　了"}, {Button_Role::Cancel, "キャンセル"}, {Button_Role::Back, "戻　る"}};

// The order of the load step after the placement. The base (and most domains) fill the controls, then mark
// the tree path; the design forms mark first, and the design conditions form fills its controls before it
// is sized.
enum class Load_Order : std::uint8_t { Size_Exit_Mark, Size_Mark_Exit, Exit_Size_Mark };

// How the load step sizes the form.
enum class Load_Placement : std::uint8_t {
    Beside_Tree,      // beside the tree, in the narrow layout below 15000 twips; a form without a tree path
                      // keeps its own size
    Main_Width_Only,  // main window width − tree width − 200 by the tree's height, however narrow the main
                      // window, without showing the tree; also without a tree path
};

struct Data_Form_Spec {
    std::string_view form;     // the form's name, as the form table and the factories know it
    std::string_view caption;  // window caption
    std::string_view key;      // Work_Item_Key, also the key of its tree node
    std::span<const std::string_view> tree_path;  // root, domain, group (if any), own node
    std::string_view next;                        // form shown by next; empty: none
    std::string_view back;                        // form shown by back; empty: none
    std::span<const Form_Button> buttons;
    double narrow_width = 16000;
    bool save_before_unmark = false;  // the unload step stores before it restores the tree colours
    Load_Order load_order = Load_Order::Size_Exit_Mark;
    bool borderless = false;  // a child window without border or title bar (the design forms)
    Load_Placement placement = Load_Placement::Beside_Tree;
};

// ---------------------------------------------------------------------------------------------------------
// What the protocol needs of the window it lives in (the main window; tests may give another).

class Data_Form_Frame {
  public:
    virtual ~Data_Form_Frame() = default;
    virtual double Main_Width() const = 0;   // twips
    virtual double Tree_Width() const = 0;   // twips; 0 without a tree window
    virtual double Tree_Height() const = 0;  // twips
    virtual void Show_Tree_At_Origin() = 0;
    // Back colour of a tree node by key: marked or unmarked; a key without a node is passed over.
    virtual void Mark_Node(std::string_view key, bool marked) = 0;
    virtual void Work_Flag_And_Tree_Check_Set() = 0;
    virtual void Show_Form(std::string_view form) = 0;
    // A window of the window table (charts, help pictures, calculators): one instance, modeless.
    virtual void Show_Window(std::string_view name) = 0;
};

// The window that data forms live in (the main window) gives them their frame through this, so the
// form base needs nothing of the main window itself.
class Data_Form_Frame_Holder {
  public:
    virtual ~Data_Form_Frame_Holder() = default;
    virtual Data_Form_Frame* Data_Frame() = 0;
};

// The tree colours: system colour 10 (&H8000000A) for the marked path, 5 (&H80000005) otherwise.
inline constexpr std::uint32_t Tree_Marked_Colour_Code = 0x8000000A;
inline constexpr std::uint32_t Tree_Unmarked_Colour_Code = 0x80000005;

// ---------------------------------------------------------------------------------------------------------

bool Option_On(const QRadioButton* b);

class Data_Entry_Form : public QWidget {
    Q_OBJECT
  public:
    Data_Entry_Form(Global_Block& g, const Data_Form_Spec& spec, QWidget* parent = nullptr);
    // A form known only by its key: no buttons, no tree path, no placement.
    Data_Entry_Form(Global_Block& g, std::string key, QWidget* parent = nullptr);
    ~Data_Entry_Form() override;

    const std::string& Work_Item_Key() const { return key_; }
    const Data_Form_Spec& Form_Spec() const { return spec_; }

    // Records to controls, and controls to records.
    virtual void Exit_Data() = 0;
    virtual void Save_Data() = 0;
    // What another command stores of the form (a save of the project), the form staying open: a typed text
    // that is not a number is refused first, the box keeping its figure, then Save_Data.
    void Store();

    // The load step: placement, the key into Current_Form_Code, the records into the controls when a project
    // is open, the tree path marked.
    void Load_Step();

    // Command1(index) and its click by index.
    QPushButton* Command1(int index) const;
    int Command1_Count() const { return static_cast<int>(command1_.size()); }
    void Command1_Click(int index);

    // Unloads the form: the unload step runs (it stores unless the form was cancelled), the window goes.
    void Unload();
    // The unload step has run: the window is on its way out and the form is no longer the one on show.
    bool Is_Unloaded() const { return unloaded_; }

    // The frame the form lives in; by default the main window that holds it. Tests may set their own.
    void Set_Frame(Data_Form_Frame* frame) { frame_override_ = frame; }

    // Value conversions shared by every form.
    static std::int16_t Check_Value(const QCheckBox* box);
    static void Set_Check(QCheckBox* box, double element);
    // The number the box holds, grouped digits read as they show ("1,200" is 1200); 0 for an empty box. A
    // box that takes numbers (Ime_Off, Take_Numbers) never gives a typed text that is not one: it is refused
    // first.
    static double Text_Number(const QLineEdit* box);
    static bool Text_Empty(const QLineEdit* box);
    static QString Number_Text(double value);  // shortest decimal, no grouping
    // Writes the element into the box only when it is greater than 0; otherwise the box keeps its text.
    static void Show_Positive(QLineEdit* box, double element);
    // Writes the element into the box as the record holds it when the record is a stored one (Shows_Stored):
    // its 0 in place of the box's starting text, so that leaving the form keeps the 0. A box that opens
    // blank stays blank for 0, the "nothing entered" it stands for. A new record keeps the starting texts,
    // as Show_Positive does.
    static void Show_Figure(QLineEdit* box, double element, bool stored);
    // Whether every figure of the given runs is 0: a record nothing was stored in yet (a new project's, or
    // that of a domain the project does not use). Only there do a box's opening text and a tick set at the
    // start stand for a 0; a record that holds anything shows its 0 as 0, so that leaving the form keeps it.
    template <class... Runs>
    static bool Holds_Nothing(const Runs&... runs) {
        const auto zero = [](const auto& run) {
            for (const auto v : run)
                if (v != 0) return false;
            return true;
        };
        return (zero(runs) && ...);
    }
    // Whether the form shows its record as stored rather than as new: the record holds a figure, or this
    // form stored it since the project was made or opened (0 typed over every starting figure), or it is a
    // conditions form whose domain has an item in use. Only a new record shows the form's starting figures.
    template <class... Runs>
    bool Shows_Stored(const Runs&... runs) const {
        return Stored_Or_In_Use() || !Holds_Nothing(runs...);
    }
    // The position chosen, −1 for none. A list that was given a position outside its entries shows no
    // choice and gives that position back unchanged until an entry is chosen (a damaged file is written
    // back as it was read, never turned into −1).
    static double List_Index(const QComboBox* box);
    // ListIndex = the element as a whole number; an index outside the list leaves nothing chosen.
    static void Set_List_Index(QComboBox* box, double element);
    // Option groups: the index of the first button that is on; none on leaves the element as it is.
    template <class T>
    static void Save_Option(std::span<QRadioButton* const> group, T& element);
    static void Load_Option(std::span<QRadioButton* const> group, double element);

  protected:
    // Where a form puts its controls (a scrolling page, so a narrow placement never cuts a form off).
    QWidget* Body() const { return body_; }
    // The Command1 buttons in a row, ready to be put where the form wants them.
    QWidget* Button_Bar() const { return button_bar_; }
    // An Enter chain of the form's own entry order: Enter (and Tab when `with_tab`) in a box moves the
    // focus to the next box; the last box of the order keeps it. With `select_all` every box of the order
    // selects its whole text on focus; without it the boxes keep the caret as Qt places it (a box may
    // still be given Select_All_On_Focus on its own). A form may have several chains.
    void Set_Entry_Order(std::vector<QLineEdit*> order, bool with_tab = false, bool select_all = true);
    // Selects the whole text on focus, for boxes outside the entry order.
    void Select_All_On_Focus(QLineEdit* box);
    // A box of an entry order that keeps the caret where the platform puts it when it gets the focus,
    // whatever its order selects.
    void Keep_Caret_On_Focus(QLineEdit* box) { keep_caret_.push_back(box); }
    // Shows another window (chart, help, calculator) without saving.
    void Show_Window(std::string_view name);

    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

    Global_Block& g_;

  private:
    bool Stored_Or_In_Use() const;
    // Save_Data, noting that this form stored its record.
    void Save_Stored();
    void Build_Frame();
    void Mark_Path(bool marked);
    void Unload_Step();
    Data_Form_Frame* Frame() const;
    void Go(std::string_view target);

    Data_Form_Spec spec_;
    std::string key_;
    std::vector<QPushButton*> command1_;
    QWidget* body_ = nullptr;
    QWidget* button_bar_ = nullptr;
    struct Entry_Chain {
        std::vector<QLineEdit*> order;
        bool with_tab = false;
    };
    std::vector<Entry_Chain> entry_chains_;
    std::vector<const QLineEdit*> select_on_focus_;  // the boxes that select their whole text on focus
    std::vector<const QLineEdit*> keep_caret_;       // ...unless they were told to keep the caret
    bool Selects_On_Focus(const QLineEdit* box) const;
    bool cancelled_ = false;
    bool unloaded_ = false;
    Data_Form_Frame* frame_override_ = nullptr;
};

template <class T>
void Data_Entry_Form::Save_Option(std::span<QRadioButton* const> group, T& element) {
    for (std::size_t i = 0; i < group.size(); ++i)
        if (Option_On(group[i])) {
            element = static_cast<T>(i);
            return;
        }
}

// The protocol by the name the domain forms use.
using Data_Form_Protocol = Data_Entry_Form;

// Form name -> how to make its one instance. The domain forms register here; a form without an entry
// opens nothing.
using Data_Form_Factory = std::function<Data_Entry_Form*(Global_Block&)>;
std::map<std::string, Data_Form_Factory, std::less<>>& Data_Form_Factories();

// Window name -> how to make its one instance (labour-table editors, price masters, settings windows,
// charts and help pictures).
using Window_Factory = std::function<QWidget*(Global_Block&)>;
std::map<std::string, Window_Factory, std::less<>>& Window_Factories();

}  // namespace valkaro::app
