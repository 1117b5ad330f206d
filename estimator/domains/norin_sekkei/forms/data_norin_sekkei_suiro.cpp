/*
 * Builds the waterworks entry form from the kind table and moves its figures between the widgets
 * and the session records. The constructor makes one frame for each kind and files the widgets in
 * arrays: Check1, Text1 and Combo1 count on through the frames, while the flow lists and
 * correction buttons go by kind and row. Exit_Data fills the widgets from the records and
 * Save_Data writes them back, both passing over the values of rows whose flag is not 1. A
 * correction button stores its row index before it opens the dialog, and Mark_Row runs again
 * whenever a tick, length or design kind changes.
 */
#include "estimator/domains/norin_sekkei/forms/data_norin_sekkei_suiro.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <string>
#include <utility>

#include "estimator/app/form_kit.h"
#include "estimator/domains/norin_sekkei/forms/waterworks_correction_dialog.h"
#include "platform/desktop/number_box.h"

namespace valkaro::norin_sekkei {

namespace {

using app::Element_Name;
using app::Make_Button;
using app::Make_Check;
using app::Make_Combo;
using app::Make_Frame;
using app::Make_Label;
using app::Make_Text;
using app::Q;

constexpr std::string_view Path[] = {"norin", "nseke", "ae3n"};
// No caption, no buttons; it stores before it unmarks its path, and a narrow main window gives it 16000.
constexpr app::Data_Form_Spec Spec{.form = "Data_norin_sekkei_suiro",
                                   .caption = "",
                                   .key = "ae3n",
                                   .tree_path = Path,
                                   .next = "",
                                   .back = "",
                                   .buttons = {},
                                   .narrow_width = 16000,
                                   .save_before_unmark = true,
                                   .load_order = app::Load_Order::Size_Exit_Mark,
                                   .borderless = true};

// For detailed design the first class is to be read as 0.05≦Q＜2 and the second as 2≦Q≦8. These are
// labels under the rows only; the class index that Save_Data stores is not affected.
constexpr std::string_view Pipeline_Notes[] = {"実施設計の場合は　（0.1≦Q＜2m3/S）は（0.05≦Q＜2m3/S）",
                                               "実施設計の場合は　（2≦Q＜15m3/S）は（2≦Q≦8m3/S）"};
constexpr std::string_view Button_Caption = "補　正";
constexpr std::string_view Corrected_Caption = "入力済";

// The frames in two columns: Ⅰ, Ⅲ, Ⅴ, Ⅶ on the left, Ⅱ, Ⅳ, Ⅵ on the right.
struct Frame_Place {
    int row, column;
};
// Indexed by Kind_Number, counting from 0. The title takes grid row 0, so the constructor adds 1
// to the row: Ⅶ at {3, 0} lands in grid row 4.
constexpr Frame_Place Places[Waterworks_Kind_Count] = {{0, 0}, {0, 1}, {1, 0}, {1, 1},
                                                       {2, 0}, {2, 1}, {3, 0}};

// Pixels: a length of up to eight figures, a portal count, and "補　正" / "入力済".
constexpr int Length_Box_Width = 64;
constexpr int Portal_Box_Width = 40;
constexpr int Button_Width = 60;

// QPointer turns null by itself when the form is destroyed, so nothing has to clear this entry. A
// newly built form overwrites it.
QPointer<Data_norin_sekkei_suiro>& Instance() {
    static QPointer<Data_norin_sekkei_suiro> open;
    return open;
}

// A negative value would wrap to a huge index, so a range check has to come before the cast.
std::size_t U(int i) {
    return static_cast<std::size_t>(i);
}

}  // namespace

Data_norin_sekkei_suiro::Data_norin_sekkei_suiro(Global_Block& g, QWidget* parent)
    : app::Data_Form_Protocol(g, Spec, parent) {
    QWidget* b = Body();
    auto* grid = new QGridLayout(b);
    grid->addWidget(Make_Label(b, "１．水路工"), 0, 0, 1, 2);
    for (const Waterworks_Kind_Spec& k : Waterworks_Kinds()) {
        const int kn = Kind_Number(k.kind);
        QGroupBox* frame = Make_Frame(b, "Frame" + std::to_string(kn + 1), k.title);
        auto* fg = new QGridLayout(frame);
        fg->setHorizontalSpacing(4);
        fg->setContentsMargins(6, 4, 6, 4);
        // An element number above 0 means the kind keeps portals. Text2 is filed by row alone, so
        // a second kind with portals would overwrite the pointers of the first.
        const bool portals = k.portals_element > 0;
        // Column 0 holds the ticks and has no heading. Headings and row widgets are placed by
        // separate running counts that must take the portals column in step: with it the button
        // falls in column 5, without it in column 4.
        int col = 1;
        fg->addWidget(Make_Label(frame, "流量区分"), 0, col++);
        fg->addWidget(Make_Label(frame, k.length_heading), 0, col++);
        if (portals) fg->addWidget(Make_Label(frame, "抗口数"), 0, col++);
        fg->addWidget(Make_Label(frame, "設計種類"), 0, col++);
        for (int r = 0; r < k.rows; ++r) {
            // The control number runs on over the frames while r starts again in each: with a
            // first control of 3, row 2 is Check1(5), Text1(5) and Combo1(5). A kind may have 3
            // rows at most, the width of flow_ and buttons_, and no control number may pass 18.
            const int i = k.first_control + r;
            check1_[U(i)] = Make_Check(frame, "Check1", i, "");
            flow_[U(kn)][U(r)] = Make_Combo(frame, k.flow_list, r, k.flow_classes);
            text1_[U(i)] = Make_Text(frame, "Text1", i);
            app::Ime_Off(text1_[U(i)]);
            text1_[U(i)]->setFixedWidth(Length_Box_Width);
            combo1_[U(i)] = Make_Combo(frame, "Combo1", i, k.design_kinds);
            QPushButton* button =
                Make_Button(frame, Element_Name(k.button_array, r).toStdString(), Button_Caption);
            buttons_[U(kn)][U(r)] = button;
            button->setFixedWidth(Button_Width);
            connect(button, &QPushButton::clicked, this,
                    [this, kind = k.kind, r] { Correction_Click(kind, r); });
            // A length refused as the button takes the focus stops the button, as it stops a form's 次へ.
            platform::Stores_Figures(button);
            // The mark follows the typing; the length itself is read once it is whole.
            const auto mark = [this, kind = k.kind, r] { Mark_Row(kind, r); };
            // Connected only now that the row's tick, length, list and button are in their arrays,
            // because Mark_Row fetches them from there.
            connect(check1_[U(i)], &QCheckBox::toggled, this, mark);
            connect(text1_[U(i)], &QLineEdit::textChanged, this, mark);
            connect(combo1_[U(i)], &QComboBox::currentIndexChanged, this, mark);
            col = 0;
            fg->addWidget(check1_[U(i)], r + 1, col++);
            fg->addWidget(flow_[U(kn)][U(r)], r + 1, col++);
            fg->addWidget(text1_[U(i)], r + 1, col++);
            if (portals) {
                text2_[U(r)] = Make_Text(frame, "Text2", r);
                app::Ime_Off(text2_[U(r)]);
                text2_[U(r)]->setFixedWidth(Portal_Box_Width);
                fg->addWidget(text2_[U(r)], r + 1, col++);
            }
            fg->addWidget(combo1_[U(i)], r + 1, col++);
            fg->addWidget(button, r + 1, col++);
        }
        if (k.kind == Waterworks_Kind::Pipeline)
            for (int n = 0; n < 2; ++n)
                fg->addWidget(Make_Label(frame, Pipeline_Notes[n]), k.rows + 1 + n, 0, 1, 7);
        // Room left over goes after the buttons, so the columns keep their widths and both columns of
        // frames fit beside the tree at 1024×768.
        fg->setColumnStretch(6, 1);
        const Frame_Place place = Places[kn];
        grid->addWidget(frame, 1 + place.row, place.column, Qt::AlignTop);
    }
    // The frames end at grid row 4 and column 1, so the first empty row and column take up the
    // spare room.
    grid->setRowStretch(5, 1);
    grid->setColumnStretch(2, 1);

    // Enter: the lengths of Ⅰ and Ⅱ, the portals of Ⅱ, then the lengths of Ⅲ to Ⅶ.
    std::vector<QLineEdit*> order;
    // The bounds are fixed and not read from the kind table: 6 lengths, 3 portals and 13 more
    // lengths make 22 boxes. If the table's rows change, these loops must change with them.
    for (int i = 0; i < 6; ++i) order.push_back(Text1(i));
    for (int i = 0; i < 3; ++i) order.push_back(Text2(i));
    for (int i = 6; i < Waterworks_Form_Rows; ++i) order.push_back(Text1(i));
    Set_Entry_Order(order);
    Instance() = this;
}

Data_norin_sekkei_suiro::~Data_norin_sekkei_suiro() = default;

// A form that is unloaded but not yet destroyed still has a live pointer, so that state is tested
// too and counts as not open.
Data_norin_sekkei_suiro* Data_norin_sekkei_suiro::Open_Instance() {
    Data_norin_sekkei_suiro* f = Instance().data();
    return f && !f->Is_Unloaded() ? f : nullptr;
}

// The row must be one of the kind's own, as in the loops of Save_Data and Exit_Data, which stop at
// k.rows.
QComboBox* Data_norin_sekkei_suiro::Flow_List(Waterworks_Kind kind, int row) const {
    return flow_[U(Kind_Number(kind))][U(row)];
}

// Null for a row outside the kind, which lets Set_Correction_Caption and Mark_Row pass over such a
// row.
QPushButton* Data_norin_sekkei_suiro::Correction_Button(Waterworks_Kind kind, int row) const {
    return row >= 0 && row < Waterworks_Kind_Of(kind).rows ? buttons_[U(Kind_Number(kind))][U(row)] : nullptr;
}

void Data_norin_sekkei_suiro::Correction_Click(Waterworks_Kind kind, int index) {
    // Stored first, so that the index is already in place when the dialog is shown or reloaded
    // below.
    Row_Index_Entry(g_, kind) = static_cast<std::int16_t>(index);
    Show_Window(Waterworks_Kind_Of(kind).dialog);
    // An open dialog stores into the row it shows: it shows the row clicked last.
    if (Waterworks_Correction_Dialog* d = Waterworks_Correction_Dialog::Open_Instance(kind))
        if (d->Row() != Correction_Row(kind, index)) d->Form_Load();
}

double Data_norin_sekkei_suiro::Design_Kind_Shown(Waterworks_Kind kind, int row) const {
    const Waterworks_Kind_Spec& k = Waterworks_Kind_Of(kind);
    if (row < 0 || row >= k.rows) return -1;
    return List_Index(Combo1(k.first_control + row));
}

void Data_norin_sekkei_suiro::Set_Correction_Caption(Waterworks_Kind kind, int row, const QString& caption) {
    if (QPushButton* b = Correction_Button(kind, row)) b->setText(caption);
    Mark_Row(kind, row);  // a confirmation gives the row its tasks
}

// Works the mark out afresh from the widgets and the stored row and keeps no state of its own. The
// row's values come from the session record, not from the form, so a change made there by a dialog
// shows only after another call.
void Data_norin_sekkei_suiro::Mark_Row(Waterworks_Kind kind, int row) {
    const Waterworks_Kind_Spec& k = Waterworks_Kind_Of(kind);
    QPushButton* button = Correction_Button(kind, row);
    if (!button) return;
    const int i = k.first_control + row;
    // Without the tick, or with a length of 0, the row is not looked up at all and the button gets
    // an empty reason.
    const bool typed = Check1(i)->isChecked() && platform::Standing_Number(Text1(i)) != 0;
    const auto missing = typed ? Waterworks_Missing_Work(k, Waterworks_Row(std::as_const(g_), kind, row),
                                                         static_cast<int>(Design_Kind_Shown(kind, row)))
                               : std::nullopt;
    app::Mark_Row_Button(
        button, missing ? std::string(calc::Missing_Work_Reason(*missing)) + "ため、この行は計算されません"
                        : std::string());
}

void Data_norin_sekkei_suiro::Save_Data() {
    for (const Waterworks_Kind_Spec& k : Waterworks_Kinds()) {
        Integers<10>& flags = Waterworks_Row_Flags(g_, k.kind);
        // Flags count from 1 and rows from 0, so row 0 is flags[1]. They are written for ticked
        // and unticked rows alike.
        for (int r = 0; r < k.rows; ++r) flags[U(r + 1)] = Check_Value(Check1(k.first_control + r));
        for (int r = 0; r < k.rows; ++r) {
            // An unticked row changes only its flag; the values its record already held stay
            // there.
            if (flags[U(r + 1)] != 1) continue;
            const int i = k.first_control + r;
            std::span<double> e = Waterworks_Row(g_, k.kind, r);
            e[U(k.flow_class_element)] = List_Index(Flow_List(k.kind, r));
            e[U(k.length_element)] = Text_Number(Text1(i));
            if (k.portals_element > 0) e[U(k.portals_element)] = Text_Number(Text2(r));
            e[U(k.design_kind_element)] = List_Index(Combo1(i));
        }
    }
}

void Data_norin_sekkei_suiro::Exit_Data() {
    for (const Waterworks_Kind_Spec& k : Waterworks_Kinds()) {
        const Integers<10>& flags = Waterworks_Row_Flags(g_, k.kind);
        // Changing the widgets fires the signals connected in the constructor, so the marks are
        // worked out again during the load.
        for (int r = 0; r < k.rows; ++r) Set_Check(Check1(k.first_control + r), flags[U(r + 1)]);
        for (int r = 0; r < k.rows; ++r) {
            if (flags[U(r + 1)] != 1) continue;
            const int i = k.first_control + r;
            std::span<const double> e = Waterworks_Row(std::as_const(g_), k.kind, r);
            Set_List_Index(Flow_List(k.kind, r), e[U(k.flow_class_element)]);
            Text1(i)->setText(Number_Text(e[U(k.length_element)]));
            if (k.portals_element > 0) Text2(r)->setText(Number_Text(e[U(k.portals_element)]));
            Set_List_Index(Combo1(i), e[U(k.design_kind_element)]);
            // Save_Data does not write this element; the form only reads it. It comes last so that
            // the tick, length and design kind are in place when the call goes on to Mark_Row.
            if (e[U(k.mark_element)] == 1) Set_Correction_Caption(k.kind, r, Q(Corrected_Caption));
        }
    }
}

}  // namespace valkaro::norin_sekkei
