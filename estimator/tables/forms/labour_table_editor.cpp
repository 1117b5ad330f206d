#include "estimator/tables/forms/labour_table_editor.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>

#include "common/numbers.h"
#include "common/paths.h"
#include "common/seq_file.h"
#include "common/twips.h"
#include "estimator/tables/table_run_cache.h"
#include "platform/desktop/area_window.h"
#include "platform/desktop/desktop.h"
#include "platform/desktop/heading_grid.h"
#include "platform/desktop/message_box.h"
#include "platform/desktop/number_box.h"

namespace valkaro::tables {

Labour_Table_Editor::Labour_Table_Editor(Global_Block& g, const Editor_Setup& setup, QWidget* parent)
    : QWidget(parent), g_(g), setup_(setup) {
    setWindowTitle(QString::fromUtf8(setup.caption));
    Ask_Overwrite = [this](const QString& title, const QString& text) {
        // The estimator's own ＯＫ writes what the editor shows to the table it names; キャンセル closes an
        // editor that closes after ＯＫ without its entries.
        return platform::Ok_Cancel_Box(this, title, text, common::Default_Answer::Accept);
    };
    Report_Failure = [this](const QString& title, const QString& text) {
        platform::Warning_Box(this, title, text);
    };
    Report_Notice = [this](const QString& title, const QString& text) {
        platform::Notice_Box(this, title, text);
    };
    Report_Refusal = [this](const QString& title, const QString& text) {
        platform::Warning_Box(this, title, text);
    };
    Ask_Unwritten = [this](const QString& title, const QString& text) {
        // キャンセル, the default, loses nothing: the window stays with what was typed.
        switch (platform::Message_Box(this, QMessageBox::Question, title, text,
                                      QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel,
                                      QMessageBox::Cancel)) {
            case QMessageBox::Save:
                return Unwritten_Answer::Write;
            case QMessageBox::Discard:
                return Unwritten_Answer::Drop;
            default:
                return Unwritten_Answer::Keep;
        }
    };

    auto* outer = new QVBoxLayout(this);
    auto* head = head_ = new QGridLayout;
    outer->addLayout(head);
    Combo2 = new QComboBox(this);
    Combo2->setObjectName("Combo2");
    for (std::string_view item : Table_Set_List) Combo2->addItem(Q(item));
    Combo2->setCurrentIndex(-1);
    for (int i = 0; i < 3; ++i) {
        Combo1[static_cast<std::size_t>(i)] = new QComboBox(this);
        Combo1[static_cast<std::size_t>(i)]->setObjectName(QString("Combo1_%1").arg(i));
        Combo1[static_cast<std::size_t>(i)]->setMinimumWidth(220);
    }
    for (const Catalogue_Work_Type& w : setup.catalogue->work_types) Combo1[2]->addItem(Q(w.name));
    Combo1[2]->setCurrentIndex(-1);
    head->addWidget(new QLabel("１）歩掛番号"), 0, 0);
    head->addWidget(Combo2, 0, 1);
    head->addWidget(new QLabel("２）工　　種"), 1, 0);
    head->addWidget(Combo1[2], 1, 1, 1, 3);
    head->addWidget(new QLabel("３）種　　類"), 2, 0);
    head->addWidget(Combo1[0], 2, 1);
    head->addWidget(new QLabel("４）内　　容"), 2, 2);
    head->addWidget(Combo1[1], 2, 3);
    head->setColumnStretch(4, 1);

    body_ = new QGridLayout;
    body_->setHorizontalSpacing(2);
    body_->setVerticalSpacing(1);
    outer->addLayout(body_);

    auto* foot = new QHBoxLayout;
    status_ = new QLabel(this);
    status_->setObjectName("Status");
    status_->setWordWrap(true);
    // Room for what the status says of a table it could not read whole or of a box emptied, path and all:
    // the row of the buttons alone would cut a wrapped text at its top and bottom.
    status_->setMinimumHeight(status_->fontMetrics().lineSpacing() * 3 + 4);
    foot->addWidget(status_, 1);
    Command1[0] = new QPushButton("Ｏ　Ｋ", this);
    Command1[1] = new QPushButton("キャンセル", this);
    Command1[0]->setEnabled(false);
    platform::Stores_Figures(Command1[0]);
    for (int i = 0; i < 2; ++i) {
        Command1[static_cast<std::size_t>(i)]->setObjectName(QString("Command1_%1").arg(i));
        foot->addWidget(Command1[static_cast<std::size_t>(i)]);
        connect(Command1[static_cast<std::size_t>(i)], &QPushButton::clicked, this,
                [this, i] { Command1_Click(i); });
    }
    outer->addLayout(foot);
    outer->addStretch(1);

    connect(Combo2, &QComboBox::activated, this, &Labour_Table_Editor::Combo2_Click);
    connect(Combo1[2], &QComboBox::activated, this,
            [this](int position) { Choice_Made(2, position, &Labour_Table_Editor::Choose_Work_Type); });
    connect(Combo1[0], &QComboBox::activated, this,
            [this](int position) { Choice_Made(0, position, &Labour_Table_Editor::Choose_Kind); });
    connect(Combo1[1], &QComboBox::activated, this,
            [this](int position) { Choice_Made(1, position, &Labour_Table_Editor::Choose_Content); });
}

int Labour_Table_Editor::Work_Type() const {
    return Combo1[2]->currentIndex();
}

void Labour_Table_Editor::Combo2_Click(int position) {
    // Choosing another set reads nothing: OK then writes the table shown into that set's folder.
    B_no = Table_Set_Suffix(position, setup_.agri_edition ? g_.Initial_Settings.Agri_Edition_Setting()
                                                          : g_.Initial_Settings.Edition_Setting());
}

void Labour_Table_Editor::Choice_Made(std::size_t list, int position,
                                      void (Labour_Table_Editor::*choose)(int)) {
    // Each step of the cascade lets the table shown go: another work type or kind leaves no table to write
    // to, and a content, even the one shown, is read anew over what was typed.
    if (!Lets_Table_Go()) {
        // Put back as no choice of the estimator's: nothing is read and nothing asked again.
        Combo1[list]->setCurrentIndex(chosen_[list]);
        return;
    }
    (this->*choose)(position);
}

void Labour_Table_Editor::Note_Choices() {
    for (std::size_t i = 0; i < Combo1.size(); ++i) chosen_[i] = Combo1[i]->currentIndex();
}

void Labour_Table_Editor::Choose_Work_Type(int work_type) {
    Set_Shown_File("");
    Combo1[0]->clear();
    Combo1[1]->clear();  // a content of the earlier kind would name a table of another work type
    auto kinds = setup_.catalogue->Kinds(work_type);
    for (const Catalogue_Kind& k : kinds) Combo1[0]->addItem(Q(k.name));
    Combo1[0]->setCurrentIndex(-1);
    Work_Type_Chosen(work_type);
    if (kinds.size() == 1 && Auto_Kind(work_type)) {
        Combo1[0]->setCurrentIndex(0);
        Choose_Kind(0);
    }
    Note_Choices();
}

void Labour_Table_Editor::Choose_Kind(int kind) {
    if (kind < 0) return;
    Set_Shown_File("");
    Buka_no1 = kind;
    Combo1[1]->clear();
    auto contents = setup_.catalogue->Contents(Work_Type(), kind);
    for (std::string_view c : contents) Combo1[1]->addItem(Q(c));
    Combo1[1]->setCurrentIndex(-1);
    Kind_Chosen(kind);
    if (contents.size() == 1 && Auto_Content(Work_Type(), kind)) {
        Combo1[1]->setCurrentIndex(0);
        Choose_Content(0);
    }
    Note_Choices();
}

void Labour_Table_Editor::Choose_Content(int content) {
    if (content < 0) return;
    Buka_no2 = content;
    Content_Chosen(content);
    Buka_Read();
    Table_Read();
    Exit_Data();
    // Which of the figures it could not read the window shows is known once its boxes show the table.
    if (!as_written_.empty() || !not_whole_.empty()) status_->setText(Q(read_text_ + Figures_Text()));
    written_entries_ = Entries();
    Note_Choices();
}

namespace {

// What the status and OK say of a table not read whole.
constexpr const char* Kept_Text =
    "読み切れていない歩掛なので、ＯＫでも書き込みません。ファイルはそのまま残します。";

// Names as a status lists them: the first few, and the rest counted.
std::string Name_List(const std::vector<std::string>& names) {
    constexpr std::size_t Named = 5;
    std::string list;
    for (std::size_t i = 0; i < names.size() && i < Named; ++i) list += (i > 0 ? "、" : "") + names[i];
    if (names.size() > Named) list += "、ほか " + std::to_string(names.size() - Named) + " か所";
    return list;
}

}  // namespace

void Labour_Table_Editor::Buka_Read() {
    std::string name = setup_.catalogue->File_Name(Work_Type(), Buka_no1, Buka_no2);
    table_ = New_Table();
    table_is_new_ = true;
    as_written_.clear();
    figure_boxes_.clear();
    shown_boxes_.clear();
    not_whole_.clear();
    read_text_.clear();
    if (name.empty()) return;
    std::filesystem::path path = Table_File_Path(common::Program_Folder(), B_no, name);
    read_path_ = path.string();
    Table_Read_Result read = tables::Buka_Read(path, Format(), table_);
    if (read.ok) {
        status_->clear();
        table_is_new_ = false;
    } else if (read.whole && !read.as_written.empty()) {
        // Read whole but for figures it could not read: each is shown as the file wrote it, and written
        // back so (the status names them once the boxes show them).
        as_written_ = std::move(read.as_written);
        status_->clear();
        table_is_new_ = false;
    } else if (read.missing) {
        // No file stood: the table is new, and OK writes it.
        table_ = New_Table();
        status_->setText(Q(read.message) + "新しい歩掛として表示します。");
    } else if (read.cut_short || read.bad_figures) {
        // What the file holds up to where it stopped (or but for a version that does not read) is shown, a
        // figure it could not read as the file wrote it, the rest as in a new table; OK leaves the file as it
        // is.
        not_whole_ = read.message;
        as_written_ = std::move(read.as_written);
        read_text_ = read.message +
                     (read.cut_short ? "読めたところまで表示します。" : "読めない値のほかを表示します。");
        table_is_new_ = false;
    } else {
        // Nothing of the unreadable file, and nothing of the table shown before, is shown; OK leaves the file
        // as it is.
        not_whole_ = read.message;
        table_ = New_Table();
        read_text_ = read.message + "表示しているのは新しい歩掛の値です。";
    }
    if (!not_whole_.empty()) status_->setText(Q(read_text_ + Kept_Text));
    g_.Labour_Table_Buffer = table_;
    Set_Shown_File(name);
}

void Labour_Table_Editor::Command1_Click(int index) {
    if (index == 1) {
        Close_Dropping();
        return;
    }
    const Write_Outcome outcome = Store_And_Write();
    // A window that closes after OK stays open when the write failed, so that nothing typed is lost.
    if (outcome != Write_Outcome::Failed && outcome != Write_Outcome::Refused && setup_.close_after_ok)
        Close_Dropping();
}

Labour_Table_Editor::Write_Outcome Labour_Table_Editor::Store_And_Write() {
    // A click on the button need not take the focus from the box typed into. A text refused now stops OK:
    // nothing is stored, asked or written, and the window stays on the box.
    if (!platform::Settle_Number_Boxes(this)) return Write_Outcome::Refused;
    // Nothing is stored before a refusal, so that a figure shown as the file wrote it stays so.
    if (Refuse_Write()) return Write_Outcome::Refused;
    Save_Data();
    g_.Labour_Table_Buffer = table_;
    return Buka_Write();
}

void Labour_Table_Editor::Close_Dropping() {
    const QPointer<Labour_Table_Editor> self(this);
    dropping_ = true;
    platform::Close_With_Frame(this);
    if (self) dropping_ = false;
}

void Labour_Table_Editor::closeEvent(QCloseEvent* event) {
    if (!dropping_ && !Closes_At_Word()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

bool Labour_Table_Editor::Closes_At_Word() {
    return Unwritten_Settled(
        "保存：データを上書きして閉じます。\n"
        "変更を破棄：入力した値を書き込まないで閉じます。\n"
        "キャンセル：閉じません。入力した値はそのまま残ります。");
}

bool Labour_Table_Editor::Lets_Table_Go() {
    return Unwritten_Settled(
        "保存：データを上書きしてから、選んだ歩掛に切り替えます。\n"
        "変更を破棄：入力した値を書き込まないで、選んだ歩掛に切り替えます。\n"
        "キャンセル：切り替えません。入力した値はそのまま残ります。");
}

bool Labour_Table_Editor::Unwritten_Settled(const char* answers) {
    // What was typed and not yet left is part of what is asked about; a text refused keeps the window as it
    // is, on its box.
    if (!platform::Settle_Number_Boxes(this)) return false;
    if (!Holds_Unwritten()) return true;
    const QString question =
        Q("入力した値を歩掛ファイル " + Write_Path().string() + " に書き込んでいません。\n\n") +
        QString::fromUtf8(answers);
    switch (Ask_Unwritten(QString::fromUtf8(setup_.question_title), question)) {
        case Unwritten_Answer::Drop:
            return true;
        case Unwritten_Answer::Keep:
            return false;
        case Unwritten_Answer::Write:
            break;
    }
    // The answer is the overwrite question's ＯＫ: one command asks one question. A write refused or failed
    // keeps the window as it is, with what was typed.
    write_answered_ = true;
    const Write_Outcome outcome = Store_And_Write();
    write_answered_ = false;
    return outcome == Write_Outcome::Written;
}

bool Labour_Table_Editor::Holds_Unwritten() const {
    return !shown_file_.empty() && Entries() != written_entries_;
}

namespace {

constexpr const char* Stores_Nothing_Property = "valkaro_stores_nothing";

}  // namespace

void Labour_Table_Editor::Stores_Nothing(QWidget* control) {
    control->setProperty(Stores_Nothing_Property, true);
}

QStringList Labour_Table_Editor::Entries() const {
    QStringList entries;
    for (const QLineEdit* box : findChildren<QLineEdit*>()) {
        // The totals worked out from the figures are no entries, nor the box inside a list.
        if (box->isReadOnly() || qobject_cast<const QComboBox*>(box->parentWidget())) continue;
        entries << box->objectName() + "=" + box->text();
    }
    for (const QComboBox* list : findChildren<QComboBox*>()) {
        if (list == Combo2 || std::find(Combo1.begin(), Combo1.end(), list) != Combo1.end() ||
            list->property(Stores_Nothing_Property).toBool())
            continue;
        entries << list->objectName() + "=" + QString::number(list->currentIndex()) + ":" +
                       list->currentText();
    }
    return entries;
}

std::filesystem::path Labour_Table_Editor::Write_Path() const {
    return Table_File_Path(common::Program_Folder(), B_no, shown_file_);
}

bool Labour_Table_Editor::Refuse_Write() {
    if (shown_file_.empty()) return false;
    std::string why;
    const std::filesystem::path path = Write_Path();
    if (!not_whole_.empty()) {
        why = not_whole_ + Kept_Text;
    } else if (table_is_new_ && Find_Table_Path(path)) {
        // The table shown is new, its file missing when it was chosen; a file stands there now (another
        // table set was chosen, or another program wrote it), which the window never read.
        why = "歩掛ファイル " + path.string() +
              " があります。新しい歩掛はファイルのないところにだけ書き込みます。ファイルはそのまま残します。"
              "この歩掛を選び直して読んでから直してください。";
    } else {
        // A box that showed a figure and is empty now: a figure, 0 included, must be typed. A line's
        // quantity prices only while the line keeps its code or name; emptied with them, the line is gone.
        std::map<Figure_Place, std::string> emptied;  // in the order of the table's members
        for (const auto& [box, shown] : shown_boxes_) {
            if (!box->text().trimmed().isEmpty()) continue;
            if (shown.code && shown.code->text().isEmpty() && shown.name->text().isEmpty()) continue;
            emptied[shown.place] = Figure_Name(table_, Format(), shown.place);
        }
        if (emptied.empty()) return false;
        std::vector<std::string> names;
        for (auto& [place, name] : emptied) names.push_back(std::move(name));
        why = "空にした値があります: " + Name_List(names) +
              "。空の値は書き込みません。値（0 なら 0）を入力してから、"
              "もう一度ＯＫを押してください。歩掛ファイル " +
              path.string() + " には何も書き込んでいません。";
    }
    status_->setText(Q(why));
    Report_Failure(QString::fromUtf8(setup_.question_title), Q(why));
    return true;
}

Labour_Table_Editor::Write_Outcome Labour_Table_Editor::Buka_Write() {
    if (shown_file_.empty()) return Write_Outcome::Not_Asked;
    QString title = QString::fromUtf8(setup_.question_title);
    if (!write_answered_ && !Ask_Overwrite(title, "データを上書きします。")) return Write_Outcome::Cancelled;
    const std::filesystem::path path = Write_Path();
    Table_Write_Result written = tables::Buka_Write(path, Format(), table_, as_written_);
    if (!written.ok) {
        status_->setText(Q(written.message));
        Report_Failure(title, Q(written.message));
        return Write_Outcome::Failed;
    }
    std::string done =
        written.message.empty() ? "歩掛ファイル " + path.string() + " を書き込みました。" : written.message;
    if (!as_written_.empty())
        done += "読めない値 " + std::to_string(as_written_.size()) +
                " か所は書かれていたとおりに書き戻しました。値を入力するまで、計算はこの歩掛を読みません。";
    status_->setText(Q(done));
    table_is_new_ = false;  // the file is the table shown now
    written_entries_ = Entries();
    if (!written.notice.empty()) Report_Notice(title, Q(written.notice));
    return Write_Outcome::Written;
}

namespace {

// Figures as a status names them, each with its text as written (a blank one said to be so).
std::string Figure_List(const std::vector<const Written_Figure*>& figures) {
    std::vector<std::string> names;
    for (const Written_Figure* figure : figures)
        names.push_back(figure->where + (figure->text.empty()
                                             ? std::string("（空）")
                                             : "「" + common::Shown_Value_Text(figure->text) + "」"));
    return Name_List(names);
}

}  // namespace

std::string Labour_Table_Editor::Figures_Text() const {
    std::string text;
    if (!as_written_.empty()) {
        std::vector<const Written_Figure*> shown, hidden;
        for (const Written_Figure& figure : as_written_) {
            const auto box = figure_boxes_.find(figure.place);
            (box != figure_boxes_.end() && box->second->isVisibleTo(this) ? shown : hidden)
                .push_back(&figure);
        }
        if (read_text_.empty()) text = "歩掛ファイル " + read_path_ + " に読めない値があります。";
        if (!shown.empty()) text += "書かれているとおりに表示した値: " + Figure_List(shown) + "。";
        if (!hidden.empty()) text += "この画面に表示しない値: " + Figure_List(hidden) + "。";
    }
    if (!not_whole_.empty()) return text + Kept_Text;
    if (as_written_.empty()) return {};
    return text + "入力し直さない値は、ＯＫでも書かれていたとおりに書き戻します。";
}

void Labour_Table_Editor::Show_Figure(QLineEdit* box, const double& figure, bool shown) {
    if (const Written_Figure* written = Find_Figure(as_written_, Place_Of(table_, figure))) {
        box->setText(Q(written->text));
        figure_boxes_[written->place] = box;
    } else {
        box->setText(shown ? Number_Box_Text(figure) : QString());
    }
    Note_Shown(box, Place_Of(table_, figure));
}

void Labour_Table_Editor::Note_Shown(const QLineEdit* box, Figure_Place place, const QLineEdit* code,
                                     const QLineEdit* name) {
    // A box left empty (a blank figure as written, a 0 shown so) is no figure the estimator emptied; one
    // emptied over a 0 stores the 0 that stood there, and prices nothing that was not priced before.
    const std::optional<double> shown = common::Typed_Number(S(box->text()));
    if (box->text().trimmed().isEmpty() || (shown && *shown == 0))
        shown_boxes_.erase(box);
    else
        shown_boxes_[box] = {place, code, name};
}

bool Labour_Table_Editor::Keeps_As_Written(const double& figure, const QWidget* control) {
    const Figure_Place place = Place_Of(table_, figure);
    const auto written = std::find_if(as_written_.begin(), as_written_.end(),
                                      [place](const Written_Figure& f) { return f.place == place; });
    if (written == as_written_.end()) return false;
    const auto shown = figure_boxes_.find(place);
    if (shown != figure_boxes_.end() && shown->second == control) {
        const auto* box = qobject_cast<const QLineEdit*>(control);
        const auto* list = qobject_cast<const QComboBox*>(control);
        if ((box && box->text() == Q(written->text)) || (list && list->currentIndex() < 0)) return true;
    }
    as_written_.erase(written);
    return false;
}

void Labour_Table_Editor::Store_Figure(const QLineEdit* box, double& figure) {
    platform::Settle_Number_Box(box);
    if (!Keeps_As_Written(figure, box)) figure = Box_Number(box);
}

void Labour_Table_Editor::Show_Choice(QComboBox* list, const double& figure, int position) {
    if (const Written_Figure* written = Find_Figure(as_written_, Place_Of(table_, figure))) {
        list->setCurrentIndex(-1);
        figure_boxes_[written->place] = list;
    } else {
        list->setCurrentIndex(position);
    }
}

void Labour_Table_Editor::Store_Choice(const QComboBox* list, double& figure, double chosen) {
    if (!Keeps_As_Written(figure, list)) figure = chosen;
}

bool Labour_Table_Editor::Show_Line(const Item_Line& line, bool shown, const std::string& code,
                                    const Strings<5>& fields, bool zero_empty) {
    const Written_Figure* unit = Find_Figure(as_written_, Place_Of(table_, fields[3]));
    const Written_Figure* quantity = Find_Figure(as_written_, Place_Of(table_, fields[4]));
    const Written_Figure* loss_rate = Find_Figure(as_written_, Place_Of(table_, fields[5]));
    if (!shown && !unit && !quantity && !loss_rate) return false;
    line.Show(code, fields, zero_empty);
    if (unit) {
        Show_Unit(line.unit, fields[3], true);
        figure_boxes_[unit->place] = line.unit;
    }
    if (quantity) figure_boxes_[quantity->place] = line.qty;
    if (loss_rate && line.fifth) figure_boxes_[loss_rate->place] = line.fifth;
    // A loss rate left blank is no loss, as the tables write it; a quantity must stand while the line does.
    Note_Shown(line.qty, Place_Of(table_, fields[4]), line.code, line.name);
    return true;
}

void Labour_Table_Editor::Store_Line(const Item_Line& line, bool shown, std::string& code,
                                     Strings<5>& fields) {
    line.Store(shown, code, fields);
    for (const std::string* field : {&fields[3], &fields[4], &fields[5]})
        std::erase_if(as_written_, [&](const Written_Figure& f) {
            return f.place == Place_Of(table_, *field) && f.text != *field;
        });
}

void Labour_Table_Editor::Show_Single_Values(QLineEdit* base, std::span<QLineEdit* const, 3> rates) {
    Show_Figure(base, table_.Base_Quantity);
    Show_Figure(rates[0], table_.Sundries_Rate);
    Show_Figure(rates[1], table_.Daily_Output);
    Show_Figure(rates[2], table_.Material_Rate);
}

void Labour_Table_Editor::Store_Single_Values(const QLineEdit* base, std::span<QLineEdit* const, 3> rates) {
    Store_Figure(base, table_.Base_Quantity);
    Store_Figure(rates[0], table_.Sundries_Rate);
    Store_Figure(rates[1], table_.Daily_Output);
    Store_Figure(rates[2], table_.Material_Rate);
}

void Labour_Table_Editor::Set_Shown_File(std::string name) {
    shown_file_ = std::move(name);
    Command1[0]->setEnabled(!shown_file_.empty());
}

void Labour_Table_Editor::On_Enter(QWidget* from, std::function<void()> action) {
    from->installEventFilter(this);
    enter_actions_[from] = std::move(action);
}

void Labour_Table_Editor::Select_All_On_Focus(QLineEdit* box) {
    box->installEventFilter(this);
}

void Labour_Table_Editor::Keep_Caret_On_Focus(QLineEdit* box) {
    keep_caret_.insert(box);
}

QLineEdit* Labour_Table_Editor::New_Box(const QString& name, int width) {
    auto* box = new QLineEdit(this);
    box->setObjectName(name);
    box->setFixedWidth(width);
    Select_All_On_Focus(box);
    return box;
}

QLineEdit* Labour_Table_Editor::New_Number_Box(const QString& name, int width) {
    QLineEdit* box = New_Box(name, width);
    Take_Numbers(box);
    return box;
}

void Labour_Table_Editor::Take_Numbers(QLineEdit* box) {
    platform::Take_Numbers(box, [this](QLineEdit*, const QString& message) {
        if (Report_Refusal) Report_Refusal(QString::fromUtf8(setup_.caption), message);
    });
}

void Labour_Table_Editor::Focus(QWidget* w) {
    if (w && w->isVisibleTo(w->window())) w->setFocus(Qt::OtherFocusReason);
}

bool Labour_Table_Editor::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            auto found = enter_actions_.find(watched);
            if (found != enter_actions_.end()) found->second();
            return true;
        }
    } else if (event->type() == QEvent::FocusIn && setup_.select_all && !keep_caret_.contains(watched)) {
        if (auto* box = qobject_cast<QLineEdit*>(watched))
            QTimer::singleShot(0, box, [box] { box->selectAll(); });
    }
    return QWidget::eventFilter(watched, event);
}

