// The OK and cancel pair of the settings forms: the buttons "Ｏ　Ｋ" and "キャンセル", named as the
// original's control array Command1 (0 and 1), on one row at the end of a layout.
#pragma once

#include <QBoxLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QWidget>

namespace valkaro::app {

// Adds the pair to `layout`; `click(index)` runs with 0 for OK and 1 for cancel. `right` puts them at the
// right end of their row.
template <class Click>
void Add_Ok_Cancel_Buttons(QWidget* form, QBoxLayout* layout, Click click, bool right = false) {
    auto* ok = new QPushButton("Ｏ　Ｋ", form);
    auto* cancel = new QPushButton("キャンセル", form);
    ok->setObjectName("Command1_0");
    cancel->setObjectName("Command1_1");
    QObject::connect(ok, &QPushButton::clicked, form, [click] { click(0); });
    QObject::connect(cancel, &QPushButton::clicked, form, [click] { click(1); });
    auto* row = new QHBoxLayout;
    if (right) row->addStretch();
    row->addWidget(ok);
    row->addWidget(cancel);
    layout->addLayout(row);
}

}  // namespace valkaro::app
