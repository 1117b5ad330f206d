#include "estimator/domains/soku/forms/data_soku_ryohi.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "estimator/app/core/generators.h"
#include "estimator/domains/soku/forms/data_soku_jyoken.h"
#include "estimator/domains/soku/forms/soku_form_kit.h"
#include "estimator/domains/soku/soku_calc_run.h"

namespace valkaro::soku {

namespace {

constexpr std::string_view Class_Names[] = {"測量主任技師", "測　量　技　師", "測 量 技 師 補",
                                            "測　量　助　手"};

template <std::size_t N>
void To_Boxes(const std::array<QLineEdit*, N>& from, std::array<std::string, N>& to) {
    for (std::size_t i = 0; i < N; ++i) to[i] = from[i]->text().toStdString();
}
template <std::size_t N>
void To_Widgets(const std::array<std::string, N>& from, const std::array<QLineEdit*, N>& to) {
    for (std::size_t i = 0; i < N; ++i) to[i]->setText(QString::fromStdString(from[i]));
}

}  // namespace

Data_soku_ryohi::Data_soku_ryohi(Global_Block& g, QWidget* parent) : QWidget(parent), g_(g) {
    setObjectName("Data_soku_ryohi");
    setWindowTitle(Q("旅費交通費"));
    auto* page = new QVBoxLayout(this);
    page->addWidget(Make_Label(this, "１．旅費交通費"));

    auto* frame4 = Make_Frame(this, "Frame4", "１）外業日数");
    auto* days = new QGridLayout(frame4);
    days->addWidget(Make_Label(frame4, "職種区分　　　　[外業日数　休日補正日数]    "), 0, 0, 1, 3);
    days->addWidget(Make_Label(frame4, " [観測日数　休日補正日数]　　［編成］"), 0, 3, 1, 3);
    for (int i = 0; i < 8; ++i) text5_[static_cast<std::size_t>(i)] = Make_Text(frame4, "Text5", i);
    for (int i = 0; i < 9; ++i) text3_[static_cast<std::size_t>(i)] = Make_Text(frame4, "Text3", i);
    for (int j = 0; j < 4; ++j) {
        days->addWidget(Make_Label(frame4, Class_Names[j]), j + 1, 0);
        days->addWidget(Text5(2 * j), j + 1, 1);
        days->addWidget(Text5(2 * j + 1), j + 1, 2);
        if (j >= 1) {
            days->addWidget(Text3(2 * j - 2), j + 1, 3);
            days->addWidget(Text3(2 * j - 1), j + 1, 4);
            days->addWidget(Text3(j + 5), j + 1, 5);
        }
    }
    page->addWidget(frame4);

    auto* frame3 = Make_Frame(this, "Frame3", "２）普通旅費計算地方");
    auto* region = new QHBoxLayout(frame3);
    option1_[0] = new QRadioButton(Q("甲地方"), frame3);
    option1_[1] = new QRadioButton(Q("乙地方"), frame3);
    option1_[0]->setObjectName("Option1(0)");
    option1_[1]->setObjectName("Option1(1)");
    option1_[1]->setChecked(true);
    region->addWidget(option1_[0]);
    region->addWidget(option1_[1]);
    page->addWidget(frame3);

    auto* frame2 = Make_Frame(this, "Frame2", "３）交通費");
    auto* fare = new QHBoxLayout(frame2);
    fare->addWidget(Make_Label(frame2, "１）交通費片道(円）を入力"));
    text2_ = Make_Text(frame2, "Text2", -1);
    fare->addWidget(text2_);
    page->addWidget(frame2);

    auto* frame1 = Make_Frame(this, "Frame1", "４）旅費交通費計算");
    auto* calc = new QGridLayout(frame1);
    int row = 0;
    calc->addWidget(Make_Label(frame1, "１）普通旅費  （５日まで）"), row++, 0, 1, 8);
    calc->addWidget(Make_Label(frame1,
                               "職種区分　　　　基準日額　移動日数　日当　　日数　　交通費　往復　宿泊料　　"
                               "　日数    　　  編成               金　　額"),
                    row++, 0, 1, 8);
    for (int i = 0; i < 20; ++i) text1_[static_cast<std::size_t>(i)] = Make_Text(frame1, "Text1", i);
    for (int i = 0; i < 3; ++i) text6_[static_cast<std::size_t>(i)] = Make_Text(frame1, "Text6", i);
    for (int i = 0; i < 5; ++i) label3_[static_cast<std::size_t>(i)] = Make_Label(frame1, "");
    for (int j = 0; j < 4; ++j, ++row) {
        calc->addWidget(Make_Label(frame1, Class_Names[j]), row, 0);
        for (int k = 0; k < 5; ++k) calc->addWidget(Text1(5 * j + k), row, k + 1);
        if (j >= 1) calc->addWidget(Text6(j - 1), row, 6);
        calc->addWidget(Label3(j), row, 7);
    }
    calc->addWidget(Make_Label(frame1, "合計金額"), row, 6);
    calc->addWidget(Label3(4), row++, 7);
    calc->addWidget(Make_Label(frame1, "２）滞在日額旅費　（６日以上）"), row++, 0, 1, 8);
    calc->addWidget(Make_Label(frame1, "[　30日未満　]  　[30日以上60日未満]　 [　60日以上　]"), row++, 0, 1,
                    8);
    for (int i = 0; i < 40; ++i) text4_[static_cast<std::size_t>(i)] = Make_Text(frame1, "Text4", i);
    for (int i = 0; i < 3; ++i) text7_[static_cast<std::size_t>(i)] = Make_Text(frame1, "Text7", i);
    for (int i = 0; i < 5; ++i) label6_[static_cast<std::size_t>(i)] = Make_Label(frame1, "");
    auto* stay = new QGridLayout;
    stay->addWidget(Make_Label(frame1,
                               "職種区分　　　基準日額　移動日数　日当　　日数　　交通費　往復　宿泊料　　宿"
                               "泊料　　　日数　 　宿泊料　 日数　  宿泊料 　　日数      編成     金　　額"),
                    0, 0, 1, 13);
    for (int j = 0; j < 4; ++j) {
        stay->addWidget(Make_Label(frame1, Class_Names[j]), j + 1, 0);
        for (int k = 0; k < 10; ++k) stay->addWidget(Text4(10 * j + k), j + 1, k + 1);
        if (j >= 1) stay->addWidget(Text7(j - 1), j + 1, 11);
        stay->addWidget(Label6(j), j + 1, 12);
    }
    stay->addWidget(Make_Label(frame1, "合計金額"), 5, 11);
    stay->addWidget(Label6(4), 5, 12);
    calc->addLayout(stay, row++, 0, 1, 8);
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
    connect(text2_, &QLineEdit::returnPressed, this, [this] {
        for (int j = 0; j < Ryohi_Classes; ++j) {
            Text1(5 * j + 2)->setText(text2_->text());
            Text4(10 * j + 2)->setText(text2_->text());
        }
    });
    auto day_enter = [this](QLineEdit* days, QLineEdit* holidays) {
        connect(days, &QLineEdit::returnPressed, this, [days, holidays] {
            std::string d = days->text().toStdString();
            std::string h;
            Ryohi_Day_Enter(d, h);
            holidays->setText(QString::fromStdString(h));
        });
    };
    for (int i : {0, 2, 4, 6}) day_enter(Text5(i), Text5(i + 1));
    for (int i : {0, 2, 4}) day_enter(Text3(i), Text3(i + 1));
    setAttribute(Qt::WA_DeleteOnClose);
    Form_Load();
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
    Soku_Calc_Run(g_, app::Valkaro_Generators());
    Ryohi_Boxes b = Boxes();
    Ryohi_Load(g_, b);
    Show(b);
    if (g_.Project_State == 2) Exit_Data();
}

void Data_soku_ryohi::Command1_Click() {
    Save_Data();
    Ryohi_Boxes b = Boxes();
    const double total = Ryohi_Compute(g_, b);
    Show(b);
    if (total > 0) Set_Target(QString::fromStdString(Ryohi_Number(total)), true);
}

void Data_soku_ryohi::Command2_Click(int index) {
    if (index == 0) {
        Save_Data();
    } else {
        Set_Target(QString(), false);
    }
    close();
}

void Data_soku_ryohi::Set_Target(const QString& amount, bool ticked) {
    if (g_.Travel_Form_Switch == 1) {
        for (QWidget* w : QApplication::allWidgets()) {
            if (auto* form = qobject_cast<Data_soku_jyoken*>(w)) {
                form->Text1(2)->setText(amount);
                form->Check1(2)->setChecked(ticked);
                return;
            }
        }
    }
    // The conditions form is not open (or the agricultural one, not built yet, is the target): both write
    // the same record, which the form shows when it next opens.
    g_.JYOKEN.D1[2] = amount.isEmpty() ? 0 : amount.toDouble();
    g_.JYOKEN.D1[1] = ticked ? 1 : 0;
}

}  // namespace valkaro::soku