namespace {

// The material-price rows loaded, 1 to the count the prices give, within the table's room.
std::size_t Price_Rows(const Global_Block& g) {
    int rows = std::min<int>(g.Price_Counts.Material_Count,
                             static_cast<int>(g.Material_Price_Table.Code.size()) - 1);
    return static_cast<std::size_t>(std::max(rows, 0));
}

}  // namespace

std::array<QLabel*, 8> Labour_Table_Editor::Lay_Out_Single_Values(QGridLayout* grid, QLineEdit*& base,
                                                                  std::span<QLineEdit*, 3> rates) {
    std::array<QLabel*, 8> captions{};
    auto caption = [this, &captions](std::size_t k, const char* text) {
        captions[k] = new QLabel(QString::fromUtf8(text), this);
        return captions[k];
    };
    grid->addWidget(caption(0, "５）基準値"), 0, 0);
    grid->addWidget(caption(1, "６）雑　品"), 0, 1, 1, 2);
    grid->addWidget(caption(2, "７）１日当たりの作業量"), 0, 4, 1, 2);
    grid->addWidget(caption(3, "８）材料費"), 0, 6, 1, 2);
    base = New_Number_Box("Text3");
    for (std::size_t i = 0; i < 3; ++i) rates[i] = New_Number_Box(QString("Text7_%1").arg(i));
    grid->addWidget(base, 1, 0);
    grid->addWidget(caption(4, "材料費計の"), 1, 1);
    grid->addWidget(rates[0], 1, 2);
    grid->addWidget(caption(5, "％"), 1, 3);
    grid->addWidget(rates[1], 1, 4);
    grid->addWidget(caption(6, "人件費計の"), 1, 6);
    grid->addWidget(rates[2], 1, 7);
    grid->addWidget(caption(7, "％"), 1, 8);
    return captions;
}

