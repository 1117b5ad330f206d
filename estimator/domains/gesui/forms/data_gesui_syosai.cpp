/*
 * Builds the detailed-design page with its correction dialog and the help windows that explain the
 * correction rates. The page keeps its own figures in I1 and D1 of GESUI_SYOSAI1; the corrections
 * of the three pipe runs lie in D2, which the dialog writes itself when OK is pressed. Control
 * passes from a run's button through Command4_Click, which notes the run in Syosai_Hosei_Row, to
 * the dialog, which reads that row both to fill itself and to store. The dialog then changes the
 * caption of the button that opened it.
 */
#include "estimator/domains/gesui/forms/data_gesui_syosai.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "estimator/app/form_kit.h"
#include "estimator/domains/gesui/gesui_names.h"
#include "platform/desktop/number_box.h"

namespace valkaro::gesui {

namespace {

using namespace app;

constexpr std::string_view Path[] = {"gesu", "ag4"};
// No next or previous form is named and no buttons are listed, and the constructor places no
// Button_Bar, unlike the other sewerage input pages.
constexpr Data_Form_Spec Spec{.form = "Data_gesui_syosai",
                              .caption = "下水道設計　実施設計（詳細設計）",
                              .key = "ag4",
                              .tree_path = Path,
                              .next = "",
                              .back = "",
                              .buttons = {},
                              .narrow_width = 16000,
                              .save_before_unmark = true};

constexpr std::string_view Row_Numbers[] = {"１)", "２)", "３)", "４)", "５)"};
constexpr std::string_view Hosei_Caption = "補正入力";
constexpr std::string_view Stored_Caption = "入力済";
// The comparison-study boxes from the top: their indexes.
constexpr int Study_Order[] = {0, 1, 6, 2, 3, 4, 5};

constexpr std::string_view Design_Conditions[] = {"無し　0%", "有り　+10%", "有り　-10%"};
constexpr std::string_view Ground_Conditions[] = {"無し　0%", "有り　+10%"};

// Run E: block r of a pipe run starts at 20r + 1; element 17 of a block marks it stored.
constexpr int Block_Element(int block, int element) {
    // Run 0 has elements 1 to 20, run 1 has 21 to 40 and run 2 has 41 to 60, so their stored marks
    // are 17, 37 and 57.
    return 20 * block + element;
}
constexpr int Stored_Element = 17;

// The run-D elements of structure i (0-based): kind, count, depth, surcharge flag.
constexpr int Structure_Element(int i, int offset) {
    // With offsets 3 to 6, structure 0 takes elements 7 to 10 and structure 4 takes 23 to 26.
    // Elements 1 to 6 below them belong to the three pipe runs.
    return 4 * (i + 1) + offset;
}

}  // namespace

Data_gesui_syosai::Data_gesui_syosai(Global_Block& g, QWidget* parent) : Data_Form_Protocol(g, Spec, parent) {
    QWidget* b = Body();
    auto* grid = new QGridLayout(b);
    grid->addWidget(Make_Label(b, "１．下水道設計　実施設計（詳細設計）"), 0, 0, 1, 2);

    QGroupBox* left = Make_Frame(b, "Frame1", "");
    auto* l = new QGridLayout(left);
    int row = 0;
    check1_ = Make_Check(left, "Check1", -1, "管渠実施設計（詳細設計）");
    l->addWidget(check1_, row++, 0, 1, 5);
    l->addWidget(Make_Label(left, "工　　法　　種 　 類"), row, 1);
    l->addWidget(Make_Label(left, "管路延長(m)"), row++, 2);
    // The list box is given names alone, so they are gathered from Pipe_Methods in table order;
    // the stored choice is a position in this list and depends on that order.
    std::array<std::string_view, 18> methods{};
    for (std::size_t k = 0; k < methods.size(); ++k) methods[k] = Pipe_Methods[k].name;
    for (int i = 0; i < 3; ++i) {
        const auto u = static_cast<std::size_t>(i);
        combo1_[u] = Make_Combo(left, "Combo1", i, methods);
        text1_[u] = Make_Text(left, "Text1", i);
        Ime_Off(text1_[u]);
        // The mark is read while the form is being built, so the record has to be loaded before
        // the form is created. Later the caption changes through the dialog's Save_Data; Exit_Data
        // does not touch it.
        const bool stored = g_.GESUI_SYOSAI1.D2[Block_Element(i, Stored_Element)] == 1;
        command4_[u] = Make_Button(left, Element_Name("Command4", i).toStdString(),
                                   stored ? Stored_Caption : Hosei_Caption);
        // The run number is captured by value, since the loop variable is gone by the time the
        // button is pressed.
        connect(command4_[u], &QPushButton::clicked, this, [this, i] { Command4_Click(i); });
        l->addWidget(Make_Label(left, Row_Numbers[i]), row, 0);
        l->addWidget(combo1_[u], row, 1);
        l->addWidget(text1_[u], row, 2);
        l->addWidget(command4_[u], row++, 3);
    }
    check2_ = Make_Check(left, "Check2", -1, "特殊構造物を計上する");
    l->addWidget(check2_, row++, 0, 1, 5);
    l->addWidget(Make_Label(left, "構　造　物　種　類"), row, 1);
    l->addWidget(Make_Label(left, "箇所数"), row, 2);
    l->addWidget(Make_Label(left, "平均深"), row, 3);
    l->addWidget(Make_Label(left, "(m)"), row++, 4);
    for (int i = 0; i < 5; ++i) {
        const auto u = static_cast<std::size_t>(i);
        combo2_[u] = Make_Combo(left, "Combo2", i, Structure_Kinds);
        text2_[u] = Make_Text(left, "Text2", i);
        text3_[u] = Make_Text(left, "Text3", i);
        Ime_Off(text2_[u]);
        Ime_Off(text3_[u]);
        check3_[u] = Make_Check(left, "Check3", i, "構造計画に配慮する（20％割増）");
        l->addWidget(Make_Label(left, Row_Numbers[i]), row, 0);
        l->addWidget(combo2_[u], row, 1);
        l->addWidget(text2_[u], row, 2);
        l->addWidget(text3_[u], row, 3);
        l->addWidget(check3_[u], row++, 4);
    }
    // The two boxes are not in screen order: text4_[1], the premium of the report, is placed a row
    // above text4_[0], the number of design meetings.
    for (int i = 0; i < 2; ++i) {
        text4_[static_cast<std::size_t>(i)] = Make_Text(left, "Text4", i);
        Ime_Off(text4_[static_cast<std::size_t>(i)]);
    }
    check6_ = Make_Check(left, "Check6", -1, "吐口を計上する");
    check7_ = Make_Check(left, "Check7", -1, "報告書作成");
    check8_ = Make_Check(left, "Check8", -1, "設計協議　　合計回数");
    l->addWidget(check6_, row++, 0, 1, 2);
    l->addWidget(check7_, row, 0, 1, 2);
    l->addWidget(text4_[1], row, 2);
    l->addWidget(Make_Label(left, "割増％（最大30%）"), row++, 3, 1, 2);
    l->addWidget(check8_, row, 0, 1, 2);
    l->addWidget(text4_[0], row, 2);
    l->addWidget(Make_Label(left, "（標準５回）"), row++, 3, 1, 2);
    check10_ = Make_Check(left, "Check10", -1, "施工方法の比較検討");
    l->addWidget(check10_, row, 0, 1, 2);
    l->addWidget(Make_Label(left, "箇所"), row++, 2);
    // Study_Order sets the place on the screen only. Each box keeps its own index as its name and
    // storage position, so index 6, shown third, is still stored in D1[44].
    for (int index : Study_Order) {
        const auto u = static_cast<std::size_t>(index);
        check11_[u] = Make_Check(left, "Check11", index, Comparison_Studies[u].caption);
        l->addWidget(check11_[u], row, 1);
        // Studies 2 to 5 also take a number of places; subtracting 2 maps them to text8_[0] to
        // text8_[3], stored in D1[54] to D1[57].
        if (index >= 2 && index <= 5) {
            QLineEdit* places = Make_Text(left, "Text8", index - 2);
            Ime_Off(places);
            text8_[static_cast<std::size_t>(index - 2)] = places;
            l->addWidget(places, row, 2);
        }
        ++row;
    }
    l->setColumnStretch(5, 1);
    grid->addWidget(left, 1, 0);

    QGroupBox* right = Make_Frame(b, "Frame2", "");
    auto* r = new QGridLayout(right);
    r->addWidget(Make_Label(right, "２．技術経費率の入力"), 0, 0);
    r->addWidget(Make_Label(right, "（％）"), 0, 1);
    for (int i = 0; i < 9; ++i) {
        const auto u = static_cast<std::size_t>(i);
        text7_[u] = Make_Text(right, "Text7", i);
        Ime_Off(text7_[u]);
        text7_[u]->setText(Q(Syosai_Rate_Kinds[u].start_text));
        r->addWidget(Make_Label(right, Syosai_Rate_Kinds[u].caption), i + 1, 0);
        r->addWidget(text7_[u], i + 1, 1);
    }
    r->setRowStretch(10, 1);
    grid->addWidget(right, 1, 1);
    grid->setRowStretch(2, 1);
    grid->setColumnStretch(2, 1);

    // The main chain runs through the pipe lengths, then count and depth of each structure in
    // turn, the meeting count and the numbers of places.
    std::vector<QLineEdit*> order = {text1_[0], text1_[1], text1_[2]};
    for (int i = 0; i < 5; ++i) {
        order.push_back(text2_[static_cast<std::size_t>(i)]);
        order.push_back(text3_[static_cast<std::size_t>(i)]);
    }
    order.push_back(text4_[0]);
    order.insert(order.end(), text8_.begin(), text8_.end());
    Set_Entry_Order(order);
    // The report premium is not part of the main chain; this short one leads from it to the first
    // number of places.
    Set_Entry_Order({text4_[1], text8_[0]});
    Set_Entry_Order({text7_.begin(), text7_.end()});
}

// Opens the corrections of pipe run i. The row has to be set before Exit_Data, which uses it to
// pick the block to show, and it is read again when OK stores the figures. The dialog is created
// on the heap because open() returns at once, while the dialog is still on the screen.
void Data_gesui_syosai::Command4_Click(int i) {
    g_.Syosai_Hosei_Row = static_cast<std::int16_t>(i);
    auto* dialog = new Data_gesui_syosai_hosei(g_, this);
    hosei_ = dialog;
    // In other project states the dialog opens with its controls as the constructor left them.
    if (g_.Project_State == 2) dialog->Exit_Data();
    dialog->open();
}

// Copies the page into I1 and D1 whether or not an item is ticked, so figures under an unticked
// item are kept too. D2 is left alone, since the corrections were already written by the dialog.
void Data_gesui_syosai::Save_Data() {
    auto& rec = g_.GESUI_SYOSAI1;
    auto& d = rec.D1;
    rec.I1[1] = Check_Value(check1_);
    rec.I1[2] = Check_Value(check2_);
    rec.I1[3] = Check_Value(check10_);
    // Method and length alternate: run 0 uses elements 1 and 2, run 1 uses 3 and 4, run 2 uses 5
    // and 6.
    for (int i = 0; i < 3; ++i) {
        d[static_cast<std::size_t>(2 * i + 1)] = List_Index(Combo1(i));
        d[static_cast<std::size_t>(2 * i + 2)] = Text_Number(Text1(i));
    }
    for (int i = 0; i < 5; ++i) {
        const auto u = static_cast<std::size_t>(i);
        d[Structure_Element(i, 3)] = List_Index(combo2_[u]);
        d[Structure_Element(i, 4)] = Text_Number(text2_[u]);
        d[Structure_Element(i, 5)] = Text_Number(text3_[u]);
        d[Structure_Element(i, 6)] = Check_Value(check3_[u]);
    }
    d[31] = Check_Value(check6_);
    d[32] = Check_Value(check7_);
    d[33] = Check_Value(check8_);
    d[34] = Text_Number(text4_[0]);
    // Seven study ticks fill 38 to 44, nine rates 45 to 53 and four numbers of places 54 to 57.
    // The blocks touch, so none can grow without moving the following ones here and in Exit_Data.
    for (int i = 0; i < 7; ++i) d[static_cast<std::size_t>(38 + i)] = Check_Value(check11_[static_cast<std::size_t>(i)]);
    for (int i = 0; i < 9; ++i) d[static_cast<std::size_t>(45 + i)] = Text_Number(text7_[static_cast<std::size_t>(i)]);
    for (int i = 0; i < 4; ++i) d[static_cast<std::size_t>(54 + i)] = Text_Number(text8_[static_cast<std::size_t>(i)]);
    d[58] = Text_Number(text4_[1]);
}

void Data_gesui_syosai::Exit_Data() {
    const auto& rec = g_.GESUI_SYOSAI1;
    const auto& d = rec.D1;
    Set_Check(check1_, rec.I1[1]);
    Set_Check(check2_, rec.I1[2]);
    Set_Check(check10_, rec.I1[3]);
    // A ticked item shows its figures, 0 too; an unticked one, where the record is a stored one, what it
    // holds, and its lists and ticks, so that leaving the form keeps them (a new project's unticked item
    // keeps its controls empty). The rates show their 0 in a stored record, their opening texts in a new one.
    const bool as_held = Shows_Stored(rec.I1, rec.D1, rec.D2);
    // Makes the difference between a ticked and an unticked item for one box: a ticked item writes
    // its number even when it is 0, an unticked one goes through Show_Positive.
    const auto show = [&](bool ticked, QLineEdit* box, double element) {
        if (ticked)
            box->setText(Number_Text(element));
        else
            Show_Positive(box, element);
    };
    // The second part of the condition does not change during the loop: either the three runs are
    // all shown or none is, and then the controls stay as they were built.
    for (int i = 0; i < 3 && (as_held || rec.I1[1] == 1); ++i) {
        Set_List_Index(Combo1(i), d[static_cast<std::size_t>(2 * i + 1)]);
        show(rec.I1[1] == 1, Text1(i), d[static_cast<std::size_t>(2 * i + 2)]);
    }
    for (int i = 0; i < 5 && (as_held || rec.I1[2] == 1); ++i) {
        const auto u = static_cast<std::size_t>(i);
        Set_List_Index(combo2_[u], d[Structure_Element(i, 3)]);
        show(rec.I1[2] == 1, text2_[u], d[Structure_Element(i, 4)]);
        show(rec.I1[2] == 1, text3_[u], d[Structure_Element(i, 5)]);
        Set_Check(check3_[u], d[Structure_Element(i, 6)]);
    }
    Set_Check(check8_, d[33]);
    Set_Check(check7_, d[32]);
    Set_Check(check6_, d[31]);
    for (int i = 0; i < 7; ++i) Set_Check(check11_[static_cast<std::size_t>(i)], d[static_cast<std::size_t>(38 + i)]);
    if (d[33] == 1) text4_[0]->setText(Number_Text(d[34]));
    Show_Figure(text4_[1], d[58], as_held);
    for (int i = 0; i < 4; ++i)
        Show_Figure(text8_[static_cast<std::size_t>(i)], d[static_cast<std::size_t>(54 + i)], as_held);
    for (int i = 0; i < 9; ++i)
        Show_Figure(text7_[static_cast<std::size_t>(i)], d[static_cast<std::size_t>(45 + i)], as_held);
}

// ---------------------------------------------------------------------------------------------------------

Data_gesui_syosai_hosei::Data_gesui_syosai_hosei(Global_Block& g, Data_gesui_syosai* form)
    : QDialog(form), g_(g), form_(form) {
    setObjectName("Data_gesui_syosai_hosei");
    setWindowTitle(Q("下水道設計　実施設計（詳細設計）　補正"));
    setAttribute(Qt::WA_DeleteOnClose);
    // The form waits until the corrections are stored or dropped, so they always go to the run that
    // opened them.
    setModal(true);
    combo4_ = Make_Combo(this, "Combo4", -1, Design_Conditions);
    combo5_ = Make_Combo(this, "Combo5", -1, Ground_Conditions);
    text1_ = Make_Text(this, "Text1", -1);
    text2_ = Make_Text(this, "Text2", -1);
    Ime_Off(text1_);
    Ime_Off(text2_);
    check1_ = Make_Check(this, "Check1", -1, "公図調査を削除する");
    check2_ = Make_Check(this, "Check2", -1, "その他補正");
    command2_ = Make_Button(this, "Command2", "設計条件補正");
    command3_ = Make_Button(this, "Command3", "地盤条件補正");
    command1_[0] = Make_Button(this, "Command1(0)", "Ｏ　　Ｋ");
    command1_[1] = Make_Button(this, "Command1(1)", "キャンセル");

    auto* grid = new QGridLayout(this);
    grid->addWidget(command2_, 0, 0);
    grid->addWidget(combo4_, 0, 1, 1, 2);
    grid->addWidget(command3_, 1, 0);
    grid->addWidget(combo5_, 1, 1, 1, 2);
    grid->addWidget(Make_Label(this, "工　区　数"), 2, 0);
    grid->addWidget(text1_, 2, 1);
    grid->addWidget(check1_, 3, 0, 1, 3);
    grid->addWidget(check2_, 4, 0);
    grid->addWidget(text2_, 4, 1);
    grid->addWidget(Make_Label(this, "（+-％）"), 4, 2);
    grid->addWidget(command1_[0], 5, 0);
    grid->addWidget(command1_[1], 5, 1);

    connect(command1_[0], &QPushButton::clicked, this, [this] {
        // A text refused now stops OK: nothing is stored and the dialog stays on the box.
        if (!platform::Settle_Number_Boxes(this)) return;
        // Storing comes before closing, because close() also schedules the dialog's deletion.
        Save_Data();
        close();
    });
    platform::Stores_Figures(command1_[0]);
    // Cancel closes without Save_Data, so the block in D2 and its stored mark stay as they were.
    connect(command1_[1], &QPushButton::clicked, this, &QDialog::close);
    connect(command2_, &QPushButton::clicked, this, [this] { Show_Help(Help_Gesui_Names[0]); });
    connect(command3_, &QPushButton::clicked, this, [this] { Show_Help(Help_Gesui_Names[1]); });
    text1_->installEventFilter(this);
    text2_->installEventFilter(this);
}

// Shows the help window for one of the two correction rates and returns it. A name other than the
// first uses the second slot. While a window is held in its slot, another press brings that one to
// the front instead of making a second.
QWidget* Data_gesui_syosai_hosei::Show_Help(std::string_view name) {
    const std::size_t i = name == Help_Gesui_Names[0] ? 0 : 1;
    if (!helps_[i]) {
        // A window of the dialog's own, so it takes input while the dialog holds the form.
        QWidget* help = Make_Help_gesui(name, this);
        help->setWindowFlag(Qt::Window);
        help->setAttribute(Qt::WA_DeleteOnClose);
        helps_[i] = help;
    }
    helps_[i]->show();
    helps_[i]->raise();
    return helps_[i];
}

void Data_gesui_syosai_hosei::Exit_Data() {
    const auto& e = g_.GESUI_SYOSAI1.D2;
    // A run without stored corrections starts from those of the run before it.
    int d = 0;
    // Elements 37 and 57 are the stored marks of runs 1 and 2. For run 2 with e[57] = 0 the
    // figures shown come from block 1, elements 21 to 26; the search goes back one run and no
    // further.
    if (g_.Syosai_Hosei_Row == 1) d = e[37] == 1 ? 1 : 0;
    if (g_.Syosai_Hosei_Row == 2) d = e[57] == 1 ? 2 : 1;
    Data_Entry_Form::Set_List_Index(combo4_, e[Block_Element(d, 1)]);
    Data_Entry_Form::Set_List_Index(combo5_, e[Block_Element(d, 2)]);
    Data_Entry_Form::Set_Check(check1_, e[Block_Element(d, 3)]);
    // A 0 leaves the box empty, and a negative figure is shown, as the other correction can be a
    // reduction.
    if (e[Block_Element(d, 4)] != 0) text1_->setText(Data_Entry_Form::Number_Text(e[Block_Element(d, 4)]));
    Data_Entry_Form::Set_Check(check2_, e[Block_Element(d, 5)]);
    if (e[Block_Element(d, 6)] != 0) text2_->setText(Data_Entry_Form::Number_Text(e[Block_Element(d, 6)]));
}

void Data_gesui_syosai_hosei::Save_Data() {
    const int r = g_.Syosai_Hosei_Row;
    // The row selects both the block in D2 and the button to relabel, and there are three of each,
    // so a row outside 0 to 2 stores nothing.
    if (r < 0 || r > 2) return;
    auto& e = g_.GESUI_SYOSAI1.D2;
    e[Block_Element(r, 1)] = Data_Entry_Form::List_Index(combo4_);
    e[Block_Element(r, 2)] = Data_Entry_Form::List_Index(combo5_);
    e[Block_Element(r, 3)] = Data_Entry_Form::Check_Value(check1_);
    e[Block_Element(r, 4)] = Data_Entry_Form::Text_Number(text1_);
    e[Block_Element(r, 5)] = Data_Entry_Form::Check_Value(check2_);
    e[Block_Element(r, 6)] = Data_Entry_Form::Text_Number(text2_);
    // Marks the block as holding its own corrections, even if all its figures are 0. From then on
    // the dialog shows this block for the run rather than the one before it.
    e[Block_Element(r, Stored_Element)] = 1;
    if (form_) form_->Command4(r)->setText(Q(Stored_Caption));
}

bool Data_gesui_syosai_hosei::eventFilter(QObject* watched, QEvent* e) {
    auto* box = qobject_cast<QLineEdit*>(watched);
    // Selecting the whole text on entry lets the next typed figure replace the old one.
    if (box && e->type() == QEvent::FocusIn) box->selectAll();
    if (box == text1_ && e->type() == QEvent::KeyPress) {
        // Enter in the first box moves on to the second and is consumed here; passed on, it would
        // reach QDialog, which answers Enter by pressing its default button. Enter in the second
        // box is not held back.
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            text2_->setFocus(Qt::OtherFocusReason);
            text2_->selectAll();
            return true;
        }
    }
    return QDialog::eventFilter(watched, e);
}

