// What the pictures of nimboEdit's windows check at 1024×768: every control lies inside its parent and no
// text is wider than its control. Save keeps a picture beside the tests for a person to look at.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionFrame>
#include <filesystem>

#include "editor/ui/form_kit.h"

namespace editor_session {

inline void Save(QWidget* w, const char* name) {
    QApplication::processEvents();
    const std::filesystem::path out =
        std::filesystem::path(VALKARO_PROGRAM_DIR).parent_path() / "tests" / name;
    EXPECT_TRUE(w->grab().save(QString::fromStdString(out.string()))) << out;
}

// Controls outside their parent and labels whose text does not fit, one line each.
inline QStringList Layout_Faults(QWidget* window) {
    QStringList faults;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(window) || !w->parentWidget() || w->isWindow()) continue;
        const QRect inside = w->parentWidget()->rect();
        if (!inside.contains(w->geometry()) && !w->objectName().isEmpty() &&
            !w->objectName().startsWith("qt_"))
            faults << w->objectName() + " lies outside its parent";
        if (auto* box = qobject_cast<QLineEdit*>(w)) {
            // The text's room: the box less its frame and margins, as the box lays its text out.
            QStyleOptionFrame option;
            option.initFrom(box);
            option.lineWidth =
                box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box) : 0;
            const QRect room = box->style()
                                   ->subElementRect(QStyle::SE_LineEditContents, &option, box)
                                   .marginsRemoved(box->textMargins());
            const int text = box->fontMetrics().horizontalAdvance(box->text());
            if (text > room.width() - 2)
                faults << box->objectName() + " \"" + box->text() + "\" is cut: " + QString::number(text) +
                              " > " + QString::number(room.width() - 2);
        }
        if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            // A check box or option button: its mark and its caption.
            const int need = button->sizeHint().width();
            if (need > button->width())
                faults << button->objectName() + " \"" + button->text() +
                              "\" is cut: " + QString::number(need) + " > " +
                              QString::number(button->width());
        }
        auto* label = qobject_cast<QLabel*>(w);
        if (label && !qobject_cast<editor::ui::Gap_Label*>(label) &&
            label->fontMetrics().horizontalAdvance(label->text()) > label->contentsRect().width())
            faults << label->objectName() + " \"" + label->text() + "\" is cut: " +
                          QString::number(label->fontMetrics().horizontalAdvance(label->text())) + " > " +
                          QString::number(label->contentsRect().width());
    }
    return faults;
}

}  // namespace editor_session
