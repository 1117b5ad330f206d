/*
 * Edits the initial settings held in g_.Initial_Settings and writes them to their file. The
 * constructor fills the lists and calls Exit_Data to show the current settings; OK calls
 * Save_Data, closes the window and, after a confirmation, writes the file with Syoki_Write.
 * Settings are kept either as a list position or as the number an entry shows, each kind with its
 * own pair of helpers. A list without a choice leaves its setting unchanged.
 */
#include "estimator/app/data_syoki.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "common/paths.h"
#include "estimator/app/core/startup_files.h"
#include "estimator/app/dialogs.h"
#include "estimator/app/ok_cancel_buttons.h"
#include "estimator/project/syoki.h"
#include "platform/desktop/area_window.h"

namespace valkaro::app {

namespace {

// The entries are bare numbers, because Choose_Number and Store_Number convert the text back with
// toInt.
void Fill_Years(QComboBox* c, const std::vector<int>& years) {
    for (int y : years) c->addItem(QString::number(y));
}

// The choice is cleared first, so a year that is not in the list shows as blank rather than as the
// previous choice. If a number occurs twice, the last one is chosen.
void Choose_Number(QComboBox* c, int value) {
    c->setCurrentIndex(-1);
    for (int i = 0; i < c->count(); ++i)
        if (c->itemText(i).toInt() == value) c->setCurrentIndex(i);
}

// A list without a choice keeps the setting as it was.
void Store_Position(const QComboBox* c, std::int16_t& member) {
    if (c->currentIndex() >= 0) member = static_cast<std::int16_t>(c->currentIndex());
}

// Stores the number shown, not its position: with the entries 2019 and 2020, choosing the second
// stores 2020 and not 1. Without a choice, or with a text that is no number, the setting stays.
void Store_Number(const QComboBox* c, std::int16_t& member) {
    bool ok = false;
    const int n = c->currentText().toInt(&ok);
    if (c->currentIndex() >= 0 && ok) member = static_cast<std::int16_t>(n);
}

// A position outside the list shows no choice: in a list of three, 2 chooses the last entry and 3
// gives -1. Store_Position then skips it, so OK keeps the odd value until an entry is chosen.
void Show_Position(QComboBox* c, int position) {
    c->setCurrentIndex(position >= 0 && position < c->count() ? position : -1);
}

}  // namespace

Data_syoki::Data_syoki(Global_Block& g, Dialogs& dialogs, QWidget* parent)
    : QWidget(parent), g_(g), dialogs_(dialogs) {
    setWindowTitle("初期設定");
    // Counts from 1 so that the index agrees with the object name; element 0 is not used here.
    for (int i = 1; i <= 11; ++i) {
        combo_[i] = new QComboBox(this);
        combo_[i]->setObjectName(QString("Combo%1").arg(i));
    }
    // In this and the other fixed lists the position is the stored value, so reordering the
    // entries would change the meaning of settings already saved. New entries belong at the end.
    combo_[1]->addItems({"歩掛数値タイプ", "実数値タイプ"});
    combo_[8]->addItems({"２桁", "３桁"});
    combo_[9]->addItems({"単価１", "単価２", "単価３"});
    combo_[6]->addItems({"単価１", "単価２", "単価３"});
    combo_[10]->addItems({"集計タイプ", "明細タイプ"});
    combo_[11]->addItems({"縦", "横"});
    combo_[7]->addItem("14");
    // Never put on the form, yet Exit_Data and Save_Data still pass its setting through: 0 chooses
    // the one entry and is stored back, and any other value chooses none and is left alone.
    combo_[7]->hide();
    const auto data = common::Data_Folder();
    const auto program = common::Program_Folder();
    // The price years come from the data folder, the edition years from the program folder. All
    // four lists must be filled before Exit_Data runs, since it can choose only entries that
    // exist.
    Fill_Years(combo_[3], Labour_Price_Years(data));
    Fill_Years(combo_[4], Material_Price_Years(data));
    Fill_Years(combo_[2], General_Edition_Years(program));
    Fill_Years(combo_[5], Agri_Edition_Years(program));
    const char* check_captions[] = {nullptr,
                                    "６）代価表適用欄に標準歩掛を表示",
                                    "１２）電子計算機使用料・労務費を代価表に合計しない",
                                    "１３）代価表集計タイプで数量を標準数値表示",
                                    "１４）明細タイプ代価表で人件費縦計を表示",
                                    "１６）代価表に入力条件を表示",
                                    "１７）代価表に補正計算式を表示"};
    for (int i = 1; i <= 6; ++i) {
        check_[i] = new QCheckBox(check_captions[i], this);
        check_[i]->setObjectName(QString("Check%1").arg(i));
    }
    auto* frame2 = new QGroupBox("１５）代価表に歩掛情報を表示", this);
    auto* f2 = new QHBoxLayout(frame2);
    const char* options[] = {"無し", "歩掛頁", "歩掛項目番号"};
    for (int i = 0; i < 3; ++i) {
        option1_[i] = new QRadioButton(options[i], frame2);
        option1_[i]->setObjectName(QString("Option1_%1").arg(i));
        f2->addWidget(option1_[i]);
    }
    auto* form = new QFormLayout;
    // The rows follow the numbered captions, not the list indexes. Loading and storing go by
    // index, so moving a row does not affect what is saved.
    form->addRow("１）代価表出力タイプ", combo_[1]);
    form->addRow("２）国交歩掛年度", combo_[2]);
    form->addRow("３）農林歩掛年度", combo_[5]);
    form->addRow("４）人件費単価年度", combo_[3]);
    form->addRow("５）材料費単価年度", combo_[4]);
    form->addRow(check_[1]);
    form->addRow("７）歩掛数量小数点桁数", combo_[8]);
    form->addRow("８）人件費使用単価番号", combo_[9]);
    form->addRow("９）材料使用単価番号", combo_[6]);
    form->addRow("１０）代価表集計タイプ", combo_[10]);
    form->addRow("１1）用紙タイプ", combo_[11]);
    form->addRow(check_[2]);
    auto* frame1 = new QGroupBox(this);
    auto* f1 = new QVBoxLayout(frame1);
    f1->addWidget(check_[3]);
    f1->addWidget(check_[4]);
    f1->addWidget(frame2);
    f1->addWidget(check_[5]);
    f1->addWidget(check_[6]);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(frame1);
    Add_Ok_Cancel_Buttons(this, layout, [this](int index) { Command1_Click(index); });
    Exit_Data();
}

// Also run by cancel, so each control is set whatever it showed before.
void Data_syoki::Exit_Data() {
    auto& s = g_.Initial_Settings;
    Show_Position(combo_[1], s.Output_Type_Setting());
    Choose_Number(combo_[2], s.Edition_Setting());
    Choose_Number(combo_[3], s.Labour_Year_Setting());
    Choose_Number(combo_[4], s.Material_Year_Setting());
    Choose_Number(combo_[5], s.Agri_Edition_Setting());
    Show_Position(combo_[7], s.Spare_List_Setting());
    Show_Position(combo_[8], s.Decimals_Setting());
    Show_Position(combo_[9], s.Labour_Column_Setting());
    Show_Position(combo_[10], s.Breakdown_Type_Setting());
    Show_Position(combo_[6], s.Material_Column_Setting());
    Show_Position(combo_[11], s.Paper_Setting());
    check_[1]->setChecked(s.Std_Remark_Setting() != 0);
    check_[2]->setChecked(s.Exclude_Computer_Cost_Setting() != 0);
    check_[3]->setChecked(s.Std_Qty_Setting() != 0);
    check_[4]->setChecked(s.Labour_Subtotal_Setting() != 0);
    check_[5]->setChecked(s.Condition_Text_Setting() != 0);
    check_[6]->setChecked(s.Correction_Formula_Setting() != 0);
    const int r = s.Ref_Remark_Setting();
    // 0 and 1 choose their own button and every other value the third, so one button is always on.
    // A stored 5 shows as the third and is saved as 2.
    option1_[r == 0 ? 0 : r == 1 ? 1 : 2]->setChecked(true);
}

// Changes the settings in memory only; the file is written later by Command1_Click.
void Data_syoki::Save_Data() {
    auto& s = g_.Initial_Settings;
    Store_Position(combo_[1], s.Output_Type_Setting());
    // The same list is stored a second time below in Material_Column_Setting, so a choice gives
    // both members the same value.
    Store_Position(combo_[6], s.Material_Column_Copy());
    Store_Position(combo_[7], s.Spare_List_Setting());
    Store_Position(combo_[8], s.Decimals_Setting());
    Store_Position(combo_[9], s.Labour_Column_Setting());
    Store_Position(combo_[10], s.Breakdown_Type_Setting());
    Store_Position(combo_[6], s.Material_Column_Setting());
    Store_Position(combo_[11], s.Paper_Setting());
    Store_Number(combo_[2], s.Edition_Setting());
    Store_Number(combo_[3], s.Labour_Year_Setting());
    Store_Number(combo_[4], s.Material_Year_Setting());
    Store_Number(combo_[5], s.Agri_Edition_Setting());
    s.Std_Remark_Setting() = check_[1]->checkState() == Qt::Unchecked ? 0 : 1;
    // Depends on the decimals stored above, so it must follow them: position 0, two digits, gives
    // 100, and position 1, three digits, gives 1000. Any other value leaves Round_Digits_Setting
    // as it was.
    if (s.Decimals_Setting() == 0) g_.Round_Digits_Setting = 100;
    if (s.Decimals_Setting() == 1) g_.Round_Digits_Setting = 1000;
    s.Exclude_Computer_Cost_Setting() = check_[2]->checkState() == Qt::Unchecked ? 0 : 1;
    s.Std_Qty_Setting() = check_[3]->checkState() == Qt::Unchecked ? 0 : 1;
    s.Labour_Subtotal_Setting() = check_[4]->checkState() == Qt::Unchecked ? 0 : 1;
    s.Ref_Remark_Setting() = option1_[0]->isChecked() ? 0 : option1_[1]->isChecked() ? 1 : 2;
    s.Condition_Text_Setting() = check_[5]->checkState() == Qt::Unchecked ? 0 : 1;
    s.Correction_Formula_Setting() = check_[6]->checkState() == Qt::Unchecked ? 0 : 1;
}

void Data_syoki::Command1_Click(int index) {
    if (index == 0) {
        // The settings take effect in memory before the question is asked; declining it only
        // leaves the file unwritten.
        Save_Data();
        // The window is closed before the question, and the dialogs that follow are given no
        // parent.
        platform::Close_With_Frame(this);
        if (!dialogs_.Ok_Cancel(nullptr, "データを上書きします。", "初期設定データ",
                                Dialogs::Default_Answer::Accept))
            return;
        const common::Write_Result w = Syoki_Write(g_, common::Data_Folder());
        if (!w.ok) dialogs_.Warning(nullptr, QString::fromStdString(w.message), "初期設定データ");
        // After a failed write the flag keeps its value. The notice below is shown on its own
        // condition, whether or not the write succeeded.
        if (w.ok) g_.Syoki_Unread_Values = false;  // written at the estimator's word
        if (!w.notice.empty()) dialogs_.Message(nullptr, QString::fromStdString(w.notice), "初期設定データ");
        return;
    }
    // Puts the stored settings back into the controls, so dropped edits do not reappear if the
    // same window is shown again.
    Exit_Data();
    platform::Close_With_Frame(this);
}

}  // namespace valkaro::app
