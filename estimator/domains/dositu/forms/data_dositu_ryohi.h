// Data_dositu_ryohi: the soil travel-cost calculator ("地質業務　旅費交通費"), opened by the soil conditions
// form. At load it reads the prices again and works out the field days, then computes in commute mode (the
// light van) or stay mode on "計　　算", and again whenever a figure or choice it computes from changes,
// and hands the total to the conditions form. Only ＯＫ keeps anything: キャンセル and the close box leave
// the record and the conditions' travel as they stood when it opened. The arithmetic and the record live in
// dositu_ryohi_calc.h; this window only moves texts between its boxes and that core.
#pragma once

#include <QString>
#include <QWidget>
#include <array>
#include <string>
#include <vector>

#include "estimator/app/dialogs.h"
#include "estimator/app/jyoken_ryohi.h"
#include "estimator/domains/dositu/dositu_ryohi_calc.h"
#include "estimator/domains/soku/soku_ryohi_calc.h"
#include "estimator/project/global_block.h"

class QCloseEvent;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace valkaro::dositu {

class Data_dositu_ryohi : public QWidget {
    Q_OBJECT
  public:
    explicit Data_dositu_ryohi(Global_Block& g, app::Dialogs& dialogs = app::Standard_Dialogs(),
                               QWidget* parent = nullptr);

    void Save_Data();
    void Exit_Data();
    // The load step: prices, field days, the boxes, both sections disabled, the record when a project is
    // open.
    void Form_Load();
    void Command1_Click();
    void Command2_Click(int index);

    QLineEdit* Text5(int i) const { return text5_[static_cast<std::size_t>(i)]; }
    QLineEdit* Text1(int i) const { return text1_[static_cast<std::size_t>(i)]; }
    QLineEdit* Text4(int i) const { return text4_[static_cast<std::size_t>(i)]; }
    QLineEdit* Text2() const { return text2_; }
    QLineEdit* Text8() const { return text8_; }
    QLineEdit* Text9(int i) const { return text9_[static_cast<std::size_t>(i)]; }
    QLineEdit* Text10(int i) const { return text10_[static_cast<std::size_t>(i)]; }
    QLineEdit* Text3(int i) const { return text3_[static_cast<std::size_t>(i)]; }
    QRadioButton* Option1(int i) const { return option1_[static_cast<std::size_t>(i)]; }
    QRadioButton* Option2(int i) const { return option2_[static_cast<std::size_t>(i)]; }
    QLabel* Label3(int i) const { return label3_[static_cast<std::size_t>(i)]; }
    QLabel* Label6(int i) const { return label6_[static_cast<std::size_t>(i)]; }
    QLabel* Label9() const { return label9_; }
    QGroupBox* Frame6() const { return frame6_; }
    QGroupBox* Frame7() const { return frame7_; }

  protected:
    // キャンセル and the close box alike: what the calculator changed is put back, unless ＯＫ kept it.
    void closeEvent(QCloseEvent* e) override;

  private:
    Dositu_Ryohi_Boxes Boxes() const;
    void Show(const Dositu_Ryohi_Boxes& b);
    void Set_Sections(Ryohi_Mode mode);
    // The figures the form works out from its boxes, each following what they hold
    // (platform/desktop/worked_figure.h): the fare into both tables, the holiday days offered, the distance
    // and the gasoline litres, and 計算's amounts and totals.
    void Follow_The_Boxes();
    // 計算's computation in the mode chosen, shown, and its total handed to the conditions form.
    void Compute();
    // Cancel stores nothing: what the calculator may change (its record, the travel lines, the conditions'
    // travel amount and tick) is put back as it stood when the calculator opened.
    void Keep_As_Opened();
    void Put_Back_As_Opened();

    // Tells why nothing is computed or stored: the price files not there or that could not be read whole, or
    // the classes the labour master lacks.
    void Tell_Price_Damage();

    Global_Block& g_;
    app::Dialogs& dialogs_;
    // Of the load: while there is any, 計算 computes nothing and ＯＫ stores nothing.
    std::vector<std::string> price_damage_;
    std::array<QLineEdit*, 8> text5_{};
    std::array<QLineEdit*, 20> text1_{};
    std::array<QLineEdit*, 40> text4_{};
    QLineEdit* text2_ = nullptr;
    QLineEdit* text8_ = nullptr;
    std::array<QLineEdit*, 3> text9_{};
    std::array<QLineEdit*, 3> text10_{};
    std::array<QLineEdit*, 6> text3_{};
    std::array<QRadioButton*, 2> option1_{};
    std::array<QRadioButton*, 2> option2_{};
    std::array<QLabel*, 5> label3_{};
    std::array<QLabel*, 5> label6_{};
    QLabel* label9_ = nullptr;
    QGroupBox* frame6_ = nullptr;
    QGroupBox* frame7_ = nullptr;
    QGroupBox* frame1_ = nullptr;

    // What the calculator may change, as it stood when it opened: its record and the travel tables; and the
    // conditions' travel, which 計算 hands to the soil conditions form.
    DOSI_RYOHI_Record opened_record_;
    soku::Travel_Tables_Kept opened_tables_;
    app::Conditions_Travel_Kept travel_;
    bool kept_ = false;    // ＯＫ stored
    bool closed_ = false;  // put back once, whatever closes it
};

}  // namespace valkaro::dositu
