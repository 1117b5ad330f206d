/*
 * Moves the focus along a list of line edits when Enter is pressed, by watching the key presses of
 * each box through an event filter.
 */
#include "estimator/domains/norin_sekkei/forms/norin_sekkei_form_kit.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <algorithm>

namespace valkaro::norin_sekkei {

Enter_Chain::Enter_Chain(QObject* owner, std::vector<QLineEdit*> order, bool ring)
    : QObject(owner), order_(std::move(order)), ring_(ring) {
    for (QLineEdit* box : order_) box->installEventFilter(this);
}

QLineEdit* Enter_Chain::Next_Of(QLineEdit* box) const {
    auto it = std::find(order_.begin(), order_.end(), box);
    if (it == order_.end()) return box;
    const std::size_t at = static_cast<std::size_t>(it - order_.begin());
    // Stops one short of the full count, so a ring tries each other box once: from box 2 of 4 it
    // tries 3, 0, 1.
    for (std::size_t step = 1; step < order_.size(); ++step) {
        const std::size_t i = at + step;
        if (i >= order_.size() && !ring_) break;
        QLineEdit* next = order_[i % order_.size()];
        if (next->isEnabled() && next->isVisibleTo(next->window())) return next;
    }
    return box;
}

bool Enter_Chain::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // The cast holds because the constructor installs the filter on line edits only.
            auto* box = static_cast<QLineEdit*>(watched);
            QLineEdit* next = Next_Of(box);
            if (next != box) next->setFocus(Qt::OtherFocusReason);
            // Swallowed even when the focus stays.
            return true;
        }
    }
    return QObject::eventFilter(watched, e);
}

}  // namespace valkaro::norin_sekkei
