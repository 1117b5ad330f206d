#include "platform/desktop/number_box.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTimer>
#include <vector>

#include "common/numbers.h"

namespace valkaro::platform {

namespace {

// Where a box's figure is taken: the box left, Enter in it, or a command.
enum class Take_Moment : std::uint8_t { Left, Enter, Command };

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

    bool Settle(Take_Moment moment) {
        if (!typed_) {
            // A command takes only what was typed; leaving the box or Enter takes the figure it holds.
            if (moment != Take_Moment::Command) Tell_Taken({false, moment == Take_Moment::Enter});
            return true;
        }
        typed_ = false;
        const QString text = box_->text();
        const QString refused = Refusal_Of(text);
        if (refused.isEmpty()) {
            // Shown as it was read: a full-width figure becomes the half-width one in the box too.
            const QString half = QString::fromStdString(common::Half_Width_Figures(text.toStdString()));
            if (half != text) box_->setText(half);
            kept_ = half;
            Tell_Taken({true, moment == Take_Moment::Enter});
            return true;
        }
        // The box shows its kept text before the message takes the focus, so nothing is refused twice.
        box_->setText(kept_);
        if (refuse_) refuse_(box_, refused);
        return false;
    }

    void Set_Rule(Figure_Rule rule) { rule_ = std::move(rule); }

    // What leaving the box now would leave in it, without refusing anything.
    QString Standing() const {
        const QString text = box_->text();
        return typed_ && !Refusal_Of(text).isEmpty() ? kept_ : text;
    }

    void Add_Taken(std::function<void(Figure_Take)> taken) { taken_.push_back(std::move(taken)); }
    bool Typed() const { return typed_; }

  private:
    // Why a typed text is not kept: no number, or a figure the window's rule refuses; empty when it is kept.
    QString Refusal_Of(const QString& text) const {
        if (!Number_Text_Kept(text, empty_allowed_)) return Not_A_Number_Text(text);
        if (!rule_) return {};
        return rule_(common::Typed_Number(text.toStdString()).value_or(0), text);
    }

    void Tell_Taken(Figure_Take take) {
        // What follows the figure may change the window, this box's list of followers included.
        const std::vector<std::function<void(Figure_Take)>> taken = taken_;
        for (const auto& f : taken) f(take);
    }

    QLineEdit* box_;
    Number_Refusal refuse_;
    bool empty_allowed_;
    Figure_Rule rule_;
    QString kept_;
    bool editing_ = false;
    bool typed_ = false;
    std::vector<std::function<void(Figure_Take)>> taken_;
};

Number_Guard* Guard_Of(const QLineEdit* box) {
    return box->findChild<Number_Guard*>("Number_Guard", Qt::FindDirectChildrenOnly);
}

constexpr const char* Stores_Figures_Property = "valkaro_stores_figures";
constexpr const char* Takes_Typed_Texts_Property = "valkaro_takes_typed_texts";

// The window a control stands on: its top-level window, or the sub-window of the main window's area.
const QWidget* Window_Of(const QWidget* w) {
    while (w && !w->isWindow() && !qobject_cast<const QMdiSubWindow*>(w)) w = w->parentWidget();
    return w;
}

// A button that stores the figures of the window `box` stands on.
bool Stores_Figures_Of(const QWidget* w, const QLineEdit* box) {
    const auto* button = qobject_cast<const QAbstractButton*>(w);
    return button && button->property(Stores_Figures_Property).toBool() &&
           Window_Of(button) == Window_Of(box);
}

// Sees the keys and focus changes of every box before the box's own filters do, so that a form's Enter
// chain, which takes the key, never passes over a typed text; and the presses of the buttons that store,
// so that a press whose focus change refused a text is not taken as a click.
class Number_Box_Watcher : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) {
            // The button has the press only after the focus went to it, and its click comes with the release.
            if (!stopped_ || watched != stopped_) return false;
            stopped_ = nullptr;
            return true;
        }
        if (type != QEvent::FocusOut && type != QEvent::KeyPress) return false;
        auto* box = qobject_cast<QLineEdit*>(watched);
        Number_Guard* guard = box ? Guard_Of(box) : nullptr;
        if (!guard) return false;
        if (type == QEvent::FocusOut) {
            // A menu over the box or another window coming up leaves the estimator typing in it.
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason) return false;
            // The focus has gone where it goes before the box is told it left.
            QWidget* taking = QApplication::focusWidget();
            if (Takes_Typed_Texts_Of(taking)) return false;
            if (!guard->Settle(Take_Moment::Left) && reason == Qt::MouseFocusReason &&
                Stores_Figures_Of(taking, box))
                Stop_Press(taking, box);
        } else {
            const int key = static_cast<QKeyEvent*>(event)->key();
            // Neither the form's Enter chain nor a dialog's default button takes a refused Enter.
            if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !guard->Settle(Take_Moment::Enter))
                return true;
        }
        return false;
    }

  private:
    // The press on `button` that is on its way is stopped, and `box` takes the focus back once it has gone.
    void Stop_Press(QWidget* button, QLineEdit* box) {
        stopped_ = button;
        QTimer::singleShot(0, this, [this, held = QPointer<QLineEdit>(box)] {
            stopped_ = nullptr;
            if (held) held->setFocus(Qt::OtherFocusReason);
        });
    }

    QPointer<QWidget> stopped_;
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

bool Refuse_Figures(QLineEdit* box, Figure_Rule rule) {
    Number_Guard* guard = Guard_Of(box);
    if (!guard) return false;
    guard->Set_Rule(std::move(rule));
    return true;
}

bool On_Figure_Taken(QLineEdit* box, std::function<void(Figure_Take)> taken) {
    Number_Guard* guard = Guard_Of(box);
    if (!guard) return false;
    guard->Add_Taken(std::move(taken));
    return true;
}

bool Typed_Since_Taken(const QLineEdit* box) {
    const Number_Guard* guard = Guard_Of(box);
    return guard && guard->Typed();
}

bool Settle_Number_Box(const QLineEdit* box) {
    Number_Guard* guard = box ? Guard_Of(box) : nullptr;
    return !guard || guard->Settle(Take_Moment::Command);
}

bool Settle_Number_Boxes(QWidget* root) {
    QPointer<QLineEdit> refused;
    // A refusal's message may run an event loop: boxes that went meanwhile are passed over.
    const QList<QLineEdit*> boxes = root->findChildren<QLineEdit*>();
    std::vector<QPointer<QLineEdit>> held(boxes.begin(), boxes.end());
    for (const QPointer<QLineEdit>& box : held)
        if (box && !Settle_Number_Box(box) && !refused) refused = box;
    if (refused) refused->setFocus(Qt::OtherFocusReason);
    return !refused;
}

double Standing_Number(const QLineEdit* box) {
    const Number_Guard* guard = Guard_Of(box);
    const QString text = guard ? guard->Standing() : box->text();
    return common::Typed_Number(text.toStdString()).value_or(0);
}

void Takes_Typed_Texts(QWidget* control) {
    control->setProperty(Takes_Typed_Texts_Property, true);
}

bool Takes_Typed_Texts_Of(const QWidget* control) {
    return control && control->property(Takes_Typed_Texts_Property).toBool();
}

void Stores_Figures(QAbstractButton* button) {
    button->setProperty(Stores_Figures_Property, true);
    Watch_Number_Boxes();
}

}  // namespace valkaro::platform
