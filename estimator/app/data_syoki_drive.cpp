/*
 * Builds a form of three folder paths, fills it from the drive settings under the data folder and
 * writes them back on OK. The constructor loads the boxes and at once copies them into the shared
 * block, so the block holds the stored paths as soon as the form exists. After that the boxes are
 * the working copy: browsing changes only a box, and the block follows only when a write has
 * succeeded.
 */
#include "estimator/app/data_syoki_drive.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/paths.h"
#include "estimator/app/core/db_settings.h"
#include "estimator/app/core/startup_files.h"
#include "estimator/app/dialogs.h"
#include "estimator/app/ok_cancel_buttons.h"
#include "platform/desktop/area_window.h"

namespace valkaro::app {

Data_syoki_drive::Data_syoki_drive(Global_Block& g, Dialogs& dialogs, QWidget* parent)
    : QWidget(parent), g_(g), dialogs_(dialogs) {
    setWindowTitle("ドライブ設定");
    auto* frame = new QGroupBox("ドライブ設定", this);
    auto* grid = new QGridLayout(frame);
    const char* labels[3] = {"１）データベースドライブ", "２）委託データドライブ",
                             "３）バックアップドライブ"};
    for (int i = 0; i < 3; ++i) {
        auto* label = new QLabel(labels[i], frame);
        text1_[i] = new QLineEdit(frame);
        text1_[i]->setObjectName(QString("Text1_%1").arg(i));
        command2_[i] = new QPushButton("参　照", frame);
        command2_[i]->setObjectName(QString("Command2_%1").arg(i));
        connect(command2_[i], &QPushButton::clicked, this, [this, i] { Command2_Click(i); });
        grid->addWidget(label, i, 0);
        grid->addWidget(text1_[i], i, 1);
        grid->addWidget(command2_[i], i, 2);
        // Rows 1 and 2 still need their boxes, because loading, copying and saving all loop over
        // the three of them.
        if (i > 0) {  // the data and backup rows are never shown
            label->hide();
            text1_[i]->hide();
            command2_[i]->hide();
        }
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    Add_Ok_Cancel_Buttons(
        this, layout, [this](int index) { Command1_Click(index); }, true);

    // The load step: the file into the boxes, the boxes into the block (a missing value empties it).
    const auto paths = Read_Drive_Paths(common::Data_Folder()).paths;
    for (int i = 0; i < 3; ++i) text1_[i]->setText(QString::fromStdString(paths[i]));
    Copy_Boxes_To_Block();
}

// Box i goes to entry i + 1, so box 0 fills Drive_Paths[1] and box 2 fills Drive_Paths[3]; entry 0
// is left alone.
void Data_syoki_drive::Copy_Boxes_To_Block() {
    for (int i = 0; i < 3; ++i) g_.Drive_Paths[i + 1] = text1_[i]->text().toStdString();
}

void Data_syoki_drive::Unload() {
    platform::Close_With_Frame(this);
}

void Data_syoki_drive::Command2_Click(int row) {
    const auto folder = dialogs_.Choose_Folder(this, "フォルダを選択してください。");
    // A browser closed without a choice leaves the box as it was.
    if (!folder) return;
    text1_[row]->setText(QString::fromStdString(Browse_Path_Text(folder->toStdString(), row)));
}

void Data_syoki_drive::Command1_Click(int index) {
    // The index is tested first, so cancel goes straight to closing without the question.
    if (index == 0 && dialogs_.Ok_Cancel(this, "データを上書きします。", "初期設定データ",
                                         Dialogs::Default_Answer::Accept)) {
        std::array<std::string, 3> paths;
        for (int i = 0; i < 3; ++i) paths[i] = text1_[i]->text().toStdString();
        const common::Write_Result w = Write_Drive_Settings(common::Data_Folder(), paths);
        // The block changes only after the file has been written; on a failure it keeps the paths
        // it had.
        if (w.ok)
            Copy_Boxes_To_Block();
        else
            dialogs_.Warning(this, QString::fromStdString(w.message), "初期設定データ");
        // The notice does not depend on `ok`, so it can also follow a warning.
        if (!w.notice.empty()) dialogs_.Message(this, QString::fromStdString(w.notice), "初期設定データ");
    }
    // The form closes in every case, so edits are dropped after a declined question or a failed
    // write.
    Unload();
}

}  // namespace valkaro::app
