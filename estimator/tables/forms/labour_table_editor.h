// Labour_Table_Editor: what every labour-table editor window shares. A table-set list, the cascade of work
// type, kind and content that names one table file, the OK button that stores the controls and writes the
// table after the overwrite question, Cancel, Enter chains and select-all on focus. Each editor keeps the
// table it read as its own image, so what it does not show is written back from that file and never from
// a table another window read. A figure it could not read (not a number as written, or one that prices no
// line: blank, below 0) is shown as the file wrote it and written back so, unless the estimator types
// another: a table the calculation would not price is never made one it prices from a 0 nobody typed.
// OK writes no table it did not read whole (cut short, of another shape, not CP932, unreadable): what it
// could not read would be lost; a new table is written only where no file stood. Nor does it write a
// figure box the estimator emptied of a figure other than 0: it names the box and writes nothing until a
// figure is typed. A text a number box refuses as OK is pressed stops OK: nothing is stored, asked or
// written, and the window stays open on the box. Entries typed into the table shown and not written are
// asked about before any close (the close box, the program's end) and before a choice of the lists lets the
// table shown go (another work type, kind or content, or the same one read anew): Return keeps the window
// open with them, and the lists as they were.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QWidget>
#include <array>
#include <functional>
#include <map>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "estimator/project/global_block.h"
#include "estimator/tables/catalogues.h"
#include "estimator/tables/labour_table_file.h"

class QCloseEvent;
class QComboBox;
class QGridLayout;
class QMdiArea;
class QMdiSubWindow;

namespace valkaro::tables {

// The eight engineer grades over the crew figures of the soil, design, sewerage and water-supply editors.
inline constexpr std::array<const char*, 8> Engineer_Grades = {"主任技術", "技師長",  "主任技師", "技師(A)",
                                                               "技師(B)",  "技師(C)", "技術員",   "製図工"};

// What differs between the members of the family besides their controls.
struct Editor_Setup {
    const Catalogue* catalogue = nullptr;
    const char* caption = "";         // window caption
    const char* question_title = "";  // title of the overwrite question
    // The agricultural editors take the standard folder ("基本") from the agricultural edition.
    bool agri_edition = false;
    // The window closes after OK has asked its question (and the write, if any, went through).
    bool close_after_ok = false;
    // The number boxes select their whole text when they get the focus.
    bool select_all = true;
};

struct Item_Line;

class Labour_Table_Editor : public QWidget {
    Q_OBJECT
  public:
    Labour_Table_Editor(Global_Block& g, const Editor_Setup& setup, QWidget* parent = nullptr);

    // Controls to the table image, and the image to the controls.
    virtual void Save_Data() = 0;
    virtual void Exit_Data() = 0;

    // The overwrite question (true = OK), the report of a failed write, the notice of a write that went
    // through (who can no longer write the table) and the report of a typed text that a number box refused;
    // message boxes unless replaced.
    std::function<bool(const QString& title, const QString& text)> Ask_Overwrite;
    std::function<void(const QString& title, const QString& text)> Report_Failure;
    std::function<void(const QString& title, const QString& text)> Report_Notice;
    std::function<void(const QString& title, const QString& text)> Report_Refusal;
    // The question before the window closes, or another table is chosen, holding entries not written
    // (Holds_Unwritten): write them as ＯＫ writes them, without asking again; drop them; or keep the window
    // as it is with them, which Return, Escape and the question's close box answer. A message box unless
    // replaced.
    enum class Unwritten_Answer { Write, Drop, Keep };
    std::function<Unwritten_Answer(const QString& title, const QString& text)> Ask_Unwritten;

    // Whether the window shows entries of the table shown that its file does not hold: typed or chosen
    // since the table was read or last written, and not written.
    bool Holds_Unwritten() const;
    // The file ＯＫ writes: the table shown, in the folder of the table set chosen now.
    std::filesystem::path Write_Path() const;