// ---------------------------------------------------------------------------------------------------------

namespace {

struct Help_Row {
    std::string_view condition;
    std::string_view rate;
};
struct Help_Table {
    std::string_view name;
    std::string_view caption;
    std::string_view head;
    std::vector<Help_Row> rows;
};

const std::vector<Help_Table>& Help_Tables() {
    // Built on the first call and kept for the life of the program, so the pointer Make_Help_gesui
    // takes into it stays valid. The names have to match those passed in, as the lookup is by
    // exact text.
    static const std::vector<Help_Table> tables = {
        {"Help_gesui_syosai_sejyo",
         "設計条件補正",
         "設　計　条　件",
         {{"主として、設計区間の大部分が商業区域又は密集市街地で、設計上、道路交通、地上地下支障物件、作業スペース等"
           "の検討業務割合が大きい場合。",
           "各工法とも+10%"},
          {"主として設計区間の大部分が郊外地域で、地下埋設物や家屋等が少ない場合。", "各工法とも-10%"}}},
        {"Help_gesui_syosai_tiban",
         "地盤条件補正",
         "地　盤　条　件",
         {{"設計区間の大部分が軟弱地盤又は流動化し易い砂質地盤、又は硬質地盤で掘削深さが１５ｍ以上の場合。開削工法"
           "にあたっては、基礎構造、仮設工法の検討割合が大きい場合。凍結工法等の補助工法の採用が予測される場合。",
           "各工法とも+10%"}}},
    };
    return tables;
}

}  // namespace

