// Waterworks_Correction_Dialog: the seven correction dialogs of the waterworks form, one class driven by a
// member table (caption, task and option boxes, where they are stored, the design-kind rules, window size).
// A dialog shows one row of its channel kind; OK stores every box into that row, sets its corrected mark and
// captions the row's button "入力済"; cancel and the close box store nothing.
#pragma once

#include <QDialog>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "estimator/domains/norin_sekkei/waterworks_table.h"

class QCheckBox;
class QLabel;
class QPushButton;

namespace valkaro::norin_sekkei {

class Waterworks_Correction_Dialog : public QDialog {
    Q_OBJECT
  public:
    Waterworks_Correction_Dialog(Global_Block& g, Waterworks_Kind kind, QWidget* parent = nullptr);
    ~Waterworks_Correction_Dialog() override;

    // The open dialog of a kind, if any (one instance each).
    static Waterworks_Correction_Dialog* Open_Instance(Waterworks_Kind kind);

    // The load: the row named by the kind's row index, the boxes as the dialog is created, the design-kind
    // rules of that row, then the stored flags when the row was corrected before.
    void Form_Load();
    void Exit_Data();
    // Every box into the row, the corrected mark, "入力済" on the row's button.
    void Save_Data();
    // Command1(0) OK, Command1(1) cancel.
    void Command1_Click(int index);

    Waterworks_Kind Kind() const { return kind_; }
    std::optional<int> Row() const { return row_; }
    int Task_Count() const { return static_cast<int>(tasks_.size()); }
    int Option_Count() const { return static_cast<int>(options_.size()); }
    QCheckBox* Task_Box(int k) const { return tasks_[static_cast<std::size_t>(k)]; }
    QCheckBox* Option_Box(int k) const { return options_[static_cast<std::size_t>(k)]; }
    QPushButton* Command1(int index) const { return command1_[static_cast<std::size_t>(index)]; }

  private:
    void Created_State();
    void Apply_Design_Kind_Rules();

    Global_Block& g_;
    Waterworks_Kind kind_;
    std::optional<int> row_;
    std::uint32_t project_ = 0;  // Project_Clears at the load
    std::vector<QCheckBox*> tasks_;
    std::vector<QCheckBox*> options_;
    std::vector<QPushButton*> command1_;
};

}  // namespace valkaro::norin_sekkei