    const Labour_Table_Buffer& Table() const { return table_; }
    // The file the shown table belongs to; empty until a content is chosen, and again after another work
    // type or kind is chosen, so OK never writes the shown values under another table's name.
    const std::string& Shown_File() const { return shown_file_; }
    QString Status_Text() const { return status_->text(); }
    std::string Folder_Suffix() const { return B_no; }

    QComboBox* Combo2 = nullptr;             // table set
    std::array<QComboBox*, 3> Combo1{};      // 0 kind, 1 content, 2 work type
    std::array<QPushButton*, 2> Command1{};  // 0 "Ｏ　Ｋ", 1 "キャンセル"

  protected:
    // The values a table has before its file is read, and what a missing or unreadable file shows.
    virtual Labour_Table_Buffer New_Table() const { return {}; }
    virtual Table_Format Format() const { return Domain_Of(setup_.catalogue->domain).format; }
    // Steps of the cascade after the base's own part.
    virtual void Work_Type_Chosen(int /*work_type*/) {}
    virtual void Kind_Chosen(int /*kind*/) {}
    virtual void Content_Chosen(int /*content*/) {}  // before the read
    virtual void Table_Read() {}                     // after the read, before Exit_Data
    // Whether a single entry is chosen at once.
    virtual bool Auto_Kind(int /*work_type*/) const { return false; }
    virtual bool Auto_Content(int /*work_type*/, int /*kind*/) const { return false; }

    int Work_Type() const;
    // Whether the table shown may give way to another one chosen: nothing typed refused, and entries not
    // written asked about (Ask_Unwritten) and written or dropped. False: the window keeps them as they are.
    bool Lets_Table_Go();
    // The steps of the cascade as a choice in Combo1(2), Combo1(0) and Combo1(1) runs them, once the table
    // shown may go (Lets_Table_Go).
    void Choose_Work_Type(int work_type);
    void Choose_Kind(int kind);
    void Choose_Content(int content);
    // Whether the table shown is a new one, its file missing or unreadable, rather than what a file holds.
    // An unreadable file is kept as it stands: OK writes only a new table of a missing file.
    bool Table_Is_New() const { return table_is_new_; }
    // The area below the cascade where a member puts its controls, and the cascade's own area, whose
    // columns from 5 on are free for a member's controls beside the choice.
    QGridLayout* Body() const { return body_; }
    QGridLayout* Head() const { return head_; }

    // Enter in `from` runs `action`; the box selects its whole text when it gets the focus.
    void On_Enter(QWidget* from, std::function<void()> action);
    void Select_All_On_Focus(QLineEdit* box);
    // The box keeps the default caret when it gets the focus, though the editor's other boxes select all.
    void Keep_Caret_On_Focus(QLineEdit* box);
    // A control that stores nothing (a reference list of codes): what is chosen in it is no entry.
    static void Stores_Nothing(QWidget* control);
    QLineEdit* New_Box(const QString& name, int width = 60);
    // A box that takes numbers: a typed text that is not a number is refused where it was typed
    // (Report_Refusal, titled by the window's caption) and the box shows again what it held.
    QLineEdit* New_Number_Box(const QString& name, int width = 60);
    void Take_Numbers(QLineEdit* box);
    static void Focus(QWidget* w);

    // The single values of the full layout in grid rows 0 and 1: the captions "５）基準値", "６）雑　品",
    // "７）１日当たりの作業量" and "８）材料費" over the base quantity `base` and the three rates `rates`
    // ("Text3", "Text7_0" to "Text7_2"), with "材料費計の", "％", "人件費計の" and "％" beside the rates.
    // Returns the eight captions in that order.
    std::array<QLabel*, 8> Lay_Out_Single_Values(QGridLayout* grid, QLineEdit*& base,
                                                 std::span<QLineEdit*, 3> rates);
    // The reference texts of the full layout: "１３）歩掛頁番号" and "１４）歩掛項目番号" in grid row `top`
    // over the page and item boxes ("Text10", "Text11").
    void Lay_Out_Reference_Texts(QGridLayout* grid, int top, QLineEdit*& page, QLineEdit*& item);