void Labour_Table_Editor::Lay_Out_Reference_Texts(QGridLayout* grid, int top, QLineEdit*& page,
                                                  QLineEdit*& item) {
    grid->addWidget(new QLabel("１３）歩掛頁番号", this), top, 0);
    grid->addWidget(new QLabel("１４）歩掛項目番号", this), top, 2, 1, 2);
    page = new QLineEdit(this);
    page->setObjectName("Text10");
    item = new QLineEdit(this);
    item->setObjectName("Text11");
    grid->addWidget(page, top + 1, 0, 1, 2);
    grid->addWidget(item, top + 1, 2, 1, 3);
}

void Labour_Table_Editor::Lay_Out_Survey_Crew(QGridLayout* grid, const Survey_Boxes& boxes,
                                              std::initializer_list<const char*> grade_heads, int text_span) {
    const std::size_t columns = grade_heads.size() - 1;  // the first head stands over the office/field lists
    grid->addWidget(new QLabel("５）作業区分", this), 0, 0);
    for (std::size_t r = 0; r < boxes.names.size(); ++r) {
        const int row = 1 + static_cast<int>(r);
        boxes.names[r] = New_Box(QString("Text2_%1").arg(r), 170);
        boxes.office[r] = new QComboBox(this);
        boxes.office[r]->setObjectName(QString("Combo1_%1").arg(r + 3));
        for (std::string_view item : Office_Field_List) boxes.office[r]->addItem(Q(item));
        boxes.office[r]->setCurrentIndex(-1);
        grid->addWidget(boxes.names[r], row, 0);
        grid->addWidget(boxes.office[r], row, 1);
        for (std::size_t c = 0; c < columns; ++c)
            grid->addWidget(boxes.figures[r * columns + c], row, 2 + static_cast<int>(c));
    }
    platform::Head_Columns(*grid, 0, 1, grade_heads);
    grid->addWidget(new QLabel("６）費目の割合（％）", this), 7, 0);
    for (std::size_t row = 0; row < 2; ++row) {
        grid->addWidget(boxes.expense_labels[row], 8 + static_cast<int>(row), 1);
        for (std::size_t c = 0; c < 3; ++c)
            grid->addWidget(boxes.figures[boxes.expenses + 3 * row + c], 8 + static_cast<int>(row),
                            2 + static_cast<int>(c));
    }
    platform::Head_Columns(*grid, 7, 2, {"機械経費", "通信運搬費等", "材料費"});
    grid->addWidget(new QLabel("７）基準値", this), 10, 0);
    grid->addWidget(boxes.figures.back(), 10, 2);
    grid->addWidget(new QLabel("８）歩掛頁番号", this), 11, 0);
    boxes.page = new QLineEdit(this);
    boxes.page->setObjectName("Text3");
    grid->addWidget(boxes.page, 11, 1, 1, text_span);
    grid->addWidget(new QLabel("９）歩掛項目番号", this), 12, 0);
    boxes.item = new QLineEdit(this);
    boxes.item->setObjectName("Text4");
    grid->addWidget(boxes.item, 12, 1, 1, text_span);
}

