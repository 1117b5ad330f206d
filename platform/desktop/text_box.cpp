#include "platform/desktop/text_box.h"

#include <QLineEdit>
#include <QTimer>
#include <QValidator>

namespace valkaro::platform {

namespace {

constexpr QChar Quote = u'"';

// The box's validator: an edit that adds a quote is invalid, so the box undoes it.
class Quote_Guard : public QValidator {
  public:
    Quote_Guard(QLineEdit* box, Text_Refusal refuse)
        : QValidator(box), box_(box), refuse_(std::move(refuse)), kept_(box->text()) {
        setObjectName("Quote_Guard");
        // What the box shows after any change it took, the program's own texts included (an edit refused
        // changes nothing).
        connect(box, &QLineEdit::textChanged, this, [this](const QString& text) { kept_ = text; });
    }

    State validate(QString& input, int&) const override {
        // A text the program sets leaves the box unmodified; the box also validates its text as it stands
        // (Enter, leaving it). Only an edit that adds a quote is refused.
        if (!box_->isModified() || input.count(Quote) <= kept_.count(Quote)) return Acceptable;
        Tell();
        return Invalid;
    }

    // The message comes after the key (or paste) has been handled, so the box is never in mid-edit under it;
    // quotes refused before it is shown are told once.
    void Tell() const {
        if (telling_) return;
        telling_ = true;
        QTimer::singleShot(0, this, [this] {
            telling_ = false;
            if (refuse_) refuse_(box_, Quote_Refused_Text());
        });
    }

  private:
    QLineEdit* box_;
    Text_Refusal refuse_;
    QString kept_;
    mutable bool telling_ = false;
};

Quote_Guard* Guard_Of(const QLineEdit* box) {
    return box->findChild<Quote_Guard*>("Quote_Guard", Qt::FindDirectChildrenOnly);
}

}  // namespace

QString Quote_Refused_Text() {
    return QStringLiteral("「\"」（半角の二重引用符）は使えません。全角の「＂」を入力して下さい。");
}

void Refuse_Quotes(QLineEdit* box, Text_Refusal refuse) {
    if (Guard_Of(box)) return;
    box->setValidator(new Quote_Guard(box, std::move(refuse)));
}

bool Refuses_Quotes(const QLineEdit* box) {
    return Guard_Of(box) != nullptr;
}

bool Quote_Refused(QLineEdit* box, const QString& typed) {
    Quote_Guard* guard = Guard_Of(box);
    if (!guard || !typed.contains(Quote)) return false;
    guard->Tell();
    return true;
}

}  // namespace valkaro::platform