    // The short layout of the surveying editors: six crew rows under "５）作業区分", each a name box (170
    // wide), the office/field list and the figure boxes of the grades `grade_heads`; the two rows of expense
    // percentages under "６）費目の割合（％）" with their row labels; the base quantity under "７）基準値";
    // the page and item texts under "８）歩掛頁番号" and "９）歩掛項目番号", `text_span` columns wide. The
    // member makes the figure boxes (the grades' row by row, then the six percentages from `expenses`, the
    // base quantity last) and the row labels; the rest is made here.
    struct Survey_Boxes {
        std::span<QLineEdit*> names;
        std::span<QComboBox*> office;
        std::span<QLineEdit*> figures;
        std::size_t expenses = 0;
        std::span<QLabel*, 2> expense_labels;
        QLineEdit*& page;
        QLineEdit*& item;
    };
    void Lay_Out_Survey_Crew(QGridLayout* grid, const Survey_Boxes& boxes,
                             std::initializer_list<const char*> grade_heads, int text_span);

    // The boxes of an editor's material or machine lines, one line a grid row: the code, the name, spec
    // (規格) and quantity (three a line), the unit list and, where the editor keeps it, the fifth field (the
    // loss rate); each named after its control array and position ("Text4_7").
    struct Line_Boxes {
        std::span<QLineEdit*> code;
        std::span<QLineEdit*> fields;
        std::span<QComboBox*> unit;
        std::span<QLineEdit*> fifth;
        const char* code_name = "";
        const char* fields_name = "";
        const char* unit_name = "";
        const char* fifth_name = "";
    };
    // Makes the boxes of every line (one a code box) and lays them out from grid row `top`: the code, name
    // and spec 150 wide, name and spec two columns each, then the unit list of the first `units` units (see
    // Fill_Unit_List for `foreign_unchosen`), the quantity and the fifth box, which take numbers. Enter in a
    // code box looks the code up; the members chain the other boxes themselves.
    void Lay_Out_Lines(QGridLayout* grid, int top, const Line_Boxes& boxes, int units, bool foreign_unchosen);

    // Enter in a material or machine code box: the first loaded row of the material prices with exactly that
    // code fills the line's name, spec (規格) and unit, and the name box takes the focus. An empty code
    // looks nothing up.
    void Code_Lookup(QLineEdit* code, QLineEdit* name, QLineEdit* spec, QComboBox* unit);
    // The codes of the loaded material-price rows in row order, for the editors' reference lists; nothing
    // reacts to a choice in them.
    QStringList Price_Codes() const;

    // A figure's box: shows the figure, or, where the table could not read it, its text as the file wrote
    // it (a blank figure an empty box) whatever `shown` says; else, unless `shown`, an empty box.
    void Show_Figure(QLineEdit* box, const double& figure, bool shown = true);
    // Stores a figure's box: one still showing a figure as the file wrote it leaves the figure as it
    // stood, to be written back so; else the figure becomes the box's number.
    void Store_Figure(const QLineEdit* box, double& figure);
    // A figure shown as a choice of a list (an office/field flag): `position`, or no choice where the table
    // could not read the figure; a list left without a choice there leaves it as it stood, else the figure
    // becomes `chosen`.
    void Show_Choice(QComboBox* list, const double& figure, int position);
    void Store_Choice(const QComboBox* list, double& figure, double chosen);
    // Shows a material or machine row in its line when `shown` (the editor's own rule) or when its unit,
    // quantity or loss rate could not be read, so that the estimator sees them; returns whether the row is
    // shown. The line's boxes show the row's texts as they stand, and keep them until the estimator types or
    // chooses another.
    bool Show_Line(const Item_Line& line, bool shown, const std::string& code, const Strings<5>& fields,
                   bool zero_empty);
    // Stores the line into the row as Item_Line::Store does; a unit, quantity or loss rate changed is no
    // longer one the file wrote.
    void Store_Line(const Item_Line& line, bool shown, std::string& code, Strings<5>& fields);
    // The single values of the full and agricultural-surveying layouts in their boxes (those of
    // Lay_Out_Single_Values): the base quantity, the sundries rate, the daily output and the material rate,
    // shown and stored as Show_Figure and Store_Figure do.
    void Show_Single_Values(QLineEdit* base, std::span<QLineEdit* const, 3> rates);
    void Store_Single_Values(const QLineEdit* base, std::span<QLineEdit* const, 3> rates);

