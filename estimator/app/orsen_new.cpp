#include "estimator/app/orsen_new.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "estimator/app/form_kit.h"
#include "estimator/app/job_name_box.h"
#include "estimator/project/job_name.h"
#include "platform/desktop/area_window.h"

namespace valkaro::app {

namespace {

platform::Date_Picker* Make_Picker(QWidget* parent, const char* name) {
    auto* d = new platform::Date_Picker(parent);
    d->setObjectName(name);
    return d;
}

QGroupBox* Frame(QWidget* parent, const QString& caption, QWidget* content) {
    auto* box = new QGroupBox(caption, parent);
    auto* l = new QHBoxLayout(box);
    l->addWidget(content);
    return box;
}

}  // namespace

orsen_new::orsen_new(Global_Block& g, std::function<void()> enable_project, QWidget* parent)
    : QWidget(parent), g_(g), enable_project_(std::move(enable_project)) {
    setObjectName("orsen_new");
    setWindowTitle("新規作成");
    setAttribute(Qt::WA_DeleteOnClose);
    for (int i = 0; i < 4; ++i) {
        text1_[i] = new QLineEdit(this);
        text1_[i]->setObjectName(QString("Text1_%1").arg(i));
        text1_[i]->installEventFilter(this);
        // Room for a job's name or summary of 32 full-width characters, as the samples' summaries run.
        text1_[i]->setMinimumWidth(text1_[i]->fontMetrics().horizontalAdvance(QString(32, QChar(0x3000))) + 12);
    }
    pickers_ = {Make_Picker(this, "DTPicker1"), Make_Picker(this, "DTPicker2"),
                Make_Picker(this, "DTPicker3")};
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Frame(this, "委託業務名", text1_[0]));
    layout->addWidget(Frame(this, "位　　置", text1_[1]));
    auto* period = new QWidget(this);
    auto* pl = new QHBoxLayout(period);
    pl->setContentsMargins(0, 0, 0, 0);
    pl->addWidget(pickers_[0]);
    pl->addWidget(new QLabel("～", period));
    pl->addWidget(pickers_[1]);
    layout->addWidget(Frame(this, "工　　期", period));
    layout->addWidget(Frame(this, "業務概要", text1_[2]));
    layout->addWidget(Frame(this, "宛先", text1_[3]));
    auto* date_row = new QHBoxLayout;
    date_row->addWidget(Frame(this, "日   付", pickers_[2]));
    date_row->addStretch();
    layout->addLayout(date_row);
    auto* buttons = new QHBoxLayout;
    command1_[0] = new QPushButton("Ｏ　Ｋ", this);
    command1_[1] = new QPushButton("キャンセル", this);
    command1_[0]->setObjectName("Command1_0");
    command1_[1]->setObjectName("Command1_1");
    buttons->addWidget(command1_[0]);
    buttons->addWidget(command1_[1]);
    layout->addLayout(buttons);
    connect(command1_[0], &QPushButton::clicked, this, [this] { Command1_Click(0); });
    connect(command1_[1], &QPushButton::clicked, this, [this] { Command1_Click(1); });
    Refuse_Quotes_In(this);
    Tell_Refused_Dates_In(this);
    Share_Job_Name(text1_[0]);
    if (g_.Project_State == 2) setWindowTitle("データ読込");
    // The boxes show what the header holds, for a new project too (its period is the day it was made, its
    // date none): closing the form with OK stores only what the estimator changed, never a date of its own.
    Exit_Data();
}

void orsen_new::Save_Data() {
    auto& h = g_.Project_Header;
    h.Project_Kind = 0;
    for (auto* t : text1_) t->setText(t->text().replace(",", "、"));
    const std::string record_name = h.Job_Name;
    h.Job_Name = text1_[0]->text().toStdString();
    h.Job_Location = text1_[1]->text().toStdString();
    h.Work_Summary = text1_[2]->text().toStdString();
    h.Header_Texts[1] = text1_[3]->text().toStdString();
    h.Header_Texts[2] = pickers_[2]->Date_Text();
    auto store = [](const platform::Date_Picker* d, std::int16_t& y, std::int16_t& m, std::int16_t& day) {
        const bool has = d->Has_Date();
        y = has ? static_cast<std::int16_t>(d->date().year()) : 0;
        m = has ? static_cast<std::int16_t>(d->date().month()) : 0;
        day = has ? static_cast<std::int16_t>(d->date().day()) : 0;
    };
    store(pickers_[0], h.Start_Year, h.Start_Month, h.Start_Day);
    store(pickers_[1], h.End_Year, h.End_Month, h.End_Day);
    Store_Job_Name(g_, record_name, h.Job_Name);
}

void orsen_new::Exit_Data() {
    const auto& h = g_.Project_Header;
    text1_[0]->setText(QString::fromStdString(h.Job_Name));
    text1_[1]->setText(QString::fromStdString(h.Job_Location));
    text1_[2]->setText(QString::fromStdString(h.Work_Summary));
    text1_[3]->setText(QString::fromStdString(h.Header_Texts[1]));
    // A year of 0 (or any date the picker cannot take) is "no date": the picker shows none, so that OK keeps
    // it 0 rather than storing whatever the picker showed before.
    pickers_[0]->Show_Day(QDate(h.Start_Year, h.Start_Month, h.Start_Day));
    pickers_[1]->Show_Day(QDate(h.End_Year, h.End_Month, h.End_Day));
    pickers_[2]->Set_Date_Text(h.Header_Texts[2]);
}

void orsen_new::Command1_Click(int index) {
    if (index == 0) {
        // A date typed and refused keeps the form open on its box, with nothing stored.
        if (!platform::Settle_Date_Boxes(this)) return;
        Save_Data();
        if (enable_project_) enable_project_();
    } else {
        cancelled_ = true;  // キャンセル keeps the header as it was: the close stores nothing
    }
    // The frame around the form closes with it; the close stores the fields again.
    platform::Close_With_Frame(this);
}

void orsen_new::closeEvent(QCloseEvent* e) {
    // Closed another way than by its buttons (its close box, the main window): a date typed and refused stops
    // the close, as it stops ＯＫ, and the form stays open on the picker with nothing stored.
    if (!cancelled_ && !platform::Settle_Date_Boxes(this)) {
        e->ignore();
        return;
    }
    if (!cancelled_) Save_Data();
    e->accept();
}

bool orsen_new::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            for (int i = 0; i < 3; ++i)
                if (watched == text1_[i]) {
                    text1_[i + 1]->setFocus();
                    return true;
                }
        }
    }
    return QWidget::eventFilter(watched, e);
}

}  // namespace valkaro::app
