/*
 * Lets the user pick a mounted volume and walk through its folders, and on OK stores the folder
 * reached in the shared block. The current folder lives in `dir1_path_`: changing the drive or
 * opening an entry sets it and then rebuilds the list from it.
 */
#include "estimator/app/file_drive.h"

#include <QComboBox>
#include <QDir>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QStorageInfo>
#include <QVBoxLayout>

#include "platform/desktop/area_window.h"

namespace valkaro::app {

File_drive::File_drive(Global_Block& g, QWidget* parent) : QWidget(parent), g_(g) {
    setWindowTitle("ドライブ選択");
    Drive1 = new QComboBox(this);
    Drive1->setObjectName("Drive1");
    // The drives of this machine are its mounted volumes.
    QStringList roots;
    // The same root can be reported more than once, so each is listed a single time; volumes that
    // are not ready are left out.
    for (const QStorageInfo& v : QStorageInfo::mountedVolumes())
        if (v.isValid() && v.isReady() && !roots.contains(v.rootPath())) roots << v.rootPath();
    roots.sort();
    Drive1->addItems(roots);
    Dir1 = new QListWidget(this);
    Dir1->setObjectName("Dir1");
    // The entry's text is passed as a copy, because opening the folder clears the list and deletes
    // the item.
    connect(Dir1, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { Dir1_Open(item->text()); });
    // Connected only after the drives are added: adding the first one changes the current index,
    // and the handler needs `Dir1`, which did not exist yet. The first fill is therefore the
    // explicit call at the end.
    connect(Drive1, &QComboBox::currentIndexChanged, this, [this] { Drive1_Change(); });
    auto* ok = new QPushButton("ＯＫ", this);
    auto* cancel = new QPushButton("キャンセル", this);
    connect(ok, &QPushButton::clicked, this, [this] { Command1_Click(0); });
    connect(cancel, &QPushButton::clicked, this, [this] { Command1_Click(1); });
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Drive1);
    layout->addWidget(Dir1);
    layout->addLayout(buttons);
    Drive1_Change();
}

void File_drive::Drive1_Change() {
    // With no drive listed, the system's root folder is used.
    dir1_path_ = Drive1->currentText().isEmpty() ? QDir::rootPath() : Drive1->currentText();
    Fill_Dir1();
}

void File_drive::Dir1_Open(const QString& entry) {
    QDir d(dir1_path_);
    if (entry == "..") {
        // At the root, or when a folder has vanished since it was listed, the move fails and both
        // path and list stay as they are.
        if (!d.cdUp()) return;
    } else if (!d.cd(entry)) {
        return;
    }
    dir1_path_ = d.absolutePath();
    Fill_Dir1();
}

void File_drive::Fill_Dir1() {
    Dir1->clear();
    QDir d(dir1_path_);
    if (!d.isRoot()) Dir1->addItem("..");
    Dir1->addItems(d.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name));
}

void File_drive::Command1_Click(int index) {
    // The folder last opened is stored; a row that is merely selected does not count.
    if (index == 0) g_.Drive_Prefix = dir1_path_.toStdString();
    platform::Close_With_Frame(this);
}

}  // namespace valkaro::app