    // A number as the boxes show it ("0", "1.5") and a box's text as a number (grouped digits read as they
    // show; 0 for an empty box).
    static QString Number_Box_Text(double value);
    static double Box_Number(const QLineEdit* box);
    static QString Q(std::string_view text) {
        return QString::fromUtf8(text.data(), static_cast<int>(text.size()));
    }
    static std::string S(const QString& text) { return text.toStdString(); }

    bool eventFilter(QObject* watched, QEvent* event) override;
    // Every way of closing the window but キャンセル asks first about entries not written (Ask_Unwritten).
    void closeEvent(QCloseEvent* event) override;

    // Reads the file the current choice names into the table image (a missing or unreadable file shows a new
    // table and says why), and asks, then writes the image back into that file. A member whose own steps carry
    // their own names overrides these with them.
    virtual void Buka_Read();
    enum class Write_Outcome { Not_Asked, Cancelled, Written, Failed, Refused };
    virtual Write_Outcome Buka_Write();

    Global_Block& g_;
    Editor_Setup setup_;
    Labour_Table_Buffer table_;
    std::string B_no;  // folder suffix behind "roro"
    int Buka_no1 = 0;  // kind position
    int Buka_no2 = 0;  // content position

  private:
    // What the status says of the figures the table shown could not read: which they are, how they are
    // shown and which of them this window does not show. Empty when there are none.
    std::string Figures_Text() const;
    // ＯＫ's steps: what was typed taken, the checks of Refuse_Write, the controls stored and the table
    // written. Refused: a text refused, or a write refused, before anything was stored.
    Write_Outcome Store_And_Write();
    // Closes the window without its entries, by the estimator's word (キャンセル, or the overwrite question
    // of an editor that closes after ＯＫ): nothing more is asked.
    void Close_Dropping();
    // Whether the window may close: nothing typed refused, and entries not written asked about and written
    // or dropped.
    bool Closes_At_Word();
    // What the window's entries are now: the text of each box and the choice of each list that ＯＫ stores.
    QStringList Entries() const;
    // Refuses OK before anything is stored, asked or written, saying why, when the table shown was not read
    // whole, is new where a file stands now, or a figure box was emptied; the window stays open with what was
    // typed.
    bool Refuse_Write();
    // A figure box that shows a figure, and the line whose code or name makes its figure price (none: the
    // figure stands alone).
    struct Shown_Box {
        Figure_Place place = 0;
        const QLineEdit* code = nullptr;
        const QLineEdit* name = nullptr;
    };
    void Note_Shown(const QLineEdit* box, Figure_Place place, const QLineEdit* code = nullptr,
                    const QLineEdit* name = nullptr);
    // Whether `figure` stays as the file wrote it: `control` shows it so and the estimator has not changed
    // it (a box's text, or a list left without a choice). One that does not is no longer one the file wrote.
    bool Keeps_As_Written(const double& figure, const QWidget* control);
    // Whether entries not written may go, asked with what each answer does (`answers`): the window's close
    // and a choice of another table ask alike.
    bool Unwritten_Settled(const char* answers);
    void Combo2_Click(int position);
    // The estimator's choice in the list Combo1(`list`): the table shown goes only at his word; kept, the
    // list shows again the choice it had, and nothing is read.
    void Choice_Made(std::size_t list, int position, void (Labour_Table_Editor::*choose)(int));
    void Note_Choices();
    void Command1_Click(int index);
    void Set_Shown_File(std::string name);

