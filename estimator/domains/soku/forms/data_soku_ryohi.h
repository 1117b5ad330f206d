// Data_soku_ryohi: the surveying travel-cost calculator ("旅費交通費"). At load it runs the surveying-only
// calculation for the field days, then computes the travel cost per crew class on 計算 and hands the total
// to the conditions form that opened it. The arithmetic and the record live in soku_ryohi_calc.h; this
// window only moves texts between its boxes and that core.
#pragma once

#include <QWidget>
#include <array>
#include <string>
#include <vector>

#include "estimator/app/dialogs.h"
#include "estimator/domains/soku/soku_ryohi_calc.h"
#include "estimator/project/global_block.h"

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

  private:
    Ryohi_Boxes Boxes() const;
    void Show(const Ryohi_Boxes& b);
    // The amount box and check box of the conditions form that Travel_Form_Switch names, or its record
    // when that form is not open.
    void Set_Target(const QString& amount, bool ticked);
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
};

}  // namespace valkaro::soku
