// Data_soku_ryohi: the surveying travel-cost calculator ("旅費交通費"). At load it runs the surveying-only
// calculation for the field days, then computes the travel cost per crew class on 計算, and again whenever a
// figure or choice it computes from changes, and hands the total to the conditions form that opened it. Only
// ＯＫ keeps anything: キャンセル and the close box leave the record and the conditions' travel as they stood
// when it opened. The arithmetic and the record live in soku_ryohi_calc.h; this window only moves texts
// between its boxes and that core.
#pragma once

#include <QString>
#include <QWidget>
#include <array>
#include <string>
#include <vector>

#include "estimator/app/dialogs.h"
#include "estimator/app/jyoken_ryohi.h"
#include "estimator/domains/soku/soku_ryohi_calc.h"
#include "estimator/project/global_block.h"

class QCloseEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace valkaro::soku {

class Data_soku_ryohi : public QWidget {
    Q_OBJECT
  public:
    explicit Data_soku_ryohi(Global_Block& g, app::Dialogs& dialogs = app::Standard_Dialogs(),
                             QWidget* parent = nullptr);

    void Save_Data();
    void Exit_Data();
    // The load step: the surveying-only run, the days and rates, the record when a project is open.
    void Form_Load();
    void Command1_Click();
    void Command2_Click(int index);

    QLineEdit* Text5(int i) const { return text5_[static_cast<std::size_t>(i)]; }
    QLineEdit* Text3(int i) const { return text3_[static_cast<std::size_t>(i)]; }
    QLineEdit* Text2() const { return text2_; }
    QLineEdit* Text1(int i) const { return text1_[static_cast<std::size_t>(i)]; }
    QLineEdit* Text6(int i) const { return text6_[static_cast<std::size_t>(i)]; }
    QLineEdit* Text4(int i) const { return text4_[static_cast<std::size_t>(i)]; }
    QLineEdit* Text7(int i) const { return text7_[static_cast<std::size_t>(i)]; }
    QRadioButton* Option1(int i) const { return option1_[static_cast<std::size_t>(i)]; }
    QLabel* Label3(int i) const { return label3_[static_cast<std::size_t>(i)]; }
    QLabel* Label6(int i) const { return label6_[static_cast<std::size_t>(i)]; }

  protected:
    // キャンセル and the close box alike: what the calculator changed is put back, unless ＯＫ kept it.
    void closeEvent(QCloseEvent* e) override;

  private:
    Ryohi_Boxes Boxes() const;
    void Show(const Ryohi_Boxes& b);
    // The figures the form works out from its boxes, each following what they hold
    // (platform/desktop/worked_figure.h): the fare into both rules, the holiday days offered, and 計算's
    // amounts and totals.
    void Follow_The_Boxes();
    // 計算's computation: the record as the boxes stand, the amounts shown, the total handed on.
    void Compute();
    // What the calculator may change (its record, the travel tables, the conditions' travel amount and
    // tick), as it stood when the calculator opened, and that put back.
    void Keep_As_Opened();
    void Put_Back_As_Opened();
    // Tells why nothing is computed or stored: the price files not there or that could not be read whole, or
    // the classes the labour master lacks.
    void Tell_Price_Damage();
    // Tells the labour tables the load's run could not read, as the calculation lists them: the days of
    // their items are not counted, so nothing is computed or stored from that run.
    void Tell_Missing_Tables();

    Global_Block& g_;
    app::Dialogs& dialogs_;
    // Of the load: while there is any, 計算 computes nothing and ＯＫ stores nothing.
    std::vector<std::string> price_damage_;
    // Of the load: while there is any, 計算 computes nothing and ＯＫ stores nothing.
    std::vector<std::string> missing_tables_;
    std::array<QLineEdit*, 8> text5_{};
    std::array<QLineEdit*, 9> text3_{};
    QLineEdit* text2_ = nullptr;
    std::array<QLineEdit*, 20> text1_{};
    std::array<QLineEdit*, 3> text6_{};
    std::array<QLineEdit*, 40> text4_{};
    std::array<QLineEdit*, 3> text7_{};
    std::array<QRadioButton*, 2> option1_{};
    std::array<QLabel*, 5> label3_{};
    std::array<QLabel*, 5> label6_{};

    // What the calculator may change, as it stood when it opened: its record and the travel tables; and the
    // conditions' travel, which 計算 hands to either conditions form.
    SOKU_RYOHI_Record opened_record_;
    Travel_Tables_Kept opened_tables_;
    app::Conditions_Travel_Kept travel_;
    bool kept_ = false;    // ＯＫ stored
    bool closed_ = false;  // put back once, whatever closes it
};

}  // namespace valkaro::soku
