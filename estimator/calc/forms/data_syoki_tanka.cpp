// The regional unit-price choice.
#include "estimator/calc/forms/data_syoki_tanka.h"

#include <QGridLayout>
#include <QMdiSubWindow>

#include "common/paths.h"
#include "estimator/calc/regional_prices.h"
#include "platform/desktop/area_window.h"

namespace valkaro::calc {

namespace {
// Lets the user pick a region and then one of its prefectures, and installs that prefecture's
// price files over the price masters in the program folder. Picking a region refills the second
// combo box, and OK reads both choices, asks before overwriting, runs the install and reports what
// it returned. The combo rows stand in the order of Regions(), so a row index is also an index
// into that table. Show_Data_syoki_tanka reuses a window that is already in the area instead of
// adding a second.
const QString Title = QStringLiteral("単価データ更新");
}

// The dialogs are held by reference, so they must outlive the window.
Data_syoki_tanka::Data_syoki_tanka(Price_Dialogs& dialogs, QWidget* parent)
    : QWidget(parent), dialogs_(dialogs) {
    setWindowTitle(QStringLiteral("県単価指定"));
    auto* layout = new QGridLayout(this);
    const char* labels[] = {"地域", "県名"};
    for (int i = 0; i < 2; ++i) {
        Label1[i] = new QLabel(QString::fromUtf8(labels[i]), this);
        Combo1[i] = new QComboBox(this);
        Combo1[i]->setObjectName(QStringLiteral("Combo1_%1").arg(i));
        layout->addWidget(Label1[i], i, 0);
        layout->addWidget(Combo1[i], i, 1);
    }
    Command1[0] = new QPushButton(QStringLiteral("Ｏ　　Ｋ"), this);
    Command1[1] = new QPushButton(QStringLiteral("キャンセル"), this);
    layout->addWidget(Command1[0], 2, 0);
    layout->addWidget(Command1[1], 2, 1);
    for (const Region& region : Regions())
        Combo1[0]->addItem(QString::fromUtf8(region.name.data(), region.name.size()));
    // Adding the first item to an empty combo box makes it current. Going back to -1 leaves
    // nothing chosen, which is how Ok_Click recognises a missing choice.
    Combo1[0]->setCurrentIndex(-1);
    // The activated signal comes only from a user's pick, also when the same region is picked
    // again, so the index resets made in code do not start Region_Click.
    connect(Combo1[0], &QComboBox::activated, this, [this] { Region_Click(); });
    connect(Command1[0], &QPushButton::clicked, this, [this] { Ok_Click(); });
    connect(Command1[1], &QPushButton::clicked, this, [this] { close(); });
}

void Data_syoki_tanka::Region_Click() {
    Combo1[1]->clear();
    const int region = Combo1[0]->currentIndex();
    if (region < 0 || region >= static_cast<int>(Regions().size())) return;
    for (std::string_view p : Regions()[region].prefectures)
        Combo1[1]->addItem(QString::fromUtf8(p.data(), p.size()));
    Combo1[1]->setCurrentIndex(-1);
}

void Data_syoki_tanka::Ok_Click() {
    const int region = Combo1[0]->currentIndex();
    const int prefecture = Combo1[1]->currentIndex();
    // With either choice missing, OK in this question goes back to the form and Cancel closes it;
    // nothing is installed in both cases.
    if (region < 0 || prefecture < 0) {
        if (!dialogs_.Ok_Cancel(this, QStringLiteral("指定が行われていません"), Title,
                                Price_Dialogs::Default_Answer::Accept))
            close();
        return;
    }
    const std::string region_name(Regions()[region].name);
    const std::string prefecture_name = Combo1[1]->currentText().toStdString();
    const auto folder = common::Program_Folder();
    const auto source = Prefecture_Source_Folder(folder, region_name, prefecture_name);
    const auto entries = Price_Entries(source);
    // The prefecture's files replace the price masters, which may hold prices the estimator entered: Return
    // keeps them.
    if (!dialogs_.Ok_Cancel(
            this, QStringLiteral("単価データを") + Combo1[1]->currentText() + QStringLiteral("に更新します"),
            Title, Price_Dialogs::Default_Answer::Decline)) {
        close();
        return;
    }
    const Install_Result r = Install_Prefecture_Prices(folder, source, entries, prefecture_name);
    // The reports from here on are independent, so one install can show several in turn: nothing
    // to copy, then failed marker files, then notices.
    if (r.copied.empty() && r.failed.empty()) {
        dialogs_.Warning(this,
                         QStringLiteral("コピーする単価データがありませんでした。\n") +
                             QString::fromStdString(source.string()),
                         Title);
    }
    if (!r.failed.empty() || !r.marker_failures.empty()) {
        QString text = QStringLiteral("次のファイルをコピーできませんでした。");
        for (const auto& f : r.failed) text += "\n" + QString::fromStdString(f);
        for (const auto& f : r.marker_failures) text += "\n" + QString::fromStdString(f);
        dialogs_.Warning(this, text, Title);
    }
    if (!r.notices.empty()) {
        QString text;
        for (const auto& n : r.notices) text += (text.isEmpty() ? "" : "\n") + QString::fromStdString(n);
        dialogs_.Message(this, text, Title);
    }
    // The window closes after failures too, once they have been told; another try starts from the
    // menu.
    close();
}

Data_syoki_tanka* Show_Data_syoki_tanka(QMdiArea& area, int left, Price_Dialogs& dialogs) {
    // The open window is found by its type. It keeps the dialogs it was built with, and `left` has
    // no effect on it.
    for (QMdiSubWindow* sub : area.subWindowList()) {
        if (auto* form = qobject_cast<Data_syoki_tanka*>(sub->widget())) {
            area.setActiveSubWindow(sub);
            return form;
        }
    }
    auto* form = new Data_syoki_tanka(dialogs);
    QMdiSubWindow* sub = platform::Add_To_Area(area, form);
    sub->move(left, 0);
    sub->show();
    return form;
}

}  // namespace valkaro::calc
