#include "estimator/domains/soku/forms/jyoken_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include "common/numbers.h"
#include "estimator/project/job_name.h"

namespace valkaro::soku {

Jyoken_Form::Jyoken_Form(Global_Block& g, const app::Data_Form_Spec& spec, QWidget* parent)
    : app::Data_Form_Protocol(g, spec, parent) {}

void Jyoken_Form::Save_Data() {
    auto& r = g_.JYOKEN;
    r.D1[1] = Check_Value(Check1(2));
    r.D1[3] = Check_Value(Check1(0));
    r.D1[4] = Check_Value(Check1(1));
    r.D1[2] = Text_Number(Text1(2));
    r.D1[5] = Text_Number(Text1(1));
    Store_Job_Name(g_, r.Job_Title, Text1(0)->text().toStdString());
    // The extra items are kept as they stand, so an emptied item is no longer charged.
    for (const Extra_Item& e : Extra_Items) {
        r.S1[static_cast<std::size_t>(e.name_string)] = Text1(e.name_box)->text().toStdString();
        r.S1[static_cast<std::size_t>(e.amount_string)] = Text1(e.amount_box)->text().toStdString();
    }
    // A damaged position kept by the list is written back as it was read, whatever its size.
    const double set = List_Index(combo1_);
    r.Store_Table_Set_Choice(set);
    g_.SEKI_JYOKEN_1.D2[5] = set;  // the design estimate uses the same table set
    r.D2[1] = Check_Value(Check1(3));
    for (int i = 2; i <= 5; ++i) r.D2[static_cast<std::size_t>(i)] = Text_Number(Text1(i + 9));
}

void Jyoken_Form::Exit_Data() {
    const auto& r = g_.JYOKEN;
    Set_Check(Check1(2), r.D1[1]);
    Set_Check(Check1(0), r.D1[3]);
    Set_Check(Check1(1), r.D1[4]);
    Show_Positive(Text1(2), r.D1[2]);
    Show_Positive(Text1(1), r.D1[5]);
    Text1(0)->setText(QString::fromStdString(r.Job_Title));
    for (const Extra_Item& e : Extra_Items) {
        const std::string& name = r.S1[static_cast<std::size_t>(e.name_string)];
        const std::string& amount = r.S1[static_cast<std::size_t>(e.amount_string)];
        if (!name.empty()) Text1(e.name_box)->setText(QString::fromStdString(name));
        if (!amount.empty()) Text1(e.amount_box)->setText(QString::fromStdString(amount));
    }
    // An empty choice is "基本"; a choice the list does not hold shows none.
    Set_List_Index(combo1_, common::Val(r.Table_Set_Choice()));
    Check1(3)->setChecked(r.D2[1] == 1);
    for (int i = 2; i <= 5; ++i) Show_Positive(Text1(i + 9), r.D2[static_cast<std::size_t>(i)]);
}

}  // namespace valkaro::soku
