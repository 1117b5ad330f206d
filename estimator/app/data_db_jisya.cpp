/*
 * Edits the company code of the initial settings through a text box, with the hidden Combo1 as the
 * list of entries to search. Exit_Data shows the entry that carries the stored code, and Save_Data
 * takes a code back out of the text. Enter in the box fills List1 with the matching entries, and a
 * double click there puts one into the box. OK changes the code in memory, closes the form and
 * then asks whether to write the settings file; cancel restores the text and closes.
 */
#include "estimator/app/data_db_jisya.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPoint>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/paths.h"
#include "estimator/app/core/db_settings.h"
#include "estimator/app/dialogs.h"
#include "estimator/app/twips.h"
#include "estimator/project/syoki.h"
#include "platform/desktop/area_window.h"

namespace valkaro::app {

namespace {
// Copies the entries in list order, because the look-up functions take plain strings and not the
// widget.
std::vector<std::string> Entries(const QComboBox* box) {
    std::vector<std::string> e;
    for (int i = 0; i < box->count(); ++i) e.push_back(box->itemText(i).toStdString());
    return e;
}
}  // namespace

Data_db_jisya::Data_db_jisya(Global_Block& g, Dialogs& dialogs, QWidget* parent)
    : QWidget(parent), g_(g), dialogs_(dialogs) {
    setWindowTitle("会社設定");
    setProperty(Own_Place_Property, QPoint(2500, 600));  // its designed place, not beside the tree
    auto* frame = new QGroupBox("会社設定", this);
    auto* row = new QHBoxLayout(frame);
    row->addWidget(new QLabel("会社名：", frame));
    Text1 = new QLineEdit(frame);
    Text1->setObjectName("Text1");
    // Key presses go to the line edit and not to the form, so the form has to watch the box to see
    // Enter and Escape.
    Text1->installEventFilter(this);
    row->addWidget(Text1);
    Combo1 = new QComboBox(this);
    Combo1->setObjectName("Combo1");
    Combo1->hide();
    List1 = new QListWidget(this);
    List1->setObjectName("List1");
    List1->hide();
    connect(List1, &QListWidget::itemDoubleClicked, this, [this] { List1_DblClick(); });
    auto* ok = new QPushButton("Ｏ　　Ｋ", this);
    auto* cancel = new QPushButton("キャンセル", this);
    connect(ok, &QPushButton::clicked, this, [this] { Command1_Click(0); });
    connect(cancel, &QPushButton::clicked, this, [this] { Command1_Click(1); });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addWidget(List1);
    layout->addLayout(buttons);
    Exit_Data();
}

void Data_db_jisya::Save_Data() {
    // A text whose leading number does not fit keeps the stored code.
    if (auto code = Entry_Code(Text1->text().toStdString()))
        g_.Initial_Settings.Company_Code_Setting() = *code;
}

// Serves both the first display and cancel. When no entry carries the stored code the box keeps
// the text it has.
void Data_db_jisya::Exit_Data() {
    const auto entries = Entries(Combo1);
    if (auto e = Last_Entry_With_Code(entries, g_.Initial_Settings.Company_Code_Setting()))
        Text1->setText(QString::fromStdString(*e));
}

void Data_db_jisya::Unload() {
    platform::Close_With_Frame(this);
}

void Data_db_jisya::Command1_Click(int index) {
    if (index == 0) {
        // The code must be in the settings before Syoki_Write runs, since that call writes from
        // g_.
        Save_Data();
        Unload();
        // The code stays in memory either way; only OK writes it to the settings file.
        if (dialogs_.Ok_Cancel(this, "データを上書きします。", "初期設定データ",
                               Dialogs::Default_Answer::Accept)) {
            const common::Write_Result w = Syoki_Write(g_, common::Data_Folder());
            // The form has been closed by now, so this message and the notice below are given no
            // parent.
            if (!w.ok) dialogs_.Warning(nullptr, QString::fromStdString(w.message), "初期設定データ");
            if (w.ok) g_.Syoki_Unread_Values = false;  // written at the estimator's word
            if (!w.notice.empty())
                dialogs_.Message(nullptr, QString::fromStdString(w.notice), "初期設定データ");
        }
        return;
    }
    Exit_Data();
    Unload();
}

void Data_db_jisya::List1_DblClick() {
    // Nothing is stored yet: the chosen text becomes a code only when OK runs Save_Data.
    if (QListWidgetItem* item = List1->currentItem()) Text1->setText(item->text());
    List1->hide();
}

// Enter searches and Escape puts the list away; returning true keeps both keys from the line edit.
// Other keys pass through and are typed as usual.
bool Data_db_jisya::eventFilter(QObject* watched, QEvent* e) {
    if (watched == Text1 && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        // Emptied on every key press, so matches for an earlier text do not stay beside a changed
        // one.
        List1->clear();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (!Text1->text().isEmpty()) {
                for (const std::string& m : Entries_Containing(Entries(Combo1), Text1->text().toStdString()))
                    List1->addItem(QString::fromStdString(m));
                List1->setVisible(List1->count() > 0);
            }
            return true;
        }
        if (key == Qt::Key_Escape) {
            List1->hide();
            return true;
        }
    }
    return QWidget::eventFilter(watched, e);
}

}  // namespace valkaro::app
