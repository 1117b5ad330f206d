/*
 * Lays out an entry form with one box for a new municipality name and ten editable lists for the
 * former names. The lists start empty, and nothing here reads what is typed.
 */
#include "estimator/app/data_syoki_gapei.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPoint>
#include <QPushButton>
#include <QVBoxLayout>

#include "estimator/app/twips.h"
#include "platform/desktop/area_window.h"

namespace valkaro::app {

Data_syoki_gapei::Data_syoki_gapei(QWidget* parent) : QWidget(parent) {
    setWindowTitle("市町村合併情報登録");
    setProperty(Own_Place_Property, QPoint(2500, 600));  // its designed place, not beside the tree
    auto* fresh = new QGroupBox("新市町村名称", this);
    Text1 = new QLineEdit(fresh);
    Text1->setObjectName("Text1");
    (new QHBoxLayout(fresh))->addWidget(Text1);
    auto* former = new QGroupBox("旧市町村名称", this);
    auto* grid = new QGridLayout(former);
    grid->addWidget(new QLabel("旧市町村", former), 0, 0);
    for (int i = 0; i < 10; ++i) {
        Combo1[i] = new QComboBox(former);
        Combo1[i]->setEditable(true);
        Combo1[i]->setObjectName(QString("Combo1_%1").arg(i));
        // Row 0 holds the heading, so the lists fill rows 1 to 5 downwards and then the next
        // column: i = 7 lands in row 3, column 1.
        grid->addWidget(Combo1[i], 1 + i % 5, i / 5);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (const char* caption : {"登　録", "キャンセル"}) {
        auto* b = new QPushButton(caption, this);
        // Both buttons get this same handler, so either one just closes the form.
        connect(b, &QPushButton::clicked, this, [this] { platform::Close_With_Frame(this); });
        buttons->addWidget(b);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fresh);
    layout->addWidget(former);
    layout->addLayout(buttons);
}

}  // namespace valkaro::app
