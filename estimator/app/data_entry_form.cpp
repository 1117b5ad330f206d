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
#include <algorithm>
#include <cmath>

#include "common/numbers.h"
#include "estimator/app/orsen_treeview.h"
#include "estimator/app/twips.h"
#include "platform/desktop/area_window.h"

namespace valkaro::app {

namespace {

QString Q(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<int>(s.size()));
}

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
        grid->addWidget(b, index / 2, index % 2);
        command1_.push_back(b);
    }
}

Data_Form_Frame* Data_Entry_Form::Frame() const {
    if (frame_override_) return frame_override_;
    if (auto* holder = dynamic_cast<Data_Form_Frame_Holder*>(window())) return holder->Data_Frame();
    return nullptr;
}

void Data_Entry_Form::Load_Step() {
    Data_Form_Frame* frame = Frame();
    if (frame && !spec_.tree_path.empty()) {
        const Form_Placement p = Place_Data_Form(frame->Main_Width(), frame->Tree_Width(),
                                                 frame->Tree_Height(), g_.Form_Left, spec_.narrow_width);
        QWidget* w = platform::Area_Frame(this) ? static_cast<QWidget*>(platform::Area_Frame(this)) : this;
        w->setGeometry(Px(p.left), Px(p.top), std::max(Px(p.width), 1), std::max(Px(p.height), 1));
        if (p.narrow) frame->Show_Tree_At_Origin();
    }
    g_.Current_Form_Code = key_;
    if (g_.Project_State == 2) Exit_Data();
    Mark_Path(true);
}

void Data_Entry_Form::Mark_Path(bool marked) {
    Data_Form_Frame* frame = Frame();
    if (!frame) return;
    for (std::string_view k : spec_.tree_path) frame->Mark_Node(k, marked);
}

QPushButton* Data_Entry_Form::Command1(int index) const {
    return index >= 0 && index < Command1_Count() ? command1_[static_cast<std::size_t>(index)] : nullptr;
}

void Data_Entry_Form::Command1_Click(int index) {
    if (index < 0 || index >= static_cast<int>(spec_.buttons.size())) return;
    const Button_Role role = spec_.buttons[static_cast<std::size_t>(index)].role;
    if (role == Button_Role::Cancel) {
        // Nothing typed since the load or the last save is stored.
        cancelled_ = true;
        Unload();
        return;
    }
    Save_Data();
    Data_Form_Frame* frame = Frame();
    if (frame) frame->Work_Flag_And_Tree_Check_Set();
    const std::string_view target = role == Button_Role::Next   ? spec_.next
                                    : role == Button_Role::Back ? spec_.back
                                                                : std::string_view{};
    Unload();
    if (frame && !target.empty()) frame->Show_Form(target);
}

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
    unloaded_ = true;
    if (spec_.save_before_unmark) {
        if (!cancelled_) Save_Data();
        Mark_Path(false);
    } else {
        Mark_Path(false);
        if (!cancelled_) Save_Data();
    }
}

void Data_Entry_Form::closeEvent(QCloseEvent* e) {
    // Every way of closing comes through here: the form's buttons, the window's close box, the main window.
    Unload_Step();
    if (QMdiSubWindow* sub = platform::Area_Frame(this)) sub->setAttribute(Qt::WA_DeleteOnClose);
    QWidget::closeEvent(e);
}

void Data_Entry_Form::Show_Window(std::string_view name) {
    if (Data_Form_Frame* frame = Frame()) frame->Show_Window(name);
}

// ---------------------------------------------------------------------------------------------------------
// Keys and focus.

void Data_Entry_Form::Set_Entry_Order(std::vector<QLineEdit*> order, bool with_tab) {
    for (QLineEdit* box : order) box->installEventFilter(this);
    entry_chains_.push_back({std::move(order), with_tab});
}

void Data_Entry_Form::Select_All_On_Focus(QLineEdit* box) {
    box->installEventFilter(this);
}

bool Data_Entry_Form::eventFilter(QObject* watched, QEvent* e) {
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (!box) return QWidget::eventFilter(watched, e);
    if (e->type() == QEvent::FocusIn) {
        box->selectAll();
    } else if (e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        for (const Entry_Chain& chain : entry_chains_) {
            const bool tab = chain.with_tab && key == Qt::Key_Tab;
            if (!enter && !tab) continue;
            auto it = std::find(chain.order.begin(), chain.order.end(), box);
            if (it == chain.order.end()) continue;
            if (it + 1 != chain.order.end()) {
                (*(it + 1))->setFocus(Qt::OtherFocusReason);
                (*(it + 1))->selectAll();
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
    return box->checkState() != Qt::Unchecked ? 1 : 0;
}

void Data_Entry_Form::Set_Check(QCheckBox* box, double element) {
    box->setChecked(element != 0);
}

double Data_Entry_Form::Text_Number(const QLineEdit* box) {
    return common::Val(box->text().toStdString());
}

bool Data_Entry_Form::Text_Empty(const QLineEdit* box) {
    return box->text().isEmpty();
}

QString Data_Entry_Form::Number_Text(double value) {
    return QString::fromStdString(common::Plain_Number_Text(value));
}

void Data_Entry_Form::Show_Positive(QLineEdit* box, double element) {
    if (element > 0) box->setText(Number_Text(element));
}

namespace {

// A stored value that names no entry of its list, kept on the box until the user picks an entry, so that
// opening and closing a form gives it back as it was instead of -1.
constexpr const char* Kept_List_Value = "valkaro_kept_list_value";
constexpr const char* Kept_List_Watch = "valkaro_kept_list_watch";

}  // namespace

std::int16_t Data_Entry_Form::List_Index(const QComboBox* box) {
    if (box->currentIndex() < 0) {
        const QVariant kept = box->property(Kept_List_Value);
        if (kept.isValid()) return static_cast<std::int16_t>(kept.toInt());
    }
    return static_cast<std::int16_t>(box->currentIndex());
}

void Data_Entry_Form::Set_List_Index(QComboBox* box, double element) {
    // The element goes in as a whole number, a half to the even neighbour.
    const double v = common::Round_Half_Even(element);
    const bool listed = v >= 0 && v < box->count();
    box->setCurrentIndex(listed ? static_cast<int>(v) : -1);
    // Set after the index: the change of index clears it.
    box->setProperty(Kept_List_Value,
                     listed || v < -32768 || v > 32767 ? QVariant() : QVariant(static_cast<int>(v)));
    if (!box->property(Kept_List_Watch).toBool()) {
        box->setProperty(Kept_List_Watch, true);
        QObject::connect(box, &QComboBox::currentIndexChanged, box,
                         [box] { box->setProperty(Kept_List_Value, QVariant()); });
    }
}

void Data_Entry_Form::Load_Option(std::span<QRadioButton* const> group, double element) {
    const double v = common::Round_Half_Even(element);
    if (v >= 0 && v < static_cast<double>(group.size())) group[static_cast<std::size_t>(v)]->setChecked(true);
}

// ---------------------------------------------------------------------------------------------------------

std::map<std::string, Data_Form_Factory, std::less<>>& Data_Form_Factories() {
    static std::map<std::string, Data_Form_Factory, std::less<>> f;
    return f;
}

std::map<std::string, Window_Factory, std::less<>>& Window_Factories() {
    static std::map<std::string, Window_Factory, std::less<>> f;
    return f;
}

}  // namespace valkaro::app