void Labour_Table_Editor::Lay_Out_Lines(QGridLayout* grid, int top, const Line_Boxes& boxes, int units,
                                        bool foreign_unchosen) {
    for (std::size_t r = 0; r < boxes.code.size(); ++r) {
        const int row = top + static_cast<int>(r);
        boxes.code[r] = New_Box(QString("%1_%2").arg(boxes.code_name).arg(r), 150);
        for (std::size_t k = 0; k < 3; ++k) {
            const QString name = QString("%1_%2").arg(boxes.fields_name).arg(3 * r + k);
            boxes.fields[3 * r + k] = k == 2 ? New_Number_Box(name) : New_Box(name, 150);
        }
        boxes.unit[r] = new QComboBox(this);
        boxes.unit[r]->setObjectName(QString("%1_%2").arg(boxes.unit_name).arg(r));
        Fill_Unit_List(boxes.unit[r], units, foreign_unchosen);
        if (!boxes.fifth.empty())
            boxes.fifth[r] = New_Number_Box(QString("%1_%2").arg(boxes.fifth_name).arg(r));
        grid->addWidget(boxes.code[r], row, 0);
        grid->addWidget(boxes.fields[3 * r], row, 1, 1, 2);
        grid->addWidget(boxes.fields[3 * r + 1], row, 3, 1, 2);
        grid->addWidget(boxes.unit[r], row, 5);
        grid->addWidget(boxes.fields[3 * r + 2], row, 6);
        if (!boxes.fifth.empty()) grid->addWidget(boxes.fifth[r], row, 7);
        On_Enter(boxes.code[r], [this, boxes, r] {
            Code_Lookup(boxes.code[r], boxes.fields[3 * r], boxes.fields[3 * r + 1], boxes.unit[r]);
        });
    }
}

