#include "estimator/domains/sekou/forms/data_sekou_jyoken.h"

#include <QLineEdit>

#include "platform/desktop/number_box.h"

namespace valkaro::sekou {

namespace {

constexpr std::string_view Path[] = {"genba", "ab1"};
constexpr app::Data_Form_Spec Spec{.form = "Data_sekou_jyoken",
                                   .caption = "現場技術業務　条件入力",
                                   .key = "ab1",
                                   .tree_path = Path,
                                   .next = "",
                                   .back = "",
                                   .buttons = {},
                                   .narrow_width = 16000,
                                   .save_before_unmark = true};

}  // namespace

Data_sekou_jyoken::Data_sekou_jyoken(Global_Block& g, QWidget* parent)
    : hosyou::Expense_Conditions_Form(g,
                                      {&Spec, &Global_Block::GENBA_JYOKEN,
                                       "１．現場技術業務　条件入力　（計上する項目をチェックし金額を入力する）",
                                       "（ 20％～40％　）", false},
                                      parent) {
    // The opening text of a new record. The estimate prices a rate of 0 (or none) at 20 %: a 0 typed is
    // refused rather than stored to be priced as another rate.
    Text1(1)->setText("20");
    platform::Refuse_Figures(Text1(1), [](double rate, const QString&) {
        return rate == 0 ? QStringLiteral(
                               "技術経費率に 0 は入力できません（0 のときは 20％ で計算されます）。"
                               "率を入力して下さい。")
                         : QString();
    });
}

}  // namespace valkaro::sekou
