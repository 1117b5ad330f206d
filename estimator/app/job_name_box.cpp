#include "estimator/app/job_name_box.h"

#include <QEvent>
#include <QLineEdit>
#include <QList>

namespace valkaro::app {

namespace {

// Marks a box that shows the project's job name.
constexpr const char* Job_Name_Box_Property = "valkaro_job_name_box";

// The other job-name boxes on show in the main window that holds `box`.
QList<QLineEdit*> Open_Job_Name_Boxes(const QLineEdit* box) {
    QList<QLineEdit*> open;
    for (QLineEdit* other : box->window()->findChildren<QLineEdit*>())
        if (other != box && other->property(Job_Name_Box_Property).toBool() && other->isVisible())
            open.push_back(other);
    return open;
}

// A box shown beside open ones takes the name they show: it may have been typed there and not stored yet,
// and the record this box was filled from is older.
class Name_On_Show : public QObject {
  public:
    explicit Name_On_Show(QLineEdit* box) : QObject(box), box_(box) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (watched == box_ && e->type() == QEvent::Show)
            if (const QList<QLineEdit*> open = Open_Job_Name_Boxes(box_); !open.isEmpty())
                if (box_->text() != open.front()->text()) box_->setText(open.front()->text());
        return false;
    }

  private:
    QLineEdit* box_;
};

}  // namespace

void Share_Job_Name(QLineEdit* box) {
    box->setProperty(Job_Name_Box_Property, true);
    box->installEventFilter(new Name_On_Show(box));
    // Typed or pasted, not put there by a form: a name shown from a record is no newer than the others.
    QObject::connect(box, &QLineEdit::textEdited, box, [box](const QString& text) {
        for (QLineEdit* other : Open_Job_Name_Boxes(box))
            if (other->text() != text) other->setText(text);
    });
}

}  // namespace valkaro::app