QStringList Labour_Table_Editor::Price_Codes() const {
    QStringList codes;
    for (std::size_t row = 1; row <= Price_Rows(g_); ++row) codes << Q(g_.Material_Price_Table.Code[row]);
    return codes;
}

void Labour_Table_Editor::Code_Lookup(QLineEdit* code, QLineEdit* name, QLineEdit* spec, QComboBox* unit) {
    std::string wanted = S(code->text());
    if (wanted.empty()) return;  // an empty code would match the first empty row behind the prices
    const Material_Price_Table_Record& prices = g_.Material_Price_Table;
    for (std::size_t row = 1; row <= Price_Rows(g_); ++row) {
        if (prices.Code[row] != wanted) continue;
        name->setText(Q(prices.Name[row]));
        spec->setText(Q(prices.Spec[row]));
        Show_Unit(unit, std::to_string(prices.Unit[row]));
        Focus(name);
        return;
    }
}

void Item_Line::Show(const std::string& code_text, const Strings<5>& fields, bool zero_empty) const {
    const auto text = [zero_empty](const std::string& field) {
        return zero_empty && field == "0" ? QString() : QString::fromStdString(field);
    };
    code->setText(QString::fromStdString(code_text));
    name->setText(text(fields[1]));
    spec->setText(text(fields[2]));
    qty->setText(text(fields[4]));
    Show_Unit(unit, fields[3]);
    if (fifth) fifth->setText(QString::fromStdString(fields[5]));
}

