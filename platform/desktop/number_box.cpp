#include "platform/desktop/number_box.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <vector>

#include "common/numbers.h"

namespace valkaro::platform {

namespace {

// One box's guard: the last text it kept, and whether the estimator typed since.
class Number_Guard : public QObject {
  public:
    Number_Guard(QLineEdit* box, Number_Refusal refuse, bool empty_allowed)
        : QObject(box),
          box_(box),
          refuse_(std::move(refuse)),
          empty_allowed_(empty_allowed),
          kept_(box->text()) {
        setObjectName("Number_Guard");
        // A box emits textEdited just before textChanged for what is typed, and textChanged alone for what
        // the program sets.
        connect(box, &QLineEdit::textEdited, this, [this] { editing_ = true; });
        connect(box, &QLineEdit::textChanged, this, [this](const QString& text) {
            if (editing_) {
                editing_ = false;
                typed_ = true;
            } else {
                kept_ = text;
                typed_ = false;
            }
        });
    }

    bool Settle() {
        if (!typed_) return true;
        typed_ = false;
        const QString text = box_->text();
        if (Number_Text_Kept(text, empty_allowed_)) {
            kept_ = text;
            return true;
        }
        // The box shows its kept text before the message takes the focus, so nothing is refused twice.
        box_->setText(kept_);
        if (refuse_) refuse_(box_, Not_A_Number_Text(text));
        return false;
    }

  private:
    QLineEdit* box_;
    Number_Refusal refuse_;
    bool empty_allowed_;
    QString kept_;
    bool editing_ = false;
    bool typed_ = false;
};

Number_Guard* Guard_Of(const QLineEdit* box) {
    return box->findChild<Number_Guard*>("Number_Guard", Qt::FindDirectChildrenOnly);
}

// Sees the keys and focus changes of every box before the box's own filters do, so that a form's Enter
// chain, which takes the key, never passes over a typed text.
class Number_Box_Watcher : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type != QEvent::FocusOut && type != QEvent::KeyPress) return false;
        auto* box = qobject_cast<QLineEdit*>(watched);
        Number_Guard* guard = box ? Guard_Of(box) : nullptr;
        if (!guard) return false;
        if (type == QEvent::FocusOut) {
            // A menu over the box or another window coming up leaves the estimator typing in it.
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason) guard->Settle();
        } else {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) guard->Settle();
        }
        return false;
    }
};

void Watch_Number_Boxes() {
    static QPointer<Number_Box_Watcher> watcher;
    QCoreApplication* app = QCoreApplication::instance();
    if (watcher || !app) return;
    watcher = new Number_Box_Watcher(app);
    app->installEventFilter(watcher);
}

}  // namespace

QString Not_A_Number_Text(const QString& typed) {
    return QStringLiteral("「%1」は数値ではありません。数値を入力して下さい。").arg(typed);
}

bool Number_Text_Kept(const QString& text, bool empty_allowed) {
    if (empty_allowed && text.trimmed().isEmpty()) return true;
    return common::Typed_Number(text.toStdString()).has_value();
}

void Take_Numbers(QLineEdit* box, Number_Refusal refuse, bool empty_allowed) {
    if (Guard_Of(box)) return;
    new Number_Guard(box, std::move(refuse), empty_allowed);
    Watch_Number_Boxes();
}

bool Takes_Numbers(const QLineEdit* box) {
    return Guard_Of(box) != nullptr;
}

bool Settle_Number_Box(const QLineEdit* box) {
    Number_Guard* guard = box ? Guard_Of(box) : nullptr;
    return !guard || guard->Settle();
}

bool Settle_Number_Boxes(QWidget* root) {
    bool all_kept = true;
    // A refusal's message may run an event loop: boxes that went meanwhile are passed over.
    const QList<QLineEdit*> boxes = root->findChildren<QLineEdit*>();
    std::vector<QPointer<QLineEdit>> held(boxes.begin(), boxes.end());
    for (const QPointer<QLineEdit>& box : held)
        if (box) all_kept = Settle_Number_Box(box) && all_kept;
    return all_kept;
}

}  // namespace valkaro::platform
