// The ways the estimator leaves a data-entry form, each of which stores it: its own 次へ and 終了, the main
// window's 次へ and 終了, and its close box. For the window tests that open forms and leave them.
#pragma once

#include <QPushButton>
#include <QTest>

#include "estimator/app/data_entry_form.h"
#include "platform/desktop/area_window.h"
#include "valkaro_session.h"

namespace valkaro_session {

enum class Leave { Own_Next, Own_End, Main_Next, Main_End, Close_Box };

// The form's own button of `caption`, where it shows one.
inline QPushButton* Own_Button(valkaro::app::Data_Entry_Form* form, const char* caption) {
    for (int i = 0; i < form->Command1_Count(); ++i)
        if (form->Command1(i)->text() == QString::fromUtf8(caption) && form->Command1(i)->isVisibleTo(form))
            return form->Command1(i);
    return nullptr;
}

// Leaves the form as `how` says; false where the form has no such way.
inline bool Leave_Form(Session& s, valkaro::app::Data_Entry_Form* form, Leave how) {
    switch (how) {
        case Leave::Own_Next:
        case Leave::Own_End: {
            QPushButton* button = Own_Button(form, how == Leave::Own_Next ? "次　へ" : "終　了");
            if (!button && how == Leave::Own_Next) button = Own_Button(form, "次へ");
            if (!button) return false;
            QTest::mouseClick(button, Qt::LeftButton);
            break;
        }
        case Leave::Main_Next:
            s.w->Run_Toolbar("次へ");
            break;
        case Leave::Main_End:
            s.w->Run_Toolbar("終了");
            break;
        case Leave::Close_Box:
            EXPECT_TRUE(valkaro::platform::Close_With_Frame(form));
            break;
    }
    Settle();
    return true;
}

}  // namespace valkaro_session