namespace {

// A number field as typed, without the grouping of its digits; a box that still shows the field `held` keeps
// it as it stands ("1,200" as the file wrote it is no number a run prices, and stays so until one is typed).
std::string Number_Field(const QLineEdit* box, const std::string& held) {
    platform::Settle_Number_Box(box);
    std::string text = box->text().toStdString();
    if (text == held) return held;
    if (common::Typed_Number(text)) std::erase(text, ',');
    return text;
}

}  // namespace

void Item_Line::Store(bool shown, std::string& code_text, Strings<5>& fields) const {
    const bool typed = !code->text().isEmpty() || !name->text().isEmpty() || !spec->text().isEmpty() ||
                       !qty->text().isEmpty() || (fifth && !fifth->text().isEmpty()) ||
                       unit->currentIndex() >= 0;
    if (!shown && !typed) return;
    code_text = code->text().toStdString();
    fields[1] = name->text().toStdString();
    fields[2] = spec->text().toStdString();
    fields[3] = Unit_Field(unit);
    fields[4] = Number_Field(qty, fields[4]);
    if (fifth) fields[5] = Number_Field(fifth, fields[5]);
}

void Fill_Unit_List(QComboBox* box, int count, bool foreign_unchosen) {
    box->setProperty("Foreign_Unchosen", foreign_unchosen);
    box->clear();
    for (int i = 0; i < count && i < static_cast<int>(Unit_List.size()); ++i) {
        const std::string_view unit = Unit_List[static_cast<std::size_t>(i)];
        box->addItem(QString::fromUtf8(unit.data(), static_cast<int>(unit.size())), i);
    }
    box->setProperty("Unit_Count", box->count());
    box->setProperty("Shown_Position", QVariant());
    box->setCurrentIndex(-1);
}

