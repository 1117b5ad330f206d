#include "estimator/domains/soku/forms/data_soku_ryohi.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

#include "estimator/app/core/generators.h"
#include "estimator/app/twips.h"
#include "estimator/domains/soku/forms/soku_form_kit.h"
#include "estimator/domains/soku/soku_calc_run.h"
#include "platform/desktop/heading_grid.h"
#include "platform/desktop/number_box.h"
#include "platform/desktop/worked_figure.h"

namespace valkaro::soku {

namespace {

// What the form tells of the tables its run could not read, around the calculation's list of them.
constexpr std::string_view Travel_Tables_Heading =
    "次の歩掛ファイルが読めなかったため、その項目の外業日数は数えられていません。";
constexpr std::string_view Travel_Tables_Stop = "外業日数がそろわないため、旅費は計算できません。";

constexpr const char* Class_Names[] = {"測量主任技師", "測　量　技　師", "測 量 技 師 補", "測　量　助　手"};

using platform::Heading_Grid;

// A box for an amount of up to six digits, or for days and crews (up to four), and a label that shows an
// amount.
QLineEdit* Number_Box(QWidget* parent, std::string_view array, int index, int digits = 6) {
    QLineEdit* box = Make_Text(parent, array, index);
    app::Take_Numbers(box);
    box->setFixedWidth(box->fontMetrics().horizontalAdvance(QString(digits, '0')) + 10);
    return box;
}
QLineEdit* Count_Box(QWidget* parent, std::string_view array, int index) {
    return Number_Box(parent, array, index, 4);
}
QLabel* Amount_Label(QWidget* parent, const char* array, int index) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString("%1(%2)").arg(array).arg(index));
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setFixedWidth(label->fontMetrics().horizontalAdvance("000000000") + 8);
    return label;
}

// The terms both rules begin with, in row `j` + 1 and columns 1 to 10: the class, then base daily amount ×１
// ＋ allowance ×２ ＋ fare ×２ ＋ lodging, from the four boxes starting at `first`.
void Put_Common_Terms(Heading_Grid& grid, int j, QLineEdit* const* first) {
    const int r = j + 1;
    grid.Row_Label(r, Class_Names[j]);
    grid.Put(r, 1, first[0]);
    grid.Operator(r, 2, "×　１");
    grid.Operator(r, 3, "＋");
    grid.Put(r, 4, first[1]);
    grid.Operator(r, 5, "× ２");
    grid.Operator(r, 6, "＋");
    grid.Put(r, 7, first[2]);
    grid.Operator(r, 8, "× ２");
    grid.Operator(r, 9, "＋");
    grid.Put(r, 10, first[3]);
}

// Both conditions forms write the one conditions record; Travel_Form_Switch names the one that receives the
// total (1 the surveying one, 0 the agricultural one). Both name their travel Text1(2) and Check1(2).
std::vector<app::Conditions_Travel_Kept::Form> Conditions_Forms() {
    return {{"Data_soku_jyoken", "Text1(2)", "Check1(2)"},
            {"Data_norin_sokU_jyoken", "Text1(2)", "Check1(2)"}};
}
std::size_t Receiving_Form(const Global_Block& g) {
    return g.Travel_Form_Switch == 1 ? 0 : 1;
}

template <std::size_t N>
void To_Boxes(const std::array<QLineEdit*, N>& from, std::array<std::string, N>& to) {
    for (std::size_t i = 0; i < N; ++i) to[i] = from[i]->text().toStdString();
}
template <std::size_t N>
void To_Widgets(const std::array<std::string, N>& from, const std::array<QLineEdit*, N>& to) {
    for (std::size_t i = 0; i < N; ++i) to[i]->setText(QString::fromStdString(from[i]));
}

}  // namespace

