#include "platform/desktop/worked_figure.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QMetaObject>
#include <QPalette>
#include <QPointer>
#include <QVariant>
#include <algorithm>
#include <deque>
#include <memory>

#include "platform/desktop/number_box.h"

namespace valkaro::platform {

namespace {

constexpr const char* List_Name = "Worked_Figures";

bool Holds(const std::vector<QWidget*>& widgets, const std::vector<const QWidget*>& any) {
    return std::any_of(widgets.begin(), widgets.end(), [&any](const QWidget* w) {
        return std::find(any.begin(), any.end(), w) != any.end();
    });
}

QString Text_Of(const QWidget* w) {
    return w->property("text").toString();
}

// The figures of one window and what takes them: a child of the window.
class Figure_List : public QObject {
  public:
    explicit Figure_List(QWidget* window) : QObject(window), window_(window), class_(window->metaObject()) {
        setObjectName(List_Name);
    }

    void Add(Worked_Figure figure) {
        for (QWidget* source : figure.sources) Follow(source);
        figures_.push_back(std::make_unique<Worked_Figure>(std::move(figure)));
    }

    std::vector<const Worked_Figure*> Figures() const {
        std::vector<const Worked_Figure*> figures;
        for (const auto& f : figures_) figures.push_back(f.get());
        return figures;
    }

  private:
    struct Take {
        const QWidget* source;
        bool changed;  // typed, or chosen
        bool enter;
    };

    void Follow(QWidget* source) {
        if (std::find(followed_.begin(), followed_.end(), source) != followed_.end()) return;
        followed_.push_back(source);
        QPointer<Figure_List> list(this);
        if (auto* box = qobject_cast<QLineEdit*>(source)) {
            On_Figure_Taken(box, [list, box](Figure_Take t) {
                if (list) list->Taken({box, t.typed, t.enter});
            });
            // The box says its editing finished as it is left or takes Enter; what the estimator typed and
            // left for a command (another window coming up, a menu) waits for that command.
            connect(box, &QLineEdit::editingFinished, this, [this, box] {
                if (!Typed_Since_Taken(box)) Taken({box, false, false});
            });
        } else if (auto* button = qobject_cast<QAbstractButton*>(source)) {
            connect(button, &QAbstractButton::clicked, this, [this, button] {
                Taken({button, true, false});
            });
        } else if (auto* list_box = qobject_cast<QComboBox*>(source)) {
            connect(list_box, &QComboBox::activated, this, [this, list_box] {
                Taken({list_box, true, false});
            });
        }
    }

    // A window being destroyed has lost its own class before its boxes go, and may move the focus on from
    // one of them as it hides: nothing is worked out then.
    bool Alive() const { return window_ && window_->metaObject()->inherits(class_); }

    void Taken(Take take) {
        if (!Alive()) return;
        waiting_.push_back(take);
        // A figure's own working may take a box (reading it settles it): that take follows this one.
        if (working_) return;
        working_ = true;
        while (!waiting_.empty() && Alive()) {
            const Take next = waiting_.front();
            waiting_.pop_front();
            Work_Out(next);
        }
        working_ = false;
    }

    // Every figure that follows the box taken, in order; a figure whose boxes changed takes the figures after
    // it that follow those boxes with it.
    void Work_Out(const Take& take) {
        std::vector<const QWidget*> taken{take.source};
        std::vector<const QWidget*> changed;
        if (take.changed) changed.push_back(take.source);
        for (const auto& f : figures_) {
            const bool from_changed = Holds(f->sources, changed);
            const bool enter_in = take.enter && Holds(f->sources, {take.source});
            bool work = false;
            switch (f->kind) {
                case Figure_Kind::Worked_Out:
                    work = from_changed || Holds(f->sources, taken);
                    break;
                case Figure_Kind::Offered:
                    work = from_changed || enter_in;
                    break;
                case Figure_Kind::Computed:
                    work = from_changed;
                    break;
            }
            if (!work || !f->work_out) continue;
            std::vector<QString> before;
            for (const QWidget* w : f->shown_in) before.push_back(Text_Of(w));
            f->work_out();
            if (!Alive()) return;
            for (std::size_t i = 0; i < f->shown_in.size(); ++i)
                if (Text_Of(f->shown_in[i]) != before[i]) changed.push_back(f->shown_in[i]);
        }
    }

    QPointer<QWidget> window_;
    const QMetaObject* class_;
    std::vector<std::unique_ptr<Worked_Figure>> figures_;
    std::vector<const QWidget*> followed_;
    std::deque<Take> waiting_;
    bool working_ = false;
};

Figure_List* List_Of(const QWidget* window) {
    return window ? window->findChild<Figure_List*>(List_Name, Qt::FindDirectChildrenOnly) : nullptr;
}

}  // namespace

void Work_Out_From(QWidget* window, Worked_Figure figure) {
    Figure_List* list = List_Of(window);
    if (!list) list = new Figure_List(window);
    if (figure.kind != Figure_Kind::Offered)
        for (QWidget* w : figure.shown_in)
            if (auto* box = qobject_cast<QLineEdit*>(w)) Takes_No_Typing(box);
    list->Add(std::move(figure));
}

Worked_Figure Repeated(const char* name, QLineEdit* source, std::vector<QWidget*> copies) {
    return {.name = name,
            .kind = Figure_Kind::Worked_Out,
            .sources = {source},
            .shown_in = copies,
            .work_out = [source, copies] {
                for (QWidget* copy : copies) static_cast<QLineEdit*>(copy)->setText(source->text());
            }};
}

std::vector<const Worked_Figure*> Worked_Figures(const QWidget* window) {
    const Figure_List* list = List_Of(window);
    return list ? list->Figures() : std::vector<const Worked_Figure*>{};
}

void Takes_No_Typing(QLineEdit* box) {
    box->setReadOnly(true);
    QPalette p = box->palette();
    p.setColor(QPalette::Base, p.color(QPalette::Window));
    box->setPalette(p);
}

}  // namespace valkaro::platform