// Builds the help page for a name: a heading, then a row for each condition with its rate, and an
// OK button. An unknown name leaves table null and gives a page with the button alone, in row 0.
// The caller shows the page and decides whether it is a window.
QWidget* Make_Help_gesui(std::string_view name, QWidget* parent) {
    auto* w = new QWidget(parent);
    w->setObjectName(Q(name));
    const Help_Table* table = nullptr;
    for (const Help_Table& t : Help_Tables())
        if (t.name == name) table = &t;
    auto* grid = new QGridLayout(w);
    int row = 0;
    if (table) {
        w->setWindowTitle(Q(table->caption));
        grid->addWidget(Make_Label(w, table->caption), row++, 0, 1, 2);
        grid->addWidget(Make_Label(w, table->head), row, 0, Qt::AlignHCenter);
        grid->addWidget(Make_Label(w, "補　正　率"), row++, 1, Qt::AlignHCenter);
        for (const Help_Row& r : table->rows) {
            QLabel* condition = Make_Label(w, r.condition);
            // The conditions are long sentences, so they wrap, and the minimum width keeps the
            // column from becoming too narrow to read.
            condition->setWordWrap(true);
            condition->setMinimumWidth(360);
            grid->addWidget(condition, row, 0);
            grid->addWidget(Make_Label(w, r.rate), row++, 1, Qt::AlignTop);
        }
    }
    QPushButton* ok = Make_Button(w, "Command1", "Ｏ　　Ｋ");
    grid->addWidget(ok, row, 0, 1, 2, Qt::AlignHCenter);
    // What to close is decided at the press, not when the page is built, because Show_Help sets
    // the window flag afterwards. As a window the page closes itself and leaves the correction
    // dialog open; embedded in a parent it closes that parent.
    QObject::connect(ok, &QPushButton::clicked, w, [w] { (w->parentWidget() && !w->isWindow() ? w->parentWidget() : w)->close(); });
    return w;
}

}  // namespace valkaro::gesui
