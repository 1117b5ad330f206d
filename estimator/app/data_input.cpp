/*
 * Lets the estimator edit a project's contract data and stores it in g_.Project_Header and
 * g_.Contract_Record. The constructor builds the controls and, with Project_State 2, Exit_Data
 * fills them from the contract record. OK goes the other way: pending dates and figures are
 * settled, Save_Data writes both records, enable_project_ runs and the window closes, while cancel
 * closes without storing. The contractor boxes have their own lookup: eventFilter hands their keys
 * to Contractor_Key, which lists the entries of Combo3 that contain the typed text, and a double
 * click puts one into the row remembered in current_row_.
 */
#include "estimator/app/data_input.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "common/dates.h"
#include "common/numbers.h"
#include "estimator/app/core/db_settings.h"
#include "estimator/app/form_kit.h"
#include "estimator/app/twips.h"
#include "platform/desktop/area_window.h"
#include "platform/desktop/number_box.h"

namespace valkaro::app {

namespace {

// Copies the texts in list order, so the lookups work on plain strings; an empty list gives an
// empty vector.
std::vector<std::string> Entries(const QComboBox* box) {
    std::vector<std::string> e;
    for (int i = 0; i < box->count(); ++i) e.push_back(box->itemText(i).toStdString());
    return e;
}

// A picker of the form starts without a date, which a record's date that is not the zero date replaces
// (Exit_Data): a new project's dates show as they are, and OK fills in none.
platform::Date_Picker* Picker(QWidget* parent, int index) {
    auto* d = new platform::Date_Picker(parent);
    d->setObjectName(QString("DTPicker1_%1").arg(index));
    return d;
}

// The picker's date as a serial, or nothing when it holds no date.
std::optional<Date> Picked(const platform::Date_Picker* d) {
    if (!d->Has_Date()) return std::nullopt;
    return common::Date_Serial(d->date().year(), d->date().month(), d->date().day());
}

// Serial 0 stands for no date and leaves the picker as it is; it does not clear a date shown
// before.
void Show_Date(platform::Date_Picker* d, Date serial) {
    if (serial == 0) return;
    const common::Ymd p = common::Date_Parts(serial);
    d->Show_Day(QDate(p.year, p.month, p.day));
}

// Selects every entry whose code equals `code`, in list order, so the last match stays selected.
void Select_Code(QComboBox* box, std::int16_t code) {
    // An entry without a code never equals `code`, and when nothing matches the box keeps the
    // choice it had.
    for (int i = 0; i < box->count(); ++i)
        if (Entry_Code(box->itemText(i).toStdString()) == code) box->setCurrentIndex(i);
}

// The boxes are editable, so the index can still point at an entry after other text has been typed
// over it. Only when text and entry agree does the choice count, and only then does Save_Data take
// a code from it.
bool Selected(const QComboBox* box) {
    return box->currentIndex() >= 0 && box->currentText() == box->itemText(box->currentIndex());
}

}  // namespace

Data_input::Data_input(Global_Block& g, std::function<void()> enable_project, QWidget* parent)
    : QWidget(parent), g_(g), enable_project_(std::move(enable_project)) {
    setWindowTitle("データ登録");
    setProperty(Project_Window_Property, true);
    for (int i = 0; i < 7; ++i) {
        // Every box reports to eventFilter, which handles Enter and the selecting of the text on
        // focus.
        Text1[i] = new QLineEdit(this);
        Text1[i]->setObjectName(QString("Text1_%1").arg(i));
        Text1[i]->installEventFilter(this);
    }
    // 積算金額 and 予定価格.
    Ime_Off(Text1[1]);
    Ime_Off(Text1[2]);
    for (int i = 0; i < 4; ++i) {
        Combo1[i] = new QComboBox(this);
        Combo1[i]->setEditable(true);
        Combo1[i]->setObjectName(QString("Combo1_%1").arg(i));
        Combo1[i]->setCurrentIndex(-1);
    }
    Combo3 = new QComboBox(this);
    Combo3->setObjectName("Combo3_0");
    Combo3->hide();
    for (int i = 0; i < 4; ++i) DTPicker1[i] = Picker(this, i);

    auto* work = new QGroupBox("委託業務内容", this);
    auto* grid = new QGridLayout(work);
    int row = 0;
    // Puts a label and its control on the next grid row and moves the control into the group box.
    // With `shown` false both are hidden but still exist, so Save_Data and Exit_Data can go on
    // using the control.
    auto add = [&](const char* label, QWidget* w, bool shown = true) {
        auto* l = new QLabel(label, work);
        grid->addWidget(l, row, 0);
        grid->addWidget(w, row, 1);
        ++row;
        l->setVisible(shown);
        w->setVisible(shown);
    };
    add("業 務 番 号", Text1[0]);
    auto* methods = new QWidget(work);
    auto* ml = new QHBoxLayout(methods);
    ml->setContentsMargins(0, 0, 0, 0);
    auto* group = new QButtonGroup(this);
    const char* method_captions[5] = {"指名入札", "一般入札", "随意契約", "プロポーザル", "外注受"};
    for (int i = 0; i < 5; ++i) {
        Option1[i] = new QRadioButton(method_captions[i], methods);
        Option1[i]->setObjectName(QString("Option1_%1").arg(i));
        group->addButton(Option1[i]);
        ml->addWidget(Option1[i]);
    }
    add("契約内容", methods);
    add("発注官庁", Combo1[0]);
    add("部　   課", Combo1[1]);
    // The pickers stand in another order than their indexes: 0 and 1 are the start and end of the
    // work period, 2 the briefing and 3 the bid. In the contract record they belong to
    // Contract_Date_3, 4, 1 and 2 in that order, so a change here must keep Save_Data and
    // Exit_Data in step.
    add("現 説 日", DTPicker1[2]);
    add("入 札 日", DTPicker1[3]);
    add("積算金額", Text1[1]);
    add("予定価格", Text1[2]);
    add("工期(自）", DTPicker1[0]);
    add("工期(至)", DTPicker1[1]);
    add("業　務　名", Text1[3]);
    add("位　　置", Text1[4]);
    add("業務概要", Text1[5]);
    add("備　　考", Text1[6]);
    add("現説参加者", Combo1[2], false);
    add("入札参加者", Combo1[3], false);

    auto* bidders = new QGroupBox("指名業者", this);
    auto* bl = new QGridLayout(bidders);
    bl->addWidget(new QLabel("落札業者", bidders), 0, 0);
    for (int i = 0; i < 15; ++i) {
        Check1[i] = new QCheckBox(bidders);
        Check1[i]->setObjectName(QString("Check1_%1").arg(i));
        Text2[i] = new QLineEdit(bidders);
        Text2[i]->setObjectName(QString("Text2_%1").arg(i));
        Text2[i]->installEventFilter(this);
        const int column = i < 8 ? 0 : 2;  // rows 0 to 7 on the left, 8 to 14 on the right
        // Grid row 0 holds the heading, hence the 1 added. Box 9, for example, gets row 1 + 9 % 8
        // = 2, with its tick in column 2 and its text in column 3.
        bl->addWidget(Check1[i], 1 + i % 8, column);
        bl->addWidget(Text2[i], 1 + i % 8, column + 1);
    }
    List1 = new QListWidget(this);
    List1->setObjectName("List1");
    // The list is in no layout, because Contractor_Key places it by hand below the box being typed
    // in.
    List1->hide();
    connect(List1, &QListWidget::itemDoubleClicked, this, [this] { List1_DblClick(); });

    Command1[0] = new QPushButton("Ｏ　　Ｋ", this);
    Command1[1] = new QPushButton("キャンセル", this);
    for (int i = 0; i < 2; ++i) {
        Command1[i]->setObjectName(QString("Command1_%1").arg(i));
        connect(Command1[i], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
    }
    platform::Stores_Figures(Command1[0]);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command1[0]);
    buttons->addWidget(Command1[1]);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(work);
    layout->addWidget(bidders);
    layout->addLayout(buttons);

    Refuse_Quotes_In(this);
    Tell_Refused_Dates_In(this);
    // Must come after the controls are built, since Exit_Data writes into them without testing the
    // pointers.
    if (g_.Project_State == 2) Exit_Data();
}

// Plain texts are overwritten even by an empty box. Dates, amounts and list codes are replaced
// only when the control yields a value; otherwise the record keeps what it held. Job name,
// location and summary go into both the header and the contract record.
void Data_input::Save_Data() {
    auto& h = g_.Project_Header;
    auto& c = g_.Contract_Record;
    const auto text = [](const QLineEdit* t) { return t->text().toStdString(); };
    h.Job_Name = text(Text1[3]);
    h.Job_Location = text(Text1[4]);
    h.Work_Summary = text(Text1[5]);
    // Year, month and day change together or not at all, so a picker without a date never leaves a
    // half-written date in the header.
    const auto parts = [](const platform::Date_Picker* d, std::int16_t& y, std::int16_t& m,
                          std::int16_t& day) {
        if (!d->Has_Date()) return;
        y = static_cast<std::int16_t>(d->date().year());
        m = static_cast<std::int16_t>(d->date().month());
        day = static_cast<std::int16_t>(d->date().day());
    };
    parts(DTPicker1[0], h.Start_Year, h.Start_Month, h.Start_Day);
    parts(DTPicker1[1], h.End_Year, h.End_Month, h.End_Day);
    // The header holds the office and the department as one combined line, while the contract
    // record below keeps them apart.
    h.Header_Texts[1] =
        Recipient_Line(Combo1[0]->currentText().toStdString(), Combo1[1]->currentText().toStdString());
    h.Header_Texts[2] = DTPicker1[3]->Date_Text();
    c.Job_Number = text(Text1[0]);
    // 4 is the fifth button and also the value when no button is on, so the loop needs to test
    // only the first four.
    c.Contract_Method = 4;
    for (int i = 0; i < 4; ++i)
        if (Option1[i]->isChecked()) {
            c.Contract_Method = static_cast<std::int16_t>(i);
            break;
        }
    c.Contract_Job_Name = text(Text1[3]);
    c.Contract_Location = text(Text1[4]);
    c.Contract_Summary = text(Text1[5]);
    c.Contract_Remarks = text(Text1[6]);
    if (auto d = Picked(DTPicker1[0])) c.Contract_Date_3 = *d;
    if (auto d = Picked(DTPicker1[1])) c.Contract_Date_4 = *d;
    if (auto d = Picked(DTPicker1[2])) c.Contract_Date_1 = *d;
    if (auto d = Picked(DTPicker1[3])) c.Contract_Date_2 = *d;
    // A text that gives no amount leaves the stored amount alone instead of turning it into 0.
    if (auto a = Amount_Of(text(Text1[1]))) c.Estimate_Amount = *a;
    if (auto a = Amount_Of(text(Text1[2]))) c.Planned_Price = *a;

    c.Client_Name = Client_Name_Of(Combo1[0]->currentText().toStdString());
    if (Selected(Combo1[0]))
        if (auto code = Entry_Code(Combo1[0]->currentText().toStdString())) c.Client_Code = *code;
    // The text is stored whether typed or chosen; the code only when the text is an entry of the
    // list and carries one.
    const auto list_field = [](const QComboBox* box, std::string& text_field, std::int16_t& code_field) {
        text_field = box->currentText().toStdString();
        if (Selected(box))
            if (auto code = Entry_Code(text_field)) code_field = *code;
    };
    list_field(Combo1[1], c.Section_Text, c.Section_Code);
    list_field(Combo1[2], c.Briefing_Party_Text, c.Briefing_Party_Code);
    list_field(Combo1[3], c.Bidding_Party_Text, c.Bidding_Party_Code);

    // The bidder arrays count from 1: row 0 goes to element 1 and row 14 to element 15. Exit_Data
    // uses the same shift. With no row ticked, the winner's name and code stay as they were.
    for (int i = 0; i < 15; ++i) {
        const std::string t = text(Text2[i]);
        const auto code = Entry_Code(t);
        if (Check1[i]->isChecked()) {  // the last checked row is the winner
            if (code) c.Winner_Code = *code;
            c.Winner_Name = Client_Name_Of(t);
        }
        if (t.empty()) {
            c.Bidder_Codes[i + 1] = 0;
            c.Bidder_Names[i + 1].clear();
        } else {
            if (code) c.Bidder_Codes[i + 1] = *code;
            c.Bidder_Names[i + 1] = Client_Name_Of(t);
            c.Bidder_Marks[i + 1] = Check1[i]->isChecked() ? 1 : 0;
        }
    }
}

// Reads the contract record alone; the copies in the project header are not consulted.
void Data_input::Exit_Data() {
    const auto& c = g_.Contract_Record;
    Text1[0]->setText(QString::fromStdString(c.Job_Number));
    // Any stored method outside 0 to 3 turns on the fifth button: both 4 and -1 give index 4. The
    // test also keeps the index inside the array.
    Option1[c.Contract_Method >= 0 && c.Contract_Method <= 3 ? c.Contract_Method : 4]->setChecked(true);
    Text1[3]->setText(QString::fromStdString(c.Contract_Job_Name));
    Text1[4]->setText(QString::fromStdString(c.Contract_Location));
    Text1[5]->setText(QString::fromStdString(c.Contract_Summary));
    Text1[6]->setText(QString::fromStdString(c.Contract_Remarks));
    Show_Date(DTPicker1[0], c.Contract_Date_3);
    Show_Date(DTPicker1[1], c.Contract_Date_4);
    Show_Date(DTPicker1[2], c.Contract_Date_1);
    Show_Date(DTPicker1[3], c.Contract_Date_2);
    Text1[1]->setText(QString::number(c.Estimate_Amount));
    Text1[2]->setText(QString::number(c.Planned_Price));
    if (c.Client_Code > 0) Select_Code(Combo1[0], c.Client_Code);
    // Here 0 is looked up as a code like any other, whereas the office and the two parties are
    // looked up only from 1 upwards.
    if (c.Section_Code >= 0) Select_Code(Combo1[1], c.Section_Code);
    if (c.Briefing_Party_Code > 0) Select_Code(Combo1[2], c.Briefing_Party_Code);
    if (c.Bidding_Party_Code > 0) Select_Code(Combo1[3], c.Bidding_Party_Code);
    // Copied once before the loop, so the list is not read again for each of the fifteen rows.
    const auto contractors = Entries(Combo3);
    for (int i = 0; i < 15; ++i) {
        if (c.Bidder_Codes[i + 1] < 1) continue;
        // A code that no entry carries leaves the box's text untouched.
        if (auto e = Last_Entry_With_Code(contractors, c.Bidder_Codes[i + 1]))
            Text2[i]->setText(QString::fromStdString(*e));
        if (c.Bidder_Marks[i + 1] == 1) Check1[i]->setChecked(true);
    }
}

void Data_input::Command1_Click(int index) {
    if (index == 0) {
        // A click on the button need not take the focus from the box typed into; a date or a figure refused
        // now stops OK, the window staying on its box.
        if (!platform::Settle_Date_Boxes(this)) return;
        if (!platform::Settle_Number_Boxes(this)) return;
        // The records are filled before enable_project_ runs, so whatever it enables finds the new
        // data. An empty function is passed over, as calling one would throw.
        Save_Data();
        if (enable_project_) enable_project_();
    }
    // Closing any other way stores nothing.
    platform::Close_With_Frame(this);
}

void Data_input::List1_DblClick() {
    // The row is the one whose box last got a key press. The whole entry is copied, so Save_Data
    // can read its code from the box's text.
    if (QListWidgetItem* item = List1->currentItem()) Text2[current_row_]->setText(item->text());
    List1->hide();
}

// Runs for each key press in a contractor box, not just Enter: the row is noted and the old
// matches are dropped before the key is looked at.
void Data_input::Contractor_Key(int row, int key) {
    current_row_ = row;
    List1->clear();
    // Directly below the row's box: the left column from 4560 twips down, the right one from 1680.
    const int left = row < 8 ? 840 : 5640;
    // Both columns start level: row 0 gives 4560, and row 8 gives 1680 + 360 * 8 = 4560. Rows 1
    // and 9 likewise both give 4920.
    const int top = row < 8 ? 4560 + 360 * row : 1680 + 360 * row;
    List1->setGeometry(Px(left), Px(top), List1->width(), List1->height());
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // Enter in an empty box starts no search.
        if (Text2[row]->text().isEmpty()) return;
        List1->show();
        List1->raise();
        for (const std::string& m : Entries_Containing(Entries(Combo3), Text2[row]->text().toStdString()))
            List1->addItem(QString::fromStdString(m));
        // Without a match the list is hidden again, so no empty frame covers the boxes below.
        if (List1->count() == 0) List1->hide();
    } else if (key == Qt::Key_Escape) {
        List1->hide();
    }
}

bool Data_input::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        for (int i = 0; i < 15; ++i)
            if (watched == Text2[i]) {
                // The key is handled before the box itself sees it. Enter and Escape end here;
                // other keys go on to the box as normal typing.
                Contractor_Key(i, key);
                if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) return true;
            }
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            for (int i = 0; i < 6; ++i)
                if (watched == Text1[i]) {
                    // Enter follows the index, from Text1[0] up to Text1[6]. The loop stops at 5
                    // because the last box has no successor, and i + 1 would run past the array.
                    Text1[i + 1]->setFocus();
                    return true;
                }
    } else if (e->type() == QEvent::FocusIn) {
        // Queued so that it runs once the focus event is over; a mouse press that brings the focus
        // would otherwise set the caret afterwards and undo the selection. The contractor boxes
        // are not in Text1 and keep their caret.
        for (auto* t : Text1)
            if (watched == t) QMetaObject::invokeMethod(t, &QLineEdit::selectAll, Qt::QueuedConnection);
    }
    return QWidget::eventFilter(watched, e);
}

}  // namespace valkaro::app
