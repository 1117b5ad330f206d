// The water sample's open-cut form (上水道設計入力 > 開削工法) opened from the menu, and a figure typed key by key
// over its length of 950: an entry changed as the estimator changes one.
#pragma once

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include "estimator/app/orsen_main.h"

namespace test_support {

// The length box after `typed` has been typed over 950; null (the test's assertion then fails) where the form
// or the box is not there.
inline QLineEdit* Type_Open_Cut_Length(valkaro::app::orsen_main& w, const QString& typed) {
    w.Run_Menu_Item("Data_su_kai");
    QApplication::processEvents();
    auto* open_cut = w.Loaded_Form("Data_suido_kaisaku");
    if (!open_cut) return nullptr;
    QLineEdit* length = nullptr;
    for (QLineEdit* box : open_cut->findChildren<QLineEdit*>())
        if (box->text() == "950") length = box;
    if (!length) return nullptr;
    length->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(length, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(length, typed);
    return length;
}

}  // namespace test_support
