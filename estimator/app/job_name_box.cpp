#include "estimator/app/job_name_box.h"

#include <QEvent>
#include <QLineEdit>
#include <QList>
#include <QVariant>

namespace valkaro::app {

namespace {

// Marks a box that shows the project's job name.
constexpr const char* Job_Name_Box_Property = "valkaro_job_name_box";
// The name typed into a box, or into another box while it was open: the box shows a name typed and not yet
// stored for as long as it still shows this text (a form that fills it from its record puts another there).
constexpr const char* Typed_Name_Property = "valkaro_typed_job_name";

void Take_Typed(QLineEdit* box, const QString& name) {
    if (box->text() != name) box->setText(name);
    box->setProperty(Typed_Name_Property, name);
}

bool Shows_Typed_Name(const QLineEdit* box) {
    const QVariant typed = box->property(Typed_Name_Property);
    return typed.isValid() && typed.toString() == box->text();
}

// The other job-name boxes on show in the main window that holds `box`.
QList<QLineEdit*> Open_Job_Name_Boxes(const QLineEdit* box) {
    QList<QLineEdit*> open;
    for (QLineEdit* other : box->window()->findChildren<QLineEdit*>())
        if (other != box && other->property(Job_Name_Box_Property).toBool() && other->isVisible())
            open.push_back(other);
    return open;
}

// A box shown beside an open one that shows a name typed and not yet stored takes that name: the record
// this box was filled from is older. A name an open box shows as its own record holds it is no newer than
// this box's record, so the box keeps its own (a header that names the job otherwise than a domain's title
// keeps both, and a form opened and left stores back what it showed).
class Name_On_Show : public QObject {
  public:
    explicit Name_On_Show(QLineEdit* box) : QObject(box), box_(box) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (watched == box_ && e->type() == QEvent::Show)
            for (const QLineEdit* open : Open_Job_Name_Boxes(box_))
                if (Shows_Typed_Name(open)) {
                    Take_Typed(box_, open->text());
                    break;
                }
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
        box->setProperty(Typed_Name_Property, text);
        for (QLineEdit* other : Open_Job_Name_Boxes(box)) Take_Typed(other, text);
    });
}

}  // namespace valkaro::app
