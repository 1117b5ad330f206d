/*
 * Builds the travel-cost window and moves texts between its widgets and the calculation functions,
 * which work on a Dositu_Ryohi_Boxes. Boxes() takes a snapshot of the widgets, a Dositu_Ryohi
 * function changes it, and Show() writes it back; the mode and region buttons, the load and the
 * computation go this way. Figures registered at construction run the same computation when one of
 * their sources changes. The window writes directly into the shared Global_Block, so it copies
 * what it may change before the load, and closeEvent puts the copies back unless kept_ is set.
 */
#include "estimator/domains/dositu/forms/data_dositu_ryohi.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "common/numbers.h"
#include "estimator/app/twips.h"
#include "estimator/calc/calc_run.h"
#include "estimator/domains/dositu/forms/dositu_form_kit.h"
#include "platform/desktop/heading_grid.h"
#include "platform/desktop/number_box.h"
#include "platform/desktop/worked_figure.h"

namespace valkaro::dositu {

namespace {

using app::Make_Frame;
using platform::Heading_Grid;

// The width is measured from a row of zeros in the box's own font plus 10 pixels, so it follows
// the font. digits sets only this visible width, not a maximum length. An index of -1 is passed
// for the boxes that stand alone, Text2 and Text8.
QLineEdit* Number_Box(QWidget* parent, std::string_view array, int index, int digits = 6) {
    QLineEdit* box = Make_Text(parent, array, index);
    box->setFixedWidth(box->fontMetrics().horizontalAdvance(QString(digits, '0')) + 10);
    Ime_Off(box);
    return box;
}
// A label framed like a box: Boxes() can read the amount back, but nobody can type into it. The
// fixed width holds nine digits plus 8 pixels, so a longer amount would not be fully visible.
QLabel* Amount_Label(QWidget* parent, const QString& name) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setFixedWidth(label->fontMetrics().horizontalAdvance("000000000") + 8);
    return label;
}
// The light-yellow boxes the user types into (colour &H00C0FFFF).
void Light_Yellow(QLineEdit* box) {
    QPalette p = box->palette();
    p.setColor(QPalette::Base, QColor(0xFF, 0xFF, 0xC0));
    box->setPalette(p);
}
QRadioButton* Option(QWidget* parent, const char* name, const char* caption) {
    auto* b = new QRadioButton(Q(caption), parent);
    b->setObjectName(name);
    return b;
}

// Lays out the part both tables share: four boxes at columns 1, 4, 7 and 10 with operators between
// them as mere captions; nothing is multiplied here. Grid row 0 is left to the headings, hence r +
// 1. first must point at four consecutive elements: for r = 2 the ordinary table passes
// &text1_[10], so Text1(10) to Text1(13) are placed and the caller adds Text1(14) itself.
void Put_Common_Terms(Heading_Grid& grid, int r, QLineEdit* const* first) {
    grid.Row_Label(r + 1, Travel_Classes[static_cast<std::size_t>(r)]);
    grid.Put(r + 1, 1, first[0]);
    grid.Operator(r + 1, 2, "×　１");
    grid.Operator(r + 1, 3, "＋");
    grid.Put(r + 1, 4, first[1]);
    grid.Operator(r + 1, 5, "× ２");
    grid.Operator(r + 1, 6, "＋");
    grid.Put(r + 1, 7, first[2]);
    grid.Operator(r + 1, 8, "× ２");
    grid.Operator(r + 1, 9, "＋");
    grid.Put(r + 1, 10, first[3]);
}

// N is deduced from both arrays, so a form array whose length differs from the core's does not
// compile. The copy goes by position: box i must mean the same on both sides.
template <std::size_t N>
void To_Boxes(const std::array<QLineEdit*, N>& from, std::array<std::string, N>& to) {
    for (std::size_t i = 0; i < N; ++i) to[i] = from[i]->text().toStdString();
}
template <std::size_t N>
void To_Widgets(const std::array<std::string, N>& from, const std::array<QLineEdit*, N>& to) {
    for (std::size_t i = 0; i < N; ++i) to[i]->setText(QString::fromStdString(from[i]));
}

}  // namespace