void Show_Unit(QComboBox* box, const std::string& field, bool as_written) {
    const int units = box->property("Unit_Count").toInt();
    while (box->count() > units) box->removeItem(box->count() - 1);
    int position = common::CInt(common::Val(field));
    if (as_written) {
        box->addItem(QString::fromStdString(field));
        box->setCurrentIndex(box->count() - 1);
    } else if (position < 0) {
        box->setCurrentIndex(-1);
    } else if (position < units) {
        box->setCurrentIndex(position);
    } else if (box->property("Foreign_Unchosen").toBool()) {
        box->setCurrentIndex(-1);
    } else {
        box->addItem(QString::number(position), position);
        box->setCurrentIndex(box->count() - 1);
    }
    // Several texts show the same choice (an empty field and "0" both show unit 0, "23" in the agricultural
    // lists shows none): the field is written back as it was read until another choice is made.
    box->setProperty("Shown_Field", QString::fromStdString(field));
    box->setProperty("Shown_Position", box->currentIndex());
}

std::string Unit_Field(const QComboBox* box) {
    const QVariant shown = box->property("Shown_Position");
    if (shown.isValid() && shown.toInt() == box->currentIndex())
        return box->property("Shown_Field").toString().toStdString();
    if (box->currentIndex() < 0) return "-1";
    return std::to_string(box->currentData().toInt());
}