Data_soku_ryohi::Data_soku_ryohi(Global_Block& g, app::Dialogs& dialogs, QWidget* parent)
    : QWidget(parent), g_(g), dialogs_(dialogs), travel_(g.JYOKEN.D1[2], g.JYOKEN.D1[1], Conditions_Forms()) {
    setObjectName("Data_soku_ryohi");
    setProperty(app::Project_Window_Property, true);
    setWindowTitle(Q("旅費交通費"));
    // A dialog of its own: it opens at the left edge of the area, not beside the tree.
    setProperty(app::Own_Place_Property, QPoint(0, 0));
    auto* page = new QVBoxLayout(this);
    page->setSpacing(2);
    page->setContentsMargins(6, 4, 6, 4);
    page->addWidget(Make_Label(this, "１．旅費交通費"));

    auto* frame4 = Make_Frame(this, "Frame4", "１）外業日数");
    auto* days = new Heading_Grid(frame4);
    frame4->setLayout(days);
    for (int i = 0; i < 8; ++i) text5_[static_cast<std::size_t>(i)] = Number_Box(frame4, "Text5", i);
    for (int i = 0; i < 9; ++i) text3_[static_cast<std::size_t>(i)] = Number_Box(frame4, "Text3", i);
    days->Columns({"職種区分", "[外業日数", "休日補正日数]", "[観測日数", "休日補正日数]", "［編成］"});
    for (int j = 0; j < 4; ++j) {
        days->Row_Label(j + 1, Class_Names[j]);
        days->Put(j + 1, 1, Text5(2 * j));
        days->Put(j + 1, 2, Text5(2 * j + 1));
        if (j >= 1) {
            days->Put(j + 1, 3, Text3(2 * j - 2));
            days->Put(j + 1, 4, Text3(2 * j - 1));
            days->Put(j + 1, 5, Text3(j + 5));
        }
    }
    days->Finish();
    page->addWidget(frame4);

    auto* settings = new QHBoxLayout;
    auto* frame3 = Make_Frame(this, "Frame3", "２）普通旅費計算地方");
    auto* region = new QHBoxLayout(frame3);
    option1_[0] = new QRadioButton(Q("甲地方"), frame3);
    option1_[1] = new QRadioButton(Q("乙地方"), frame3);
    option1_[0]->setObjectName("Option1(0)");
    option1_[1]->setObjectName("Option1(1)");
    option1_[1]->setChecked(true);
    region->addWidget(option1_[0]);
    region->addWidget(option1_[1]);
    settings->addWidget(frame3);
    auto* frame2 = Make_Frame(this, "Frame2", "３）交通費");
    auto* fare = new QHBoxLayout(frame2);
    QLabel* label4 = Make_Label(frame2, "１）交通費片道(円）を入力");
    label4->setObjectName("Label4");
    fare->addWidget(label4);
    text2_ = Number_Box(frame2, "Text2", -1);
    fare->addWidget(text2_);
    settings->addWidget(frame2);
    settings->addStretch(1);
    page->addLayout(settings);

    // The two rules side by side with their formula: every box under its heading, the operators between.
    auto* frame1 = Make_Frame(this, "Frame1", "４）旅費交通費計算");
    auto* calc = new QVBoxLayout(frame1);
    calc->addWidget(Make_Label(frame1, "１）普通旅費  （５日まで）"));
    for (int i = 0; i < 20; ++i)
        text1_[static_cast<std::size_t>(i)] =
            i % 5 == 4 ? Count_Box(frame1, "Text1", i) : Number_Box(frame1, "Text1", i);
    for (int i = 0; i < 3; ++i) text6_[static_cast<std::size_t>(i)] = Count_Box(frame1, "Text6", i);
    for (int i = 0; i < 5; ++i) label3_[static_cast<std::size_t>(i)] = Amount_Label(frame1, "Label3", i);
    auto* ordinary = new Heading_Grid(frame1);
    // Columns: class, U0 ×１ ＋ U1 ×２ ＋ U2 ×２ ＋ U3 × U4 ）× crew ＝ amount.
    ordinary->Columns({"職種区分", "基準日額", "移動日数", "", "日当", "日数", "", "交通費", "往復", "",
                       "宿泊料", "", "日数", "", "編成", "", "金　　額"});
    for (int j = 0; j < 4; ++j) {
        const int r = j + 1;
        Put_Common_Terms(*ordinary, j, &text1_[static_cast<std::size_t>(5 * j)]);
        ordinary->Operator(r, 11, "×");
        ordinary->Put(r, 12, Text1(5 * j + 4));
        ordinary->Operator(r, 13, "）×");
        if (j >= 1) ordinary->Put(r, 14, Text6(j - 1));
        ordinary->Operator(r, 15, "＝");
        ordinary->Put(r, 16, Label3(j));
    }
    ordinary->Put(5, 14, Make_Label(frame1, "合計金額"), 1, 2);
    ordinary->Put(5, 16, Label3(4));
    ordinary->Finish();
    calc->addLayout(ordinary);

    calc->addWidget(Make_Label(frame1, "２）滞在日額旅費　（６日以上）"));
    // The tier days (elements 5, 7 and 9 of a row) take short boxes.
    for (int i = 0; i < 40; ++i) {
        const bool days_box = i % 10 >= 5 && i % 2 == 1;
        text4_[static_cast<std::size_t>(i)] =
            days_box ? Count_Box(frame1, "Text4", i) : Number_Box(frame1, "Text4", i);
    }
    for (int i = 0; i < 3; ++i) text7_[static_cast<std::size_t>(i)] = Count_Box(frame1, "Text7", i);
    for (int i = 0; i < 5; ++i) label6_[static_cast<std::size_t>(i)] = Amount_Label(frame1, "Label6", i);
    auto* stay = new Heading_Grid(frame1);
    // Columns: class, T0 ×１ ＋ T1 ×２ ＋ T2 ×２ ＋ T3 ＋ T4 × T5 ＋ T6 × T7 ＋ T8 × T9 ）× crew ＝ amount.
    stay->Columns({"職種区分", "基準日額", "移動日数", "", "日当", "日数", "",        "交通費", "往復", "",
                   "宿泊料",   "",         "宿泊料",   "", "日数", "",     "宿泊料",  "",       "日数", "",
                   "宿泊料",   "",         "日数",     "", "編成", "",     "金　　額"});
    // The three duration tiers over their rate and day columns.
    QLabel* label5 = nullptr;
    const char* tiers[] = {"[　30日未満　]", "[30日以上60日未満]", "[　60日以上　]"};
    for (int t = 0; t < 3; ++t) {
        label5 = Make_Label(frame1, tiers[t]);
        label5->setObjectName(QString("Label5(%1)").arg(t));
        label5->setAlignment(Qt::AlignCenter);
        stay->Put_Above(12 + 4 * t, 3, label5);
    }
    for (int j = 0; j < 4; ++j) {
        const int r = j + 1;
        Put_Common_Terms(*stay, j, &text4_[static_cast<std::size_t>(10 * j)]);
        stay->Operator(r, 11, "＋");
        for (int t = 0; t < 3; ++t) {
            stay->Put(r, 12 + 4 * t, Text4(10 * j + 4 + 2 * t));
            stay->Operator(r, 13 + 4 * t, "×");
            stay->Put(r, 14 + 4 * t, Text4(10 * j + 5 + 2 * t));
            stay->Operator(r, 15 + 4 * t, t < 2 ? "＋" : "）×");
        }
        if (j >= 1) stay->Put(r, 24, Text7(j - 1));
        stay->Operator(r, 25, "＝");
        stay->Put(r, 26, Label6(j));
    }
    stay->Put(5, 24, Make_Label(frame1, "合計金額"), 1, 2);
    stay->Put(5, 26, Label6(4));
    stay->Finish();
    calc->addLayout(stay);
    page->addWidget(frame1);

    auto* buttons = new QHBoxLayout;
    QPushButton* command1 = Make_Button(this, "Command1", "計　　算");
    QPushButton* ok = Make_Button(this, "Command2(0)", "Ｏ　　　Ｋ");
    QPushButton* cancel = Make_Button(this, "Command2(1)", "キャンセル");
    buttons->addWidget(command1);
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    page->addLayout(buttons);

    Show(Ryohi_Created());
    for (QPushButton* button : {command1, ok}) platform::Stores_Figures(button);
    connect(command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(ok, &QPushButton::clicked, this, [this] { Command2_Click(0); });
    connect(cancel, &QPushButton::clicked, this, [this] { Command2_Click(1); });
    for (QRadioButton* option : option1_) {
        connect(option, &QRadioButton::toggled, this, [this](bool on) {
            if (!on) return;
            Ryohi_Boxes b = Boxes();
            Ryohi_Set_Lodging(b);
            Show(b);
        });
    }
    Follow_The_Boxes();
    setAttribute(Qt::WA_DeleteOnClose);
    Keep_As_Opened();
    Form_Load();
}

void Data_soku_ryohi::Follow_The_Boxes() {
    using platform::Figure_Kind;
    std::vector<QWidget*> fares;
    for (int j = 0; j < Ryohi_Classes; ++j) {
        fares.push_back(Text1(5 * j + 2));
        fares.push_back(Text4(10 * j + 2));
    }
    // The one-way fare goes into every row of both rules, as 計算 puts it there.
    platform::Work_Out_From(this, platform::Repeated("交通費", text2_, fares));
    // The holiday days offered for the field and observation days; the estimator may type others.
    for (int i : {0, 2, 4, 6, 10, 12, 14}) {
        QLineEdit* days = i < 8 ? Text5(i) : Text3(i - 10);
        QLineEdit* holidays = i < 8 ? Text5(i + 1) : Text3(i - 9);
        platform::Work_Out_From(this, {.name = "休日補正日数",
                                       .kind = Figure_Kind::Offered,
                                       .sources = {days},
                                       .shown_in = {holidays},
                                       .work_out = [days, holidays] {
                                           std::string d = days->text().toStdString();
                                           std::string h;
                                           Ryohi_Day_Enter(d, h);
                                           holidays->setText(QString::fromStdString(h));
                                       }});
    }
    // 計算's amounts and totals follow every figure and choice they are worked out from, as 計算 works
    // them out (the days, nights and crews of each rule with them), and go to the conditions form as its
    // total does.
    std::vector<QWidget*> shown = fares;
    shown.insert(shown.end(), label3_.begin(), label3_.end());
    shown.insert(shown.end(), label6_.begin(), label6_.end());
    shown.insert(shown.end(), text6_.begin(), text6_.end());
    shown.insert(shown.end(), text7_.begin(), text7_.end());
    for (int j = 0; j < Ryohi_Classes; ++j) {
        shown.push_back(Text1(5 * j + 4));
        for (int t : {5, 7, 9}) shown.push_back(Text4(10 * j + t));
    }
    std::vector<QWidget*> sources{option1_[0], option1_[1]};
    for (QLineEdit* box : findChildren<QLineEdit*>())
        if (platform::Takes_Numbers(box) && std::find(shown.begin(), shown.end(), box) == shown.end())
            sources.push_back(box);
    platform::Work_Out_From(this, {.name = "旅費交通費",
                                   .kind = Figure_Kind::Computed,
                                   .sources = sources,
                                   .shown_in = shown,
                                   .work_out = [this] {
                                       // Without its prices or tables the form computes nothing; 計算 and
                                       // ＯＫ say why.
                                       if (price_damage_.empty() && missing_tables_.empty()) Compute();
                                   }});
}

Ryohi_Boxes Data_soku_ryohi::Boxes() const {
    Ryohi_Boxes b;
    To_Boxes(text5_, b.Text5);
    To_Boxes(text3_, b.Text3);
    b.Text2 = text2_->text().toStdString();
    To_Boxes(text1_, b.Text1);
    To_Boxes(text6_, b.Text6);
    To_Boxes(text4_, b.Text4);
    To_Boxes(text7_, b.Text7);
    b.Kou = option1_[0]->isChecked();
    for (std::size_t i = 0; i < 5; ++i) {
        b.Label3[i] = label3_[i]->text().toStdString();
        b.Label6[i] = label6_[i]->text().toStdString();
    }
    return b;
}

void Data_soku_ryohi::Show(const Ryohi_Boxes& b) {
    To_Widgets(b.Text5, text5_);
    To_Widgets(b.Text3, text3_);
    text2_->setText(QString::fromStdString(b.Text2));
    To_Widgets(b.Text1, text1_);
    To_Widgets(b.Text6, text6_);
    To_Widgets(b.Text4, text4_);
    To_Widgets(b.Text7, text7_);
    const QSignalBlocker block0(option1_[0]), block1(option1_[1]);
    option1_[b.Kou ? 0 : 1]->setChecked(true);
    for (std::size_t i = 0; i < 5; ++i) {
        label3_[i]->setText(QString::fromStdString(b.Label3[i]));
        label6_[i]->setText(QString::fromStdString(b.Label6[i]));
    }
}

void Data_soku_ryohi::Save_Data() {
    Ryohi_Save_Data(g_, Boxes());
}

void Data_soku_ryohi::Exit_Data() {
    Ryohi_Boxes b = Boxes();
    Ryohi_Exit_Data(g_, b);
    Show(b);
}

void Data_soku_ryohi::Form_Load() {
    const Soku_Calc_Run_Result run = Soku_Calc_Run(g_, app::Valkaro_Generators());
    price_damage_ = run.price_damage;
    if (!price_damage_.empty()) Tell_Price_Damage();
    missing_tables_ = run.missing_tables;
    if (!missing_tables_.empty()) Tell_Missing_Tables();
    Ryohi_Boxes b = Boxes();
    Ryohi_Load(g_, b);
    Show(b);
    if (g_.Project_State == 2) Exit_Data();
}

void Data_soku_ryohi::Tell_Price_Damage() {
    dialogs_.Warning(
        this, QString::fromStdString(calc::Price_Damage_Message(price_damage_, calc::Travel_Price_Stop)),
        windowTitle());
}

void Data_soku_ryohi::Tell_Missing_Tables() {
    dialogs_.Warning(this,
                     QString::fromStdString(calc::Missing_Tables_Message(
                         missing_tables_, Travel_Tables_Heading, Travel_Tables_Stop)),
                     windowTitle());
}

void Data_soku_ryohi::Command1_Click() {
    // A text refused now stops 計算: nothing is stored or handed on, and the form stays on the box.
    if (!platform::Settle_Number_Boxes(this)) return;
    if (!price_damage_.empty()) {
        Tell_Price_Damage();
        return;
    }
    if (!missing_tables_.empty()) {
        Tell_Missing_Tables();
        return;
    }
    Compute();
}

void Data_soku_ryohi::Compute() {
    Save_Data();
    Ryohi_Boxes b = Boxes();
    const double total = Ryohi_Compute(g_, b);
    Show(b);
    if (total > 0) travel_.Hand_On(total, Receiving_Form(g_));
}

void Data_soku_ryohi::Command2_Click(int index) {
    if (index == 0) {
        // The day rates and days the boxes show would be stored, and a later load shows stored values before
        // the ones it reads and counts: the form stays open, and キャンセル or its close box leave the record
        // as it was. A text refused now stops ＯＫ as well.
        if (!platform::Settle_Number_Boxes(this)) return;
        if (!price_damage_.empty()) {
            Tell_Price_Damage();
            return;
        }
        if (!missing_tables_.empty()) {
            Tell_Missing_Tables();
            return;
        }
        Save_Data();
        kept_ = true;
    }
    close();
}

void Data_soku_ryohi::closeEvent(QCloseEvent* e) {
    // キャンセル, the close box, or the project let go: only ＯＫ hands on what 計算 showed.
    if (!closed_ && !kept_) Put_Back_As_Opened();
    closed_ = true;
    QWidget::closeEvent(e);
}

void Data_soku_ryohi::Keep_As_Opened() {
    opened_record_ = g_.SOKU_RYOHI;
    opened_tables_ = Travel_Tables_Kept::Of(g_);
    travel_.Keep(Receiving_Form(g_));
}

void Data_soku_ryohi::Put_Back_As_Opened() {
    g_.SOKU_RYOHI = opened_record_;
    opened_tables_.Put_Back(g_);
    travel_.Put_Back();
}

}  // namespace valkaro::soku
