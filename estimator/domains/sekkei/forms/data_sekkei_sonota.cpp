/*
 * Offers three road-related extras, each a tick with a quantity, and keeps them in the global
 * record SEKI_SONO. Save_Data puts tick and number of line n into I1[n] and D1[n], and Exit_Data
 * reads the same slots back; the widgets count from 0, hence the n - 1 in both.
 */
#include "estimator/domains/sekkei/forms/data_sekkei_sonota.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "estimator/domains/sekkei/forms/sekkei_form_kit.h"

namespace valkaro::sekkei {

namespace {

constexpr std::string_view Path[] = {Koku, Seke, "ae5"};
constexpr app::Data_Form_Spec Spec = Design_Spec("Data_sekkei_sonota", "道路設計関係その他設計等", "ae5",
                                                 Path, app::Load_Order::Size_Exit_Mark);
// Each caption carries the unit of its box, and this form converts nothing: the first two
// quantities are in metres, the third in kilometres. Changing a unit here would change the meaning
// of numbers already stored.
constexpr std::string_view Captions[] = {"１）取付道路（ｍ）", "２）大型用排水路（ｍ）",
                                         "３）座標計算（ｋｍ）"};

}  // namespace

Data_sekkei_sonota::Data_sekkei_sonota(Global_Block& g, QWidget* parent)
    : app::Data_Form_Protocol(g, Spec, parent) {
    QWidget* b = Body();
    auto* grid = new QGridLayout(b);
    grid->addWidget(Make_Label(b, "１．道路設計関係その他設計等"), 0, 0, 1, 2);
    for (int i = 0; i < 3; ++i) {
        check1_[static_cast<std::size_t>(i)] = Make_Check(b, "Check1", i, Captions[i]);
        text1_[static_cast<std::size_t>(i)] = Make_Number(b, "Text1", i);
        grid->addWidget(check1_[static_cast<std::size_t>(i)], i + 1, 0);
        grid->addWidget(text1_[static_cast<std::size_t>(i)], i + 1, 1);
    }
    grid->setRowStretch(4, 1);
    grid->setColumnStretch(2, 1);
    Set_Entry_Order({text1_.begin(), text1_.end()});
}

void Data_sekkei_sonota::Save_Data() {
    auto& r = g_.SEKI_SONO;
    for (std::size_t n = 1; n <= 3; ++n) {
        r.I1[n] = Check_Value(check1_[n - 1]);
        r.D1[n] = Text_Number(text1_[n - 1]);
    }
}

void Data_sekkei_sonota::Exit_Data() {
    const auto& r = g_.SEKI_SONO;
    for (std::size_t n = 1; n <= 3; ++n) {
        Set_Check(check1_[n - 1], r.I1[n]);
        Show_Positive(text1_[n - 1], r.D1[n]);
    }
}

}  // namespace valkaro::sekkei
