/*
 * Lets the estimator pick a source and a target labour-table set and hands the pair to
 * Copy_Table_Set. The constructor builds two independent radio groups and the edition list, then
 * preselects the standard tables, the edition held in the initial settings and the first own set.
 * Command1_Click turns the buttons into moto_no, nendo and saki_no before it looks at which button
 * was pressed, so the fields change on cancel too.
 */
#include "estimator/app/data_buka_mente.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "common/paths.h"
#include "estimator/app/core/startup_files.h"
#include "estimator/app/core/table_set_copy.h"
#include "estimator/app/dialogs.h"
#include "estimator/app/ok_cancel_buttons.h"
#include "platform/desktop/area_window.h"

namespace valkaro::app {

Data_buka_mente::Data_buka_mente(Global_Block& g, Dialogs& dialogs, QWidget* parent)
    : QWidget(parent), g_(g), dialogs_(dialogs) {
    setWindowTitle("歩掛データメンテナンス");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel("歩掛データコピー", this));
    auto* frame1 = new QGroupBox("コピー元", this);
    auto* f1 = new QVBoxLayout(frame1);
    auto* g1 = new QButtonGroup(frame1);
    const char* sources[] = {"基本歩掛", "歩掛番号１", "歩掛番号２", "歩掛番号３"};
    combo1_ = new QComboBox(frame1);
    combo1_->setObjectName("Combo1");
    for (int i = 0; i < 4; ++i) {
        option1_[i] = new QRadioButton(sources[i], frame1);
        option1_[i]->setObjectName(QString("Option1_%1").arg(i));
        g1->addButton(option1_[i]);
        if (i == 0) {
            auto* row = new QHBoxLayout;
            row->addWidget(option1_[0]);
            row->addWidget(combo1_);
            f1->addLayout(row);
        } else {
            f1->addWidget(option1_[i]);
        }
    }
    auto* frame2 = new QGroupBox("コピー先", this);
    auto* f2 = new QVBoxLayout(frame2);
    auto* g2 = new QButtonGroup(frame2);
    for (int i = 0; i < 3; ++i) {
        // The captions are shared with the source group, shifted by one: target button 0 shows
        // sources[1], so the standard tables cannot be a target.
        option2_[i] = new QRadioButton(sources[i + 1], frame2);
        option2_[i]->setObjectName(QString("Option2_%1").arg(i));
        g2->addButton(option2_[i]);
        f2->addWidget(option2_[i]);
    }
    auto* frames = new QHBoxLayout;
    frames->addWidget(frame1);
    frames->addWidget(frame2);
    layout->addLayout(frames);
    Add_Ok_Cancel_Buttons(this, layout, [this](int index) { Command1_Click(index); });

    for (int y : General_Edition_Years(common::Program_Folder())) combo1_->addItem(QString::number(y));
    // Adding the first year to an empty list selects it, so the choice is cleared here. An edition
    // missing from the list then leaves index -1, which Command1_Click refuses for a standard
    // source.
    combo1_->setCurrentIndex(-1);
    for (int i = 0; i < combo1_->count(); ++i)
        if (combo1_->itemText(i).toInt() == g_.Initial_Settings.Edition_Setting())
            combo1_->setCurrentIndex(i);
    option1_[0]->setChecked(true);
    option2_[0]->setChecked(true);
}

void Data_buka_mente::Command1_Click(int index) {
    if (option1_[0]->isChecked()) {
        moto_no = 0;
        nendo = combo1_->currentText().toInt();
    } else {
        // nendo is left as it was when the source is an own set.
        moto_no = option1_[1]->isChecked() ? 1 : option1_[2]->isChecked() ? 2 : 3;
    }
    saki_no = option2_[0]->isChecked() ? 1 : option2_[1]->isChecked() ? 2 : 3;
    if (index == 0) {
        if (moto_no == 0 && combo1_->currentIndex() < 0) {
            dialogs_.Message(this, "コピー元の年度を選択してください。", windowTitle());
            // The window stays open so that an edition can be chosen and OK pressed again.
            return;
        }
        const Set_Copy_Result r = Copy_Table_Set(common::Program_Folder(), moto_no, nendo, saki_no);
        // A failure and a notice are reported independently, and the window closes after either.
        if (!r.ok) dialogs_.Warning(this, QString::fromStdString(r.message), windowTitle());
        if (!r.notice.empty()) dialogs_.Message(this, QString::fromStdString(r.notice), windowTitle());
    }
    platform::Close_With_Frame(this);
}

}  // namespace valkaro::app
