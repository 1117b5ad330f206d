// Data_suido_kaisaku: pipeline design by the open-cut method. Four groups of eight pipe sections (small
// diameter new detailed, new simplified and relaying designs, large diameter), each row with its diameter,
// in two groups the bedding depth, its length and a button that opens the row's correction dialog; the
// meeting count and technical-expense rate of the small- and of the large-diameter frame.
#pragma once

#include <QPointer>
#include <array>

#include "estimator/app/data_entry_form.h"
#include "estimator/domains/suido/forms/data_suido_kaisaku_hosei.h"
#include "estimator/domains/suido/suido_open_cut.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace valkaro::suido {

class Data_suido_kaisaku : public app::Data_Form_Protocol {
    Q_OBJECT
  public:
    explicit Data_suido_kaisaku(Global_Block& g, QWidget* parent = nullptr);
    ~Data_suido_kaisaku() override;
    void Save_Data() override;
    void Exit_Data() override;

    // The row controls of group g (0 to 3) and row r (0 to 7); the depth combo is null in groups without one.
    QComboBox* Diameter(int group, int r) const { return rows_[At(group, r)].diameter; }
    QComboBox* Depth(int group, int r) const { return rows_[At(group, r)].depth; }
    QLineEdit* Length(int group, int r) const { return rows_[At(group, r)].length; }
    QPushButton* Command3(int k) const { return rows_[static_cast<std::size_t>(k)].button; }
    QCheckBox* Check1(int i) const { return check1_[static_cast<std::size_t>(i)]; }
    QLineEdit* Text2(int i) const { return text2_[static_cast<std::size_t>(i)]; }
    QLineEdit* Text6(int i) const { return text6_[static_cast<std::size_t>(i)]; }

    // The click of Command3(k): the row into Hosei_Row_Index and its correction dialog shown over this
    // form. While the dialog is open no other row's button does anything.
    void Command3_Click(int k);
    // The open correction dialog, or null.
    Data_suido_kaisaku_hosei* Hosei_Dialog() const { return dialog_.data(); }

    // Marks the correction button of every row that the estimate would leave out as it stands: its group
    // ticked and a length typed, but no work step (its dialog never confirmed, or every step cleared). It
    // follows the ticks, the lengths and each confirmation as they change.
    void Mark_Rows();

  protected:
    void closeEvent(QCloseEvent* e) override;

  private:
    struct Row {
        QComboBox* diameter = nullptr;
        QComboBox* depth = nullptr;
        QLineEdit* length = nullptr;
        QPushButton* button = nullptr;
    };
    static std::size_t At(int group, int r) { return static_cast<std::size_t>(group * Open_Cut_Rows + r); }
    void Fill_Lists();

    std::array<Row, Open_Cut_Group_Count * Open_Cut_Rows> rows_{};
    std::array<QCheckBox*, 6> check1_{};
    std::array<QLineEdit*, 2> text2_{};
    std::array<QLineEdit*, 2> text6_{};
    QPointer<Data_suido_kaisaku_hosei> dialog_;
};

}  // namespace valkaro::suido
