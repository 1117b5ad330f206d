/*
 * Takes the conditions of the water-supply estimate and copies them between the controls and the
 * SUIDO_JYOKEN record. The ten boxes of text1_ are told apart by index alone: 0 is the job name, 1
 * the travel amount, 2 to 5 the first group of added items and 6 to 9 the second. The
 * constructor's layout, eventFilter, Save_Data and Exit_Data all rely on that numbering. The job
 * name is stored through Store_Job_Name, the rest directly into the record.
 */
#include "estimator/app/job_name_box.h"
#include "estimator/domains/suido/forms/data_suido_jyoken.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include "estimator/domains/suido/forms/suido_form_kit.h"
#include "estimator/project/job_name.h"
#include "estimator/tables/catalogues.h"

namespace valkaro::suido {

namespace {

constexpr std::string_view Path[] = {"suidou", "ad1"};
constexpr app::Data_Form_Spec Spec = Water_Form_Spec("Data_suido_jyoken", "水道施設設計", Path, 15000);

// The two groups of added items: a name box and an amount box per row, kept in a String array of the
// record as name 1, amount 1, name 2, amount 2.
struct Added_Group {
    std::string_view caption;
    int first_box;
};
constexpr Added_Group Added_Groups[] = {{"直接人件費等", 2}, {"直接経費等", 6}};

bool Amount_Box(int i) {
    return i % 2 == 1 && i < 9;
}

}  // namespace

Data_suido_jyoken::Data_suido_jyoken(Global_Block& g, QWidget* parent)
    : app::Data_Form_Protocol(g, Spec, parent) {
    QWidget* b = Body();
    Button_Bar()->hide();
    for (int i = 0; i < 10; ++i) text1_[static_cast<std::size_t>(i)] = Make_Text(b, "Text1", i);
    // The travel amount and the added items' amounts (kept as typed).
    for (int i : {1, 3, 5, 7, 9}) app::Ime_Off(Text1(i));
    check1_ = Make_Check(b, "Check1", 0, "３）旅費交通宿泊費（円）");
    combo1_ = Make_Combo(b, "Combo1", -1, tables::Table_Set_List);

    auto* grid = new QGridLayout(b);
    int row = 0;
    grid->addWidget(Make_Label(b, "１．水道設計　条件入力　　（計上する項目をチェックし金額を入力する）"),
                    row++, 0, 1, 3);
    grid->addWidget(Make_Label(b, "１）件　名"), row, 0);
    grid->addWidget(Text1(0), row++, 1, 1, 2);
    grid->addWidget(Make_Label(b, "２）使用歩掛番号"), row, 0);
    grid->addWidget(combo1_, row++, 1);
    grid->addWidget(check1_, row, 0);
    grid->addWidget(Text1(1), row++, 1);
    for (const Added_Group& group : Added_Groups) {
        QGroupBox* frame = Make_Frame(b, "", group.caption);
        auto* fg = new QGridLayout(frame);
        fg->addWidget(Make_Label(frame, "４）追　　加　　名　　称"), 0, 0);
        fg->addWidget(Make_Label(frame, "金額（円）"), 0, 1);
        for (int k = 0; k < 2; ++k) {
            // Names stand on even indexes and each amount on the odd one after: the second row of
            // the group starting at 6 has boxes 6 + 2 = 8 and 9.
            QLineEdit* name = Text1(group.first_box + 2 * k);
            QLineEdit* amount = Text1(group.first_box + 2 * k + 1);
            name->setParent(frame);
            amount->setParent(frame);
            name->setMinimumWidth(320);
            fg->addWidget(name, 1 + k, 0);
            fg->addWidget(amount, 1 + k, 1);
        }
        grid->addWidget(frame, row++, 0, 1, 3);
    }
    Text1(0)->setMinimumWidth(480);
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(row, 1);

    // Index order is also reading order, so Enter goes from the job name and travel amount to each
    // added name and then its amount.
    Set_Entry_Order({text1_.begin(), text1_.end()});
    app::Share_Job_Name(Text1(0));
}

bool Data_suido_jyoken::eventFilter(QObject* watched, QEvent* e) {
    // An amount typed with a thousands comma keeps the focus, so that it is seen before it is read as the
    // digits before the comma.
    if (e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Returning true ends the key press here, so the base class's filter does not get it:
            // 12,000 in box 3 stays put and 12000 goes on.
            for (int i = 0; i < 10; ++i)
                if (watched == Text1(i) && Amount_Box(i) && Text1(i)->text().contains(',')) return true;
        }
    }
    return app::Data_Form_Protocol::eventFilter(watched, e);
}

void Data_suido_jyoken::Save_Data() {
    auto& r = g_.SUIDO_JYOKEN;
    r.D1[1] = Check_Value(check1_) != 0 ? 1 : 0;
    r.D1[2] = Text_Number(Text1(1));
    Store_Job_Name(g_, r.Job_Title, Text1(0)->text().toStdString());
    // The record's elements count from 1: at k = 3, S1 takes box 4 and S2 takes box 8. Amounts go
    // in as text, and an emptied box overwrites the old text with an empty one.
    for (int k = 1; k <= 4; ++k) {
        r.S1[static_cast<std::size_t>(k)] = Text1(k + 1)->text().toStdString();
        r.S2[static_cast<std::size_t>(k)] = Text1(k + 5)->text().toStdString();
    }
    r.D2[1] = List_Index(combo1_);
}

void Data_suido_jyoken::Exit_Data() {
    const auto& r = g_.SUIDO_JYOKEN;
    Set_Check(check1_, r.D1[1]);
    Show_Positive(Text1(1), r.D1[2]);
    Text1(0)->setText(QString::fromStdString(r.Job_Title));
    for (int k = 1; k <= 4; ++k) {
        const std::string& s = r.S1[static_cast<std::size_t>(k)];
        // An empty element leaves the box untouched, while the job name above is set even when
        // empty.
        if (!s.empty()) Text1(k + 1)->setText(QString::fromStdString(s));
    }
    Set_List_Index(combo1_, r.D2[1]);
    for (int k = 1; k <= 4; ++k) {
        const std::string& s = r.S2[static_cast<std::size_t>(k)];
        if (!s.empty()) Text1(k + 5)->setText(QString::fromStdString(s));
    }
}

}  // namespace valkaro::suido