// The widgets come first, then the signals and worked figures, and last the start texts, the copy
// for キャンセル and the load. The accessors return null until their array is filled, so each array is
// filled before its grid is laid out. Four classes are built into the array sizes: 2, 5 and 10
// boxes a class give the 8, 20 and 40 of Text5, Text1 and Text4.
Data_dositu_ryohi::Data_dositu_ryohi(Global_Block& g, app::Dialogs& dialogs, QWidget* parent)
    : QWidget(parent),
      g_(g),
      dialogs_(dialogs),
      travel_(g.DOSI_JYOKEN_2.D1[2], g.DOSI_JYOKEN_2.D1[1],
              {{"Data_dositu_jyoken", "Text1(1)", "Check1(0)"}}) {
    setObjectName("Data_dositu_ryohi");
    setProperty(app::Project_Window_Property, true);
    setWindowTitle(Q("地質業務　旅費交通費"));
    setProperty(app::Own_Place_Property, QPoint(0, 0));
    auto* page = new QVBoxLayout(this);
    page->setSpacing(2);
    page->setContentsMargins(6, 4, 6, 4);

    // The mode, the buttons, and the commute section beside them.
    auto* top = new QHBoxLayout;
    auto* frame5 = Make_Frame(this, "Frame5", "１）通勤及び宿泊の区分");
    auto* modes = new QVBoxLayout(frame5);
    option2_[0] = Option(frame5, "Option2(0)", "通勤による業務");
    option2_[1] = Option(frame5, "Option2(1)", "現地に滞在して業務");
    modes->addWidget(option2_[0]);
    modes->addWidget(option2_[1]);
    // The mode and, under it, the buttons; the commute section beside them.
    auto* left = new QVBoxLayout;
    left->addWidget(frame5);
    top->addLayout(left);

    frame7_ = Make_Frame(this, "Frame7", "通勤による業務");
    auto* commute = new QVBoxLayout(frame7_);
    auto* van_line = new QHBoxLayout;
    auto* frame10 = Make_Frame(frame7_, "Frame10", "１日当り走行距離");
    auto* distance = new QHBoxLayout(frame10);
    text8_ = Number_Box(frame10, "Text8", -1, 5);
    Light_Yellow(text8_);
    distance->addWidget(text8_);
    distance->addWidget(Make_Label(frame10, "km"));
    distance->addStretch(1);
    van_line->addWidget(frame10);
    auto* frame8 = Make_Frame(frame7_, "Frame8", "旅費交通費計算");
    auto* van = new QVBoxLayout(frame8);
    // One label heads the three boxes and the amount, spaced out with full-width blanks, so a
    // change in the width or order of the row below needs a change in this text as well.
    van->addWidget(Make_Label(frame8, "外業日数　　　打合せ日数　　ライトバン単価　　　合計金額"));
    auto* van_row = new QHBoxLayout;
    for (int i = 0; i < 3; ++i) {
        text9_[static_cast<std::size_t>(i)] = Number_Box(frame8, "Text9", i);
        van_row->addWidget(text9_[static_cast<std::size_t>(i)]);
    }
    label9_ = Amount_Label(frame8, "Label9");
    van_row->addWidget(label9_);
    van_row->addStretch(1);
    van->addLayout(van_row);
    van_line->addWidget(frame8, 1);
    commute->addLayout(van_line);
    auto* frame3_1 = Make_Frame(frame7_, "Frame3(1)", "１）ライトバン単価");
    auto* price = new QVBoxLayout(frame3_1);
    auto* fuel = new QHBoxLayout;
    // The three boxes read as a formula from left to right, distance / average speed × fuel use
    // per hour. The first is filled from Text8 by the distance figure in Follow_The_Boxes().
    for (int i = 0; i < 3; ++i) {
        text10_[static_cast<std::size_t>(i)] = Number_Box(frame3_1, "Text10", i, 5);
        fuel->addWidget(text10_[static_cast<std::size_t>(i)]);
        if (i < 2) fuel->addWidget(Make_Label(frame3_1, i == 0 ? "/" : "×"));
    }
    fuel->addStretch(1);
    price->addWidget(Make_Label(frame3_1, "１日当り走行距離/走行平均速度×1時間当り燃料消費量"));
    price->addLayout(fuel);
    const char* costs[] = {"２)ガソリン１日当り数量", "３)機械運転損料", "４)機械供用損料"};
    for (int k = 0; k < 3; ++k) {
        auto* row = new QHBoxLayout;
        row->addWidget(Make_Label(frame3_1, costs[k]));
        row->addStretch(1);
        for (int j = 0; j < 2; ++j) {
            // Cost line k owns the boxes 2k and 2k + 1, so the second line holds Text3(2) and
            // Text3(3). Text3(0) is filled by the distance figure.
            text3_[static_cast<std::size_t>(2 * k + j)] = Number_Box(frame3_1, "Text3", 2 * k + j, 5);
            row->addWidget(text3_[static_cast<std::size_t>(2 * k + j)]);
            if (j == 0) row->addWidget(Make_Label(frame3_1, "×"));
        }
        price->addLayout(row);
    }
    commute->addWidget(frame3_1);
    top->addWidget(frame7_, 1);

    QPushButton* command1 = Make_Button(this, "Command1", "計　　算");
    QPushButton* ok = Make_Button(this, "Command2(0)", "Ｏ　　　Ｋ");
    QPushButton* cancel = Make_Button(this, "Command2(1)", "キャンセル");
    left->addWidget(command1);
    left->addWidget(ok);
    left->addWidget(cancel);
    left->addStretch(1);
    page->addLayout(top);

    // The stay section.
    frame6_ = Make_Frame(this, "Frame6", "現地に滞在して業務");
    auto* stay_page = new QVBoxLayout(frame6_);
    auto* upper = new QHBoxLayout;
    auto* frame4 = Make_Frame(frame6_, "Frame4", "１）外業日数");
    auto* days = new Heading_Grid(frame4);
    frame4->setLayout(days);
    // Text5 goes in pairs by class: Text5(2r) holds the days of field work and Text5(2r + 1) the
    // holiday correction, so the third class has Text5(4) and Text5(5).
    for (int i = 0; i < 8; ++i) text5_[static_cast<std::size_t>(i)] = Number_Box(frame4, "Text5", i, 4);
    days->Columns({"職種区分", "[外業日数", "休日補正日数]"});
    for (int r = 0; r < 4; ++r) {
        days->Row_Label(r + 1, Travel_Classes[static_cast<std::size_t>(r)]);
        days->Put(r + 1, 1, Text5(2 * r));
        days->Put(r + 1, 2, Text5(2 * r + 1));
    }
    days->Finish();
    upper->addWidget(frame4);
    auto* side = new QVBoxLayout;
    auto* frame3_0 = Make_Frame(frame6_, "Frame3(0)", "２）普通旅費計算地方");
    auto* region = new QHBoxLayout(frame3_0);
    option1_[0] = Option(frame3_0, "Option1(0)", "甲地方");
    option1_[1] = Option(frame3_0, "Option1(1)", "乙地方");
    // Checked before the toggled signals are connected further down, so this starting choice runs
    // no region step.
    option1_[1]->setChecked(true);
    region->addWidget(option1_[0]);
    region->addWidget(option1_[1]);
    side->addWidget(frame3_0);
    auto* frame2 = Make_Frame(frame6_, "Frame2", "３）交通費");
    auto* fare = new QHBoxLayout(frame2);
    fare->addWidget(Make_Label(frame2, "１）交通費片道(円）を入力"));
    text2_ = Number_Box(frame2, "Text2", -1);
    Light_Yellow(text2_);
    fare->addWidget(text2_);
    side->addWidget(frame2);
    side->addStretch(1);
    upper->addLayout(side);
    upper->addStretch(1);
    stay_page->addLayout(upper);

    frame1_ = Make_Frame(frame6_, "Frame1", "４）旅費交通費計算");
    auto* calc = new QVBoxLayout(frame1_);
    calc->addWidget(Make_Label(frame1_, "１）普通旅費  （５日まで）"));
    // Each class has five boxes: the four common terms and then the days. The days box is the
    // narrow one, where i % 5 == 4, that is 4, 9, 14 and 19.
    for (int i = 0; i < 20; ++i)
        text1_[static_cast<std::size_t>(i)] = Number_Box(frame1_, "Text1", i, i % 5 == 4 ? 4 : 6);
    for (int i = 0; i < 5; ++i)
        label3_[static_cast<std::size_t>(i)] = Amount_Label(frame1_, Element_Name("Label3", i));
    auto* ordinary = new Heading_Grid(frame1_);
    ordinary->Columns({"職種区分", "基準日額", "移動日数", "", "日当", "日数", "", "交通費", "往復", "",
                       "宿泊料", "", "日数", "", "金　　額"});
    for (int r = 0; r < 4; ++r) {
        Put_Common_Terms(*ordinary, r, &text1_[static_cast<std::size_t>(5 * r)]);
        ordinary->Operator(r + 1, 11, "×");
        ordinary->Put(r + 1, 12, Text1(5 * r + 4));
        ordinary->Operator(r + 1, 13, "＝");
        ordinary->Put(r + 1, 14, Label3(r));
    }
    ordinary->Put(5, 12, Make_Label(frame1_, "合計金額"), 1, 2);
    ordinary->Put(5, 14, Label3(4));
    ordinary->Finish();
    calc->addLayout(ordinary);
    calc->addWidget(Make_Label(frame1_, "２）滞在日額旅費　（６日以上）"));
    for (int i = 0; i < 40; ++i) {
        // Of the ten boxes of a class the first four are the common terms, followed by three pairs
        // of lodging rate and days. The days are the odd places from 5 on: i = 17 gives 7, so the
        // box is narrow, while i = 13 gives 3, a common term, and stays wide.
        const bool nights = i % 10 >= 5 && i % 2 == 1;
        text4_[static_cast<std::size_t>(i)] = Number_Box(frame1_, "Text4", i, nights ? 4 : 6);
    }
    for (int i = 0; i < 5; ++i)
        label6_[static_cast<std::size_t>(i)] = Amount_Label(frame1_, Element_Name("Label6", i));
    auto* stay = new Heading_Grid(frame1_);
    stay->Columns({"職種区分", "基準日額", "移動日数", "",       "日当", "日数", "",        "交通費", "往復",
                   "",         "宿泊料",   "",         "宿泊料", "",     "日数", "",        "宿泊料", "",
                   "日数",     "",         "宿泊料",   "",       "日数", "",     "金　　額"});
    const char* tiers[] = {"[　30日未満　]", "[30日以上60日未満]", "[　60日以上　]"};
    // A caption spans the rate, the × and the days of its length of stay. The tiers start at
    // columns 12, 16 and 20; columns 15 and 19 between them hold the plus signs.
    for (int t = 0; t < 3; ++t) {
        QLabel* tier = Make_Label(frame1_, tiers[t]);
        tier->setObjectName(Element_Name("Label5", t));
        tier->setAlignment(Qt::AlignCenter);
        stay->Put_Above(12 + 4 * t, 3, tier);
    }
    for (int r = 0; r < 4; ++r) {
        Put_Common_Terms(*stay, r, &text4_[static_cast<std::size_t>(10 * r)]);
        stay->Operator(r + 1, 11, "＋");
        for (int t = 0; t < 3; ++t) {
            // A tier takes four columns and two boxes: for r = 1 and t = 2 the rate is Text4(18)
            // in column 20 and the days Text4(19) in column 22. The operator after the last tier
            // is the equals sign in column 23, beside the amount in column 24.
            stay->Put(r + 1, 12 + 4 * t, Text4(10 * r + 4 + 2 * t));
            stay->Operator(r + 1, 13 + 4 * t, "×");
            stay->Put(r + 1, 14 + 4 * t, Text4(10 * r + 5 + 2 * t));
            stay->Operator(r + 1, 15 + 4 * t, t < 2 ? "＋" : "＝");
        }
        stay->Put(r + 1, 24, Label6(r));
    }
    stay->Put(5, 22, Make_Label(frame1_, "合計金額"), 1, 2);
    stay->Put(5, 24, Label6(4));
    stay->Finish();
    calc->addLayout(stay);
    stay_page->addWidget(frame1_);
    page->addWidget(frame6_);

    for (QPushButton* button : {command1, ok}) platform::Stores_Figures(button);
    connect(command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(ok, &QPushButton::clicked, this, [this] { Command2_Click(0); });
    connect(cancel, &QPushButton::clicked, this, [this] { Command2_Click(1); });
    // Going from one mode to the other toggles both buttons; the one going off is ignored, so the
    // mode step runs once. Show() blocks the buttons' signals, which keeps the slot from setting
    // itself off again.
    for (int i = 0; i < 2; ++i)
        connect(option2_[static_cast<std::size_t>(i)], &QRadioButton::toggled, this, [this, i](bool on) {
            if (!on) return;
            Dositu_Ryohi_Boxes b = Boxes();
            Dositu_Ryohi_Mode_Click(g_, b, i == 0 ? Ryohi_Mode::Commute : Ryohi_Mode::Stay);
            Show(b);
        });
    // As with the mode, only the button going on acts. The region step is given the boxes alone,
    // so it changes the snapshot and not the shared block.
    for (int i = 0; i < 2; ++i)
        connect(option1_[static_cast<std::size_t>(i)], &QRadioButton::toggled, this, [this, i](bool on) {
            if (!on) return;
            Dositu_Ryohi_Boxes b = Boxes();
            Dositu_Ryohi_Region_Click(b, i == 0);
            Show(b);
        });
    Follow_The_Boxes();
    // Qt deletes the window once its close is accepted, so it has to be created with new, and its
    // pointer must not be used after the close.
    setAttribute(Qt::WA_DeleteOnClose);
    Show(Dositu_Ryohi_Created());
    // Must come before Form_Load(): the load may write into the travel record, and a copy taken
    // afterwards would make キャンセル restore the loaded state instead of the one found on opening.
    Keep_As_Opened();
    Form_Load();
}

// Each figure names the widgets it reads, the widgets it fills and the function between them. They
// form a chain: the distance figure fills Text10(0) and Text3(0), which are in turn sources of the
// last figure. A new input that the computation reads has to join the sources below, or a change
// in it will not renew the amounts.
void Data_dositu_ryohi::Follow_The_Boxes() {
    using platform::Figure_Kind;
    std::vector<QWidget*> fares;
    // The fare is the third box of a class in both tables: for r = 1 these are Text1(7) and
    // Text4(12). The one fare typed into Text2 is repeated into them.
    for (int r = 0; r < Ryohi_Classes; ++r) {
        fares.push_back(Text1(5 * r + 2));
        fares.push_back(Text4(10 * r + 2));
    }
    platform::Work_Out_From(this, platform::Repeated("交通費", text2_, fares));
    for (int r = 0; r < Ryohi_Classes; ++r)
        platform::Work_Out_From(
            this, {.name = "休日補正日数",
                   .kind = Figure_Kind::Offered,
                   .sources = {Text5(2 * r)},
                   .shown_in = {Text5(2 * r + 1)},
                   .work_out = [this, r] {
                       // The step gets a snapshot of the whole form, but only the holiday box of
                       // its own class is written back: for r = 3, Text5(6) is the source and
                       // Text5(7) the result.
                       Dositu_Ryohi_Boxes b = Boxes();
                       Dositu_Ryohi_Day_Enter(b, r);
                       Text5(2 * r + 1)->setText(Q(b.Text5[static_cast<std::size_t>(2 * r + 1)]));
                   }});
    // The distance goes into the gasoline line, and the litres follow it, the speed and the fuel use.
    platform::Work_Out_From(this, {.name = "ガソリン１日当り数量",
                                   .kind = Figure_Kind::Worked_Out,
                                   .sources = {text8_, text10_[1], text10_[2]},
                                   .shown_in = {text10_[0], text3_[0]},
                                   .work_out = [this] {
                                       // Only the two boxes named in shown_in are written back,
                                       // not the whole snapshot through Show(), so the speed and
                                       // the fuel use stay as typed.
                                       Dositu_Ryohi_Boxes b = Boxes();
                                       Dositu_Ryohi_Distance_Enter(b);
                                       text10_[0]->setText(Q(b.Text10[0]));
                                       text3_[0]->setText(Q(b.Text3[0]));
                                   }});
    // 計算's amounts, the light van's day price and the totals follow every figure and choice they are
    // worked out from, as 計算 works them out, and go to the conditions form as its total does.
    std::vector<QWidget*> sources{option2_[0], option2_[1], option1_[0], option1_[1], text2_, text8_};
    sources.insert(sources.end(), text5_.begin(), text5_.end());
    // Text9(0) and Text9(1), the days, are inputs. Text9(2) is the van's day price, a result, so
    // it is left out here and listed in shown.
    sources.insert(sources.end(), text9_.begin(), text9_.begin() + 2);
    sources.insert(sources.end(), text10_.begin(), text10_.end());
    sources.insert(sources.end(), text3_.begin(), text3_.end());
    std::vector<QWidget*> shown = fares;
    shown.insert(shown.end(), {text9_[2], label9_});
    shown.insert(shown.end(), label3_.begin(), label3_.end());
    shown.insert(shown.end(), label6_.begin(), label6_.end());
    // The days columns are results as well: for r = 2 these are Text1(14) and, for the three
    // tiers, Text4(25), Text4(27) and Text4(29).
    for (int r = 0; r < Ryohi_Classes; ++r) {
        shown.push_back(Text1(5 * r + 4));
        for (int t : {5, 7, 9}) shown.push_back(Text4(10 * r + t));
    }
    platform::Work_Out_From(this, {.name = "旅費交通費",
                                   .kind = Figure_Kind::Computed,
                                   .sources = sources,
                                   .shown_in = shown,
                                   .work_out = [this] {
                                       // Without its prices the form computes nothing; 計算 and ＯＫ say why.
                                       if (price_damage_.empty()) Compute();
                                   }});
}

// Copies the texts as they stand, without parsing or checking them, and from both sections, the
// disabled one included. Mode is None while neither mode button is checked, as on a new window
// before the first choice.
Dositu_Ryohi_Boxes Data_dositu_ryohi::Boxes() const {
    Dositu_Ryohi_Boxes b;
    b.Mode = option2_[0]->isChecked()   ? Ryohi_Mode::Commute
             : option2_[1]->isChecked() ? Ryohi_Mode::Stay
                                        : Ryohi_Mode::None;
    b.Kou = option1_[0]->isChecked();
    To_Boxes(text5_, b.Text5);
    b.Text2 = text2_->text().toStdString();
    To_Boxes(text1_, b.Text1);
    To_Boxes(text4_, b.Text4);
    for (std::size_t i = 0; i < 5; ++i) {
        b.Label3[i] = label3_[i]->text().toStdString();
        b.Label6[i] = label6_[i]->text().toStdString();
    }
    b.Text8 = text8_->text().toStdString();
    To_Boxes(text9_, b.Text9);
    b.Label9 = label9_->text().toStdString();
    To_Boxes(text10_, b.Text10);
    To_Boxes(text3_, b.Text3);
    return b;
}

// Writes the whole snapshot, so b should start from Boxes() or Dositu_Ryohi_Created(); a text left
// empty in b empties its box.
void Data_dositu_ryohi::Show(const Dositu_Ryohi_Boxes& b) {
    {
        // Without the blockers setChecked would emit toggled, whose slot runs a mode or region
        // step and calls Show() again. The inner scope lifts them before the texts are set.
        const QSignalBlocker b0(option1_[0]), b1(option1_[1]), b2(option2_[0]), b3(option2_[1]);
        option1_[b.Kou ? 0 : 1]->setChecked(true);
        // With Mode None the mode buttons stay as they are, and only Set_Sections() below acts on
        // it.
        if (b.Mode != Ryohi_Mode::None) option2_[b.Mode == Ryohi_Mode::Commute ? 0 : 1]->setChecked(true);
    }
    To_Widgets(b.Text5, text5_);
    text2_->setText(QString::fromStdString(b.Text2));
    To_Widgets(b.Text1, text1_);
    To_Widgets(b.Text4, text4_);
    for (std::size_t i = 0; i < 5; ++i) {
        label3_[i]->setText(QString::fromStdString(b.Label3[i]));
        label6_[i]->setText(QString::fromStdString(b.Label6[i]));
    }
    text8_->setText(QString::fromStdString(b.Text8));
    To_Widgets(b.Text9, text9_);
    label9_->setText(QString::fromStdString(b.Label9));
    To_Widgets(b.Text10, text10_);
    To_Widgets(b.Text3, text3_);
    Set_Sections(b.Mode);
}

// With None both sections are disabled. frame1_ lies inside frame6_, and Qt keeps a child that was
// disabled explicitly shut when its parent is enabled, so its own call is what locks the tables in
// stay mode.
void Data_dositu_ryohi::Set_Sections(Ryohi_Mode mode) {
    frame7_->setEnabled(mode == Ryohi_Mode::Commute);
    frame6_->setEnabled(mode == Ryohi_Mode::Stay);
    frame1_->setEnabled(false);  // the rate tables are filled by the form and take no typing
}

// Checks nothing itself: Command2_Click() settles the number boxes and tests price_damage_ before
// calling it.
void Data_dositu_ryohi::Save_Data() {
    Dositu_Ryohi_Save_Data(g_, Boxes());
}

// Closes nothing, despite the name: the core works on a snapshot with the record at hand, and the
// result is shown. The snapshot starts from the current texts, so a box the core does not set
// keeps its text.
void Data_dositu_ryohi::Exit_Data() {
    Dositu_Ryohi_Boxes b = Boxes();
    Dositu_Ryohi_Exit_Data(g_, b);
    Show(b);
}

// The prices come first, because price_damage_ decides whether the load may leave its changes in
// the record here, and later whether 計算 and ＯＫ go ahead.
void Data_dositu_ryohi::Form_Load() {
    price_damage_ = Dositu_Ryohi_Prepare(g_).told;
    if (!price_damage_.empty()) Tell_Price_Damage();
    // A copy, not a reference: Dositu_Ryohi_Load() may change the record, and with damaged prices
    // this is what it goes back to.
    const DOSI_RYOHI_Record stored = g_.DOSI_RYOHI;
    Dositu_Ryohi_Boxes b = Boxes();
    Dositu_Ryohi_Load(g_, b);
    if (!price_damage_.empty()) {
        // The load puts the light van's days, counted by the daily outputs of the material master, into the
        // record, which the calculation prices: from masters it refuses they are not stored, and the boxes
        // show the record as it stays.
        g_.DOSI_RYOHI = stored;
        // b was filled before the record was put back. In Project_State 2 it is filled again from
        // the restored record; in another state it stays as the load left it.
        if (g_.Project_State == 2) Dositu_Ryohi_Exit_Data(g_, b);
    }
    Show(b);
}

void Data_dositu_ryohi::Tell_Price_Damage() {
    dialogs_.Warning(
        this, QString::fromStdString(calc::Price_Damage_Message(price_damage_, calc::Travel_Price_Stop)),
        windowTitle());
}

// The worked figure calls the same Compute() but stays silent on price damage. The button also
// settles the boxes first and tells the user why no amount appears.
void Data_dositu_ryohi::Command1_Click() {
    // A text refused now stops 計算: nothing is handed on, and the form stays on the box.
    if (!platform::Settle_Number_Boxes(this)) return;
    if (!price_damage_.empty()) {
        Tell_Price_Damage();
        return;
    }
    Compute();
}

// The core puts its results into b, which is shown whole, and r.write says whether the total goes
// on to the conditions form. r.amount is a text; if it gives no number, 0 is handed on. Both
// callers test price_damage_ first.
void Data_dositu_ryohi::Compute() {
    Dositu_Ryohi_Boxes b = Boxes();
    const Ryohi_Result r = Dositu_Ryohi_Compute(g_, b);
    Show(b);
    if (r.write) travel_.Hand_On(common::Typed_Number(r.amount).value_or(0), 0);
}

// Index 0 is ＯＫ; another index only closes. The early returns leave the window open with kept_
// still false, so a later キャンセル still puts things back.
void Data_dositu_ryohi::Command2_Click(int index) {
    // Cancel leaves the conditions form as it was: the travel cost there may have been typed by the
    // estimator or kept from an earlier computation, and neither closing without saving nor a computation
    // made before it may take it away.
    if (index == 0) {
        // The day rates and days the boxes show would be stored and priced as the travel lines: the form
        // stays open, and キャンセル or its close box leave everything as it was. A text refused now stops
        // ＯＫ as well.
        if (!platform::Settle_Number_Boxes(this)) return;
        if (!price_damage_.empty()) {
            Tell_Price_Damage();
            return;
        }
        Save_Data();
        // Must be set before close(), which runs closeEvent() before it returns: with kept_ unset,
        // the old record would be written over the one just saved.
        kept_ = true;
    }
    close();
}

void Data_dositu_ryohi::closeEvent(QCloseEvent* e) {
    // キャンセル, the close box, or the project let go: only ＯＫ keeps what the load and 計算 wrote.
    if (!closed_ && !kept_) Put_Back_As_Opened();
    // Should a second close event arrive, closed_ keeps the old copies from being written over
    // what has changed in the shared block since.
    closed_ = true;
    QWidget::closeEvent(e);
}

// Whatever the load or the computation writes into the shared block needs a copy here and its
// counterpart in Put_Back_As_Opened(); otherwise キャンセル would leave it changed.
void Data_dositu_ryohi::Keep_As_Opened() {
    opened_record_ = g_.DOSI_RYOHI;
    opened_tables_ = soku::Travel_Tables_Kept::Of(g_);
    travel_.Keep(0);
}

// Overwrites the shared block without comparing, so it must not run after a save; closeEvent()
// sees to that with kept_.
void Data_dositu_ryohi::Put_Back_As_Opened() {
    g_.DOSI_RYOHI = opened_record_;
    opened_tables_.Put_Back(g_);
    travel_.Put_Back();
}

}  // namespace valkaro::dositu
