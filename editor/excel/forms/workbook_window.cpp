// The controls, dialog and updates the two workbook windows share.
#include "editor/excel/forms/workbook_window.h"

#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>

namespace editor_excel {

namespace {

// Twips of the form's layout to pixels (15 twips a pixel).
constexpr int Px(int twips) {
    return twips / 15;
}

}  // namespace

Workbook_Controls Workbook_Controls_Build(QWidget* window) {
    window->setAutoFillBackground(true);
    QPalette white = window->palette();
    white.setColor(QPalette::Window, Qt::white);
    window->setPalette(white);
    window->setFixedSize(Px(5940), Px(1200));

    Workbook_Controls c;
    c.LblName = new QLabel(QStringLiteral("LblName"), window);
    c.LblName->setGeometry(Px(120), Px(240), Px(5655), Px(255));
    QPalette label = c.LblName->palette();
    label.setColor(QPalette::WindowText, QColor(0x00, 0x00, 0x80));  // &H00800000& (BGR): dark blue
    label.setColor(QPalette::Window, window->palette().color(QPalette::Base));
    c.LblName->setPalette(label);
    c.LblName->setAutoFillBackground(true);

    c.CommandEP = new QPushButton(QStringLiteral("表示／印刷"), window);
    c.CommandEP->setGeometry(Px(120), Px(720), Px(1500), Px(350));
    c.CommandEN = new QPushButton(QStringLiteral("保存"), window);
    c.CommandEN->setGeometry(Px(1800), Px(720), Px(1500), Px(350));
    c.CommandEE = new QPushButton(QStringLiteral("終了"), window);
    c.CommandEE->setGeometry(Px(4320), Px(720), Px(1500), Px(350));
    // The bar lies over the buttons.
    c.ProgressBar1 = new QProgressBar(window);
    c.ProgressBar1->setGeometry(Px(120), Px(720), Px(5655), Px(375));
    c.ProgressBar1->setRange(0, 100);
    c.ProgressBar1->setTextVisible(false);
    c.ProgressBar1->raise();
    return c;
}

std::string Workbook_Name_Ask(QWidget* owner) {
    return QFileDialog::getSaveFileName(owner, QString(), QString(),
                                        QStringLiteral("Excel ブック (*.xlsx);;すべてのファイル (*)"))
        .toStdString();
}

void Workbook_Buttons_Visible(const Workbook_Controls& controls, bool visible) {
    controls.CommandEP->setVisible(visible);
    controls.CommandEN->setVisible(visible);
    controls.CommandEE->setVisible(visible);
}

void Workbook_Progress_Bar(const Workbook_Controls& controls, bool visible, double value) {
    controls.ProgressBar1->setVisible(visible);
    controls.ProgressBar1->setValue(static_cast<int>(value));
}

void Workbook_Label_Text(const Workbook_Controls& controls, const std::string& text) {
    controls.LblName->setText(QString::fromStdString(text));
    controls.LblName->repaint();
}

void Workbook_Busy(bool& busy, bool want) {
    if (want == busy) return;
    busy = want;
    if (want)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

bool Workbook_Question(QWidget* owner, const std::string& title, const std::string& text) {
    return QMessageBox::question(owner, QString::fromStdString(title), QString::fromStdString(text),
                                 QMessageBox::Ok | QMessageBox::Cancel,
                                 QMessageBox::Cancel) == QMessageBox::Ok;
}

}  // namespace editor_excel