    QGridLayout* head_ = nullptr;
    QGridLayout* body_ = nullptr;
    QLabel* status_ = nullptr;
    std::string shown_file_;
    bool table_is_new_ = true;
    // Of the table shown: the figures it could not read, as the file wrote them, each until the estimator
    // types another; the box or list that shows each one; and the file's path and what its read said.
    Figures_As_Written as_written_;
    std::map<Figure_Place, const QWidget*> figure_boxes_;
    std::string read_path_;
    std::string read_text_;
    // Why the file of the table shown was not read whole, naming it; empty when it was, or is missing.
    std::string not_whole_;
    // The figure boxes that showed a figure when the table was shown: one the estimator empties is no figure.
    std::map<const QLineEdit*, Shown_Box> shown_boxes_;
    std::map<QObject*, std::function<void()>> enter_actions_;
    std::set<QObject*> keep_caret_;
    // The entries as the table shown was read or last written: what the file holds.
    QStringList written_entries_;
    // Closing without the entries, by the estimator's word.
    bool dropping_ = false;
    // The positions of Combo1(0) to Combo1(2) as the last choice left them, which a choice kept undone
    // shows again.
    std::array<int, 3> chosen_{-1, -1, -1};
    // The close's question was answered Write: the overwrite question is not asked again.
    bool write_answered_ = false;
};

// One material or machine line of an editor: its code, name, spec (規格), unit and quantity boxes, and the
// box of the fifth field where the editor has one.
struct Item_Line {
    QLineEdit* code = nullptr;
    QLineEdit* name = nullptr;
    QLineEdit* spec = nullptr;
    QComboBox* unit = nullptr;
    QLineEdit* qty = nullptr;
    QLineEdit* fifth = nullptr;

    // Shows a row's code and fields; with `zero_empty` a name, spec (規格) or quantity of "0" shows empty.
    void Show(const std::string& code_text, const Strings<5>& fields, bool zero_empty) const;
    // Stores the boxes into the row, unless the row was not shown and nothing was typed into the line: it
    // then keeps what the file holds. A line without a fifth box leaves the fifth field as it is. The
    // quantity and the fifth field are numbers, stored without the grouping they were typed with ("1,200"
    // as "1200"), as the engines read their fields; a box that still shows its field keeps it as it stands.
    void Store(bool shown, std::string& code_text, Strings<5>& fields) const;
};

// A unit list of the first `count` units of Unit_List, nothing chosen. With `foreign_unchosen` a position the
// list does not offer shows no choice (the agricultural editors); else it is shown as its number.
void Fill_Unit_List(QComboBox* box, int count, bool foreign_unchosen = false);
// Shows a unit field: "-1" (or any negative) chooses nothing, an empty field chooses unit 0 as the engines
// read it; a position the list does not offer is shown as its number, or as no choice in the agricultural
// lists. A field `as_written` (one that names no unit, which a run does not price) is shown as its text, a
// choice of its own, whatever it is.
void Show_Unit(QComboBox* box, const std::string& field, bool as_written = false);
// The unit field of a list: the field as it was shown while the list still shows that choice (so an empty
// field, a foreign position or any other text of it is written back unchanged), else the position chosen,
// or "-1".
std::string Unit_Field(const QComboBox* box);

// Closes every labour-table editor open in `area`, each asking about the entries it holds and has not written
// as its close box does, before the program ends. False when one stays open: the end stops there.
bool Close_Labour_Table_Editors(QMdiArea& area);
// The labour-table editors open in `area` that hold entries not written, each named by its caption and the
// file its ＯＫ writes, for a calculation to say that it priced the tables as their files hold them.
std::vector<std::string> Unwritten_Tables(const QMdiArea& area);

// Shows the editor whose class is `type` in the MDI area, creating its one instance with `create` on first
// use, at the left edge Form_Left and the top; the window is destroyed when it closes.
QMdiSubWindow* Show_In_Area(QMdiArea& area, Global_Block& g, const QMetaObject& type,
                            const std::function<Labour_Table_Editor*()>& create);

}  // namespace valkaro::tables
