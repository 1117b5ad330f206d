/*
 * Carries what the data-entry forms share: the scrolling frame with its command buttons, loading,
 * saving, closing, the order of the boxes and the conversions between controls and stored numbers.
 * A form is driven by its Data_Form_Spec and supplies Exit_Data and Save_Data. Load_Step has to
 * run after the form's controls exist; it sizes the window, loads the figures and marks the tree
 * path. Whatever closes the form ends in closeEvent, where Unload_Step saves unless Cancel was
 * pressed and clears the marks. The main window is reached through Data_Form_Frame, which may be
 * absent.
 */
#include "estimator/app/data_entry_form.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTreeWidgetItem>
#include <QVBoxLayout>
#include <QVariant>
#include <algorithm>
#include <cmath>

#include "common/numbers.h"
#include "estimator/app/core/work_flags.h"
#include "estimator/app/core/work_item_tree.h"
#include "estimator/app/form_kit.h"
#include "estimator/app/orsen_treeview.h"
#include "estimator/app/twips.h"
#include "platform/desktop/area_window.h"
#include "platform/desktop/number_box.h"

namespace valkaro::app {

namespace {

// A form outside the main window: nothing to place beside, nothing to mark.
class No_Frame : public Data_Form_Frame {
  public:
    double Main_Width() const override { return 0; }
    double Tree_Width() const override { return 0; }
    double Tree_Height() const override { return 0; }
    void Show_Tree_At_Origin() override {}
    void Mark_Node(std::string_view, bool) override {}
    void Work_Flag_And_Tree_Check_Set() override {}
    void Show_Form(std::string_view) override {}
    void Show_Window(std::string_view) override {}
};

}  // namespace

// Works in twips. A main window below Narrow_Main_Width is ignored as a measure and narrow_width
// stands in for it: with narrow_width 12000 and a tree of 3000 the form gets 9000 less
// Form_Tree_Gap, and a fixed height. Otherwise the form fills what the tree leaves and is as high
// as the tree.
Form_Placement Place_Data_Form(double main_width, double tree_width, double tree_height, double form_left,
                               double narrow_width) {
    Form_Placement p;
    p.left = form_left;
    p.top = 0;
    if (main_width < Narrow_Main_Width) {
        p.width = narrow_width - tree_width - Form_Tree_Gap;
        p.height = Narrow_Form_Height;
        p.narrow = true;
    } else {
        p.width = main_width - tree_width - Form_Tree_Gap;
        p.height = tree_height;
    }
    return p;
}

// A missing button counts as off, so callers need no null check.
bool Option_On(const QRadioButton* b) {
    return b && b->isChecked();
}

// ---------------------------------------------------------------------------------------------------------

Data_Entry_Form::Data_Entry_Form(Global_Block& g, const Data_Form_Spec& spec, QWidget* parent)
    : QWidget(parent), g_(g), spec_(spec), key_(spec.key) {
    Build_Frame();
}

Data_Entry_Form::Data_Entry_Form(Global_Block& g, std::string key, QWidget* parent)
    : QWidget(parent), g_(g), key_(std::move(key)) {
    // The parameter was moved from in the initialiser list, so the member is read instead.
    spec_.key = key_;
    Build_Frame();
}

Data_Entry_Form::~Data_Entry_Form() = default;

void Data_Entry_Form::Build_Frame() {
    if (!spec_.form.empty()) setObjectName(Q(spec_.form));
    if (!spec_.caption.empty()) setWindowTitle(Q(spec_.caption));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    body_ = new QWidget;
    body_->setObjectName("Body");
    scroll->setWidget(body_);
    outer->addWidget(scroll);
    button_bar_ = new QWidget(body_);
    auto* grid = new QGridLayout(button_bar_);
    grid->setContentsMargins(0, 0, 0, 0);
    for (std::size_t i = 0; i < spec_.buttons.size(); ++i) {
        auto* b = new QPushButton(Q(spec_.buttons[i].caption), button_bar_);
        b->setObjectName(QString("Command1(%1)").arg(i));
        const int index = static_cast<int>(i);
        connect(b, &QPushButton::clicked, this, [this, index] { Command1_Click(index); });
        if (spec_.buttons[i].role != Button_Role::Cancel) platform::Stores_Figures(b);
        // Two buttons to a row: index 3 lands in row 1, column 1.
        grid->addWidget(b, index / 2, index % 2);
        command1_.push_back(b);
    }
}

// An override wins; otherwise the top-level window is asked. The result is null for a form shown
// on its own, so every caller tests it.
Data_Form_Frame* Data_Entry_Form::Frame() const {
    if (frame_override_) return frame_override_;
    if (auto* holder = dynamic_cast<Data_Form_Frame_Holder*>(window())) return holder->Data_Frame();
    return nullptr;
}

void Data_Entry_Form::Load_Step() {
    // The form's controls are all made by now: its text boxes (titles, item names) go into the project file.
    Refuse_Quotes_In(this);
    Data_Form_Frame* frame = Frame();
    auto size = [&] {
        const bool main_width_only = spec_.placement == Load_Placement::Main_Width_Only;
        // Without a frame there is nothing to measure against, and a form with no tree path keeps
        // its own size unless its placement asks for the main width.
        if (!frame || (spec_.tree_path.empty() && !main_width_only)) return;
        Form_Placement p = Place_Data_Form(frame->Main_Width(), frame->Tree_Width(), frame->Tree_Height(),
                                           g_.Form_Left, spec_.narrow_width);
        if (main_width_only)
            p = {.left = g_.Form_Left,
                 .top = 0,
                 .width = frame->Main_Width() - frame->Tree_Width() - Form_Tree_Gap,
                 .height = frame->Tree_Height(),
                 .narrow = false};
        // Inside the area the surrounding sub-window has to be moved, since it lays out the form
        // within itself.
        QWidget* w = platform::Area_Frame(this) ? static_cast<QWidget*>(platform::Area_Frame(this)) : this;
        // A tree wider than the main window gives a negative width; at least one pixel is kept.
        w->setGeometry(Px(p.left), Px(p.top), std::max(Px(p.width), 1), std::max(Px(p.height), 1));
        if (p.narrow) frame->Show_Tree_At_Origin();
    };
    auto exit_data = [&] {
        // Exit_Data is skipped in any other project state, and the controls keep what they were
        // built with.
        if (g_.Project_State == 2) Exit_Data();
    };
    // The three orders differ in whether Exit_Data sees the window already sized and the path
    // already marked. In each of them Current_Form_Code is set before Exit_Data runs.
    switch (spec_.load_order) {
        case Load_Order::Size_Exit_Mark:
            size();
            g_.Current_Form_Code = key_;
            exit_data();
            Mark_Path(true);
            break;
        case Load_Order::Size_Mark_Exit:
            size();
            g_.Current_Form_Code = key_;
            Mark_Path(true);
            exit_data();
            break;
        case Load_Order::Exit_Size_Mark:
            g_.Current_Form_Code = key_;
            exit_data();
            size();
            Mark_Path(true);
            break;
    }
}

void Data_Entry_Form::Mark_Path(bool marked) {
    Data_Form_Frame* frame = Frame();
    if (!frame) return;
    for (std::string_view k : spec_.tree_path) frame->Mark_Node(k, marked);
}

QPushButton* Data_Entry_Form::Command1(int index) const {
    return index >= 0 && index < Command1_Count() ? command1_[static_cast<std::size_t>(index)] : nullptr;
}

// Cancel closes without saving. The other roles settle the typed numbers, save, let the frame
// refresh its flags and marks, close, and open the neighbouring form if the role and the spec name
// one.
void Data_Entry_Form::Command1_Click(int index) {
    if (index < 0 || index >= static_cast<int>(spec_.buttons.size())) return;
    const Button_Role role = spec_.buttons[static_cast<std::size_t>(index)].role;
    if (role == Button_Role::Cancel) {
        // Nothing typed since the load or the last save is stored.
        cancelled_ = true;
        Unload();
        return;
    }
    // A text refused now stops the button: nothing is stored and the form stays, on the box.
    if (!platform::Settle_Number_Boxes(this)) return;
    // The figures are stored before the frame is called. Unload below reaches Unload_Step, which
    // saves once more.
    Save_Stored();
    Data_Form_Frame* frame = Frame();
    if (frame) frame->Work_Flag_And_Tree_Check_Set();
    const std::string_view target = role == Button_Role::Next   ? spec_.next
                                    : role == Button_Role::Back ? spec_.back
                                                                : std::string_view{};
    Unload();
    // frame and target are used after Unload, which works because the form's deletion is put off
    // until control is back in the event loop.
    if (frame && !target.empty()) frame->Show_Form(target);
}

// Saves while the form stays open. Unlike the buttons, it goes on whatever Settle_Number_Boxes
// answers.
void Data_Entry_Form::Store() {
    platform::Settle_Number_Boxes(this);
    Save_Stored();
}

// Closing the sub-window also closes the form inside it, so both branches pass through closeEvent.
void Data_Entry_Form::Unload() {
    // The window goes once the click that asked for it has returned.
    if (QMdiSubWindow* sub = platform::Area_Frame(this)) {
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->close();
    } else {
        close();
        deleteLater();
    }
}

void Data_Entry_Form::Unload_Step() {
    if (unloaded_) return;
    // Set before the work, so that a second close event neither saves nor unmarks again.
    unloaded_ = true;
    // Some forms need their path still marked while they save, others already cleared; Cancel
    // skips the save in both cases but still clears the marks.
    if (spec_.save_before_unmark) {
        if (!cancelled_) Save_Stored();
        Mark_Path(false);
    } else {
        Mark_Path(false);
        if (!cancelled_) Save_Stored();
    }
}

void Data_Entry_Form::closeEvent(QCloseEvent* e) {
    // Every way of closing comes through here: the form's buttons, the window's close box, the main window.
    // A close may come without the focus leaving the box last typed into: a text refused now stops it, as
    // it stops the form's own buttons, and the form stays open on the box with nothing stored.
    if (!unloaded_ && !cancelled_ && !platform::Settle_Number_Boxes(this)) {
        e->ignore();
        return;
    }
    Unload_Step();
    // A close that did not start in Unload may not have set this; without it the sub-window would
    // merely be hidden and stay in the area.
    if (QMdiSubWindow* sub = platform::Area_Frame(this)) sub->setAttribute(Qt::WA_DeleteOnClose);
    QWidget::closeEvent(e);
}

void Data_Entry_Form::Show_Window(std::string_view name) {
    if (Data_Form_Frame* frame = Frame()) frame->Show_Window(name);
}

// ---------------------------------------------------------------------------------------------------------
// Keys and focus.

void Data_Entry_Form::Set_Entry_Order(std::vector<QLineEdit*> order, bool with_tab, bool select_all) {
    for (QLineEdit* box : order) {
        // Installing the same filter twice does not double it, so a box may stand in several
        // chains and still handle a key once.
        box->installEventFilter(this);
        if (select_all) select_on_focus_.push_back(box);
    }
    // Each call adds a chain. For a box in several of them, eventFilter uses the first that
    // accepts the key.
    entry_chains_.push_back({std::move(order), with_tab});
}

void Data_Entry_Form::Select_All_On_Focus(QLineEdit* box) {
    box->installEventFilter(this);
    select_on_focus_.push_back(box);
}

// keep_caret_ overrides select_on_focus_, so a box can stay in a selecting chain and keep its
// caret.
bool Data_Entry_Form::Selects_On_Focus(const QLineEdit* box) const {
    return std::find(select_on_focus_.begin(), select_on_focus_.end(), box) != select_on_focus_.end() &&
           std::find(keep_caret_.begin(), keep_caret_.end(), box) == keep_caret_.end();
}

// Moves the focus along the chains. With boxes A, B, C, Enter in A goes to B and Enter in C is
// swallowed; Tab does the same in a chain made with with_tab, except that in C it is left to Qt.
bool Data_Entry_Form::eventFilter(QObject* watched, QEvent* e) {
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (!box) return QWidget::eventFilter(watched, e);
    if (e->type() == QEvent::FocusIn) {
        if (Selects_On_Focus(box)) box->selectAll();
    } else if (e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        for (const Entry_Chain& chain : entry_chains_) {
            const bool tab = chain.with_tab && key == Qt::Key_Tab;
            if (!enter && !tab) continue;
            auto it = std::find(chain.order.begin(), chain.order.end(), box);
            if (it == chain.order.end()) continue;
            if (it + 1 != chain.order.end()) {
                QLineEdit* next = *(it + 1);
                // A hidden box cannot take the focus: it stays where it was.
                if (!next->isVisibleTo(this)) return true;
                next->setFocus(Qt::OtherFocusReason);
                // Selected here as well, because setFocus in an inactive window sends no FocusIn
                // until the window is activated.
                if (Selects_On_Focus(next)) next->selectAll();
                return true;
            }
            return enter;  // Enter in the last box stays there; Tab there moves on as usual
        }
    }
    return QWidget::eventFilter(watched, e);
}

// ---------------------------------------------------------------------------------------------------------
// Value conversions.

std::int16_t Data_Entry_Form::Check_Value(const QCheckBox* box) {
    // A partly checked box counts as 1 too.
    return box->checkState() != Qt::Unchecked ? 1 : 0;
}

void Data_Entry_Form::Set_Check(QCheckBox* box, double element) {
    box->setChecked(element != 0);
}

// The box is settled first, so the number comes from the text as it stands afterwards. Text that
// cannot be read as a number gives 0; Text_Empty tells a blank box from a typed zero.
double Data_Entry_Form::Text_Number(const QLineEdit* box) {
    platform::Settle_Number_Box(box);
    return common::Typed_Number(box->text().toStdString()).value_or(0);
}

bool Data_Entry_Form::Text_Empty(const QLineEdit* box) {
    return box->text().isEmpty();
}

QString Data_Entry_Form::Number_Text(double value) {
    return QString::fromStdString(common::Plain_Number_Text(value));
}

// Zero and negative elements leave the box as it is; they do not clear it.
void Data_Entry_Form::Show_Positive(QLineEdit* box, double element) {
    if (element > 0) box->setText(Number_Text(element));
}

// For a form not yet stored only a positive element is shown. Once stored, a negative one is shown
// too, and a zero replaces text that is already there: a box holding 5 is overwritten, while a
// blank box stays blank.
void Data_Entry_Form::Show_Figure(QLineEdit* box, double element, bool stored) {
    if (element > 0 || (stored && (element != 0 || !box->text().isEmpty())))
        box->setText(Number_Text(element));
}

// True once the form was saved, or when a slot with its key points at a conditions flag that is
// set to 1.
bool Data_Entry_Form::Stored_Or_In_Use() const {
    if (g_.Stored_Form_Keys.contains(key_)) return true;
    // Only a conditions form's flag: an item form's is in use through a tick its record holds already, and
    // a form of several records would take the one in use for all of them.
    const auto conditions_flag = [](int flag) {
        return std::ranges::any_of(Work_Flag_Terms(),
                                   [flag](const Flag_Term& t) { return t.conditions_flag == flag; });
    };
    for (const Tree_Slot& slot : Work_Item_Slots()) {
        // A negative index turns into a huge value here and fails the size test below; index 0 is
        // excluded separately.
        const auto flag = static_cast<std::size_t>(slot.flag_index);
        if (slot.key == key_ && flag > 0 && flag < g_.Work_Item_Flags.size() &&
            g_.Work_Item_Flags[flag] == 1 && conditions_flag(slot.flag_index))
            return true;
    }
    return false;
}

void Data_Entry_Form::Save_Stored() {
    Save_Data();
    // Added after Save_Data, so that Stored_Or_In_Use does not yet count this save while Save_Data
    // runs.
    g_.Stored_Form_Keys.insert(key_);
}

namespace {
// The position a list was given that lies outside its entries, kept until an entry is chosen.
constexpr const char* Kept_Position = "valkaro_kept_position";
}  // namespace

// Gives back a position that Set_List_Index could not show, so loading and saving a form does not
// turn it into -1. An element of 12 in a list of five shows no entry and is still returned as 12.
double Data_Entry_Form::List_Index(const QComboBox* box) {
    const int index = box->currentIndex();
    if (index < 0) {
        const QVariant kept = box->property(Kept_Position);
        if (kept.isValid()) return kept.toDouble();
    }
    return index;
}

void Data_Entry_Form::Set_List_Index(QComboBox* box, double element) {
    // The element goes in as a whole number, a half to the even neighbour.
    const double v = common::Round_Half_Even(element);
    const bool inside = v >= 0 && v < box->count();
    box->setCurrentIndex(inside ? static_cast<int>(v) : -1);
    // Cleared here even for an entry inside the list, since choosing the index already current
    // sends no signal. An element of -1 needs no keeping, as the empty list box returns it anyway.
    // The element is kept unrounded.
    box->setProperty(Kept_Position, inside || element == -1 ? QVariant() : QVariant(element));
    // Any entry chosen afterwards (by the estimator or the form) replaces the kept position.
    if (!box->property("valkaro_kept_watch").toBool()) {
        box->setProperty("valkaro_kept_watch", true);
        QObject::connect(box, &QComboBox::currentIndexChanged, box, [box](int index) {
            // Index -1 leaves the kept position alone, as it means that no entry was chosen.
            if (index >= 0) box->setProperty(Kept_Position, QVariant());
        });
    }
}

// The element is the button's place in the group, rounded half to even: 1.5 checks the third
// button. A value outside the group leaves the present choice standing.
void Data_Entry_Form::Load_Option(std::span<QRadioButton* const> group, double element) {
    const double v = common::Round_Half_Even(element);
    if (v >= 0 && v < static_cast<double>(group.size())) group[static_cast<std::size_t>(v)]->setChecked(true);
}

// ---------------------------------------------------------------------------------------------------------

std::map<std::string, Data_Form_Factory, std::less<>>& Data_Form_Factories() {
    // Made on the first call, so entries can be added during static initialisation whatever order
    // the files are initialised in. std::less<> allows a look-up by string_view without building a
    // string.
    static std::map<std::string, Data_Form_Factory, std::less<>> f;
    return f;
}

// Built on first use like the map above but kept separate, so the same name may stand in both.
std::map<std::string, Window_Factory, std::less<>>& Window_Factories() {
    static std::map<std::string, Window_Factory, std::less<>> f;
    return f;
}

}  // namespace valkaro::app