QString Labour_Table_Editor::Number_Box_Text(double value) {
    return Q(common::Plain_Number_Text(value));
}

double Labour_Table_Editor::Box_Number(const QLineEdit* box) {
    platform::Settle_Number_Box(box);
    return common::Typed_Number(S(box->text())).value_or(0);
}

bool Close_Labour_Table_Editors(QMdiArea& area) {
    for (QMdiSubWindow* sub : area.subWindowList())
        if (qobject_cast<Labour_Table_Editor*>(sub->widget()) && !sub->close()) return false;
    return true;
}

std::vector<std::string> Unwritten_Tables(const QMdiArea& area) {
    std::vector<std::string> tables;
    for (const QMdiSubWindow* sub : area.subWindowList())
        if (const auto* editor = qobject_cast<const Labour_Table_Editor*>(sub->widget());
            editor && editor->Holds_Unwritten())
            tables.push_back(editor->windowTitle().toStdString() + "：" + editor->Write_Path().string());
    return tables;
}

QMdiSubWindow* Show_In_Area(QMdiArea& area, Global_Block& g, const QMetaObject& type,
                            const std::function<Labour_Table_Editor*()>& create) {
    for (QMdiSubWindow* sub : area.subWindowList()) {
        if (sub->widget() && sub->widget()->metaObject() == &type) {
            sub->showNormal();
            area.setActiveSubWindow(sub);
            return sub;
        }
    }
    Labour_Table_Editor* editor = create();
    QMdiSubWindow* sub = platform::Add_To_Area(area, editor);
    // Its close box asks about what was typed: a figure typed is left for the close to take, or to stop at.
    platform::Takes_Typed_Texts(sub);
    sub->setWindowTitle(editor->windowTitle());
    sub->move(common::Px(g.Form_Left), 0);  // Form_Left is in twips
    sub->show();
    return sub;
}

}  // namespace valkaro::tables
