/*
 * Builds a fixed page of survey and design tasks from one table, giving each task a tick box, a
 * quantity box, its unit and a correction box. The constructor does all the work in a single pass
 * over the table: a row with a heading opens a new frame in its screen column, and the rows after
 * it fill that frame. Box names come from running counters, not from the table, so the order of
 * the rows decides which element each box becomes. The grading method choice and a button row
 * close the page.
 */
#include "estimator/domains/norin_sekkei/forms/data_norin_sekkei_zousei1.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <array>

#include "estimator/domains/norin_sekkei/forms/norin_sekkei_form_kit.h"
#include "platform/desktop/worked_figure.h"

namespace valkaro::norin_sekkei {

namespace {

// Sized to the main window beside the tree, however narrow; no tree path.
constexpr app::Data_Form_Spec Spec{.form = "Data_norin_sekkei_zousei1",
                                   .caption = "Form1",
                                   .key = "ae38",
                                   .tree_path = {},
                                   .next = "",
                                   .back = "",
                                   .buttons = {},
                                   .narrow_width = 16000,
                                   .save_before_unmark = true,
                                   .placement = app::Load_Placement::Main_Width_Only};

// One line of the page. The first entry of the table must carry a heading, because the constructor
// has no grid to put a row in until a heading has opened a frame.
struct Task {
    std::string_view check;  // array
    // Element within the check array only; the quantity and correction boxes are numbered
    // separately. Check4(0), for instance, stands beside Text3(12) and Text5(43).
    int index;
    std::string_view caption;
    std::string_view unit;
    // Empty on a row that continues the current frame. A repeated heading still opens a second
    // frame, as at 3-7.
    std::string_view heading;  // opens a frame
    // Read only on a row with a heading; the rows below follow their frame whatever they give
    // here.
    int column = 0;
};

// The quantity boxes run Text1(0..17), Text2(0..12), Text3(0..14), Text4(0..15) down the tasks and the
// correction boxes Text5(0..61).
constexpr Task Tasks[] = {
    {"Check1", 0, "1-1)現地踏査", "(ha)", "１．現地調査", 0},
    {"Check1", 1, "1-2)土地利用現況調査(1)", "(ha)", "", 0},
    {"Check1", 2, "1-3)土地利用現況調査(2)", "(ha)", "", 0},
    {"Check1", 3, "1-4)用地調達調査(1)", "(ha)", "", 0},
    {"Check1", 4, "1-5)用地調達調査(2)", "(ha)", "", 0},
    {"Check1", 5, "1-6)用地調達調査(3)", "(ha)", "", 0},
    {"Check1", 6, "1-7)土地分類調査(1)", "(ha)", "", 0},
    {"Check1", 7, "1-8)土地分類調査(2)", "(ha)", "", 0},
    {"Check1", 8, "1-9)土壌調査(1)", "(ha)", "", 0},
    {"Check1", 9, "1-10)土壌調査(2)", "(ha)", "", 0},
    {"Check1", 10, "1-11)植生調査", "(ha)", "", 0},
    {"Check1", 11, "1-12)用水系統調査", "(ha)", "", 0},
    {"Check1", 12, "1-13)排水系統調査", "(ha)", "", 0},
    {"Check1", 13, "1-14)単位用水量調査(1)", "土壌統毎", "", 0},
    {"Check1", 14, "1-15)単位用水量調査(2)", "土壌統毎", "", 0},
    {"Check1", 15, "1-16)道路現況調査", "(km)", "", 0},
    {"Check1", 16, "1-17)補償物件調査", "(ha)", "", 0},
    {"Check1", 17, "1-18)環境影響調査", "(地区)", "", 0},
    {"Check2", 0, "2-1)資料の検討", "(地区)", "２．資料検討及び収集", 0},
    {"Check2", 1, "3-1)用水計画基準年", "(地区)", "３．計画設計緒元の検討", 1},
    {"Check2", 2, "3-2)排水計画基準雨量", "(地区)", "", 1},
    {"Check2", 3, "3-3)単位土砂流亡量", "(地区)", "", 1},
    {"Check2", 4, "3-4)単位用水量(1)", "(地区)", "", 1},
    {"Check2", 5, "3-5)単位用水量(2)", "(地区)", "", 1},
    {"Check2", 6, "3-6)土地利用計画", "(ha)", "", 1},
    {"Check2", 7, "3-7)関連事業との調整", "(地区)", "３．計画設計緒元の検討", 1},
    {"Check2", 8, "3-8)感興影響予測", "(地区)", "", 1},
    {"Check2", 9, "3-9)営農計画", "(地区)", "", 1},
    {"Check2", 10, "3-10)換地計画(1)", "(ha)", "", 1},
    {"Check2", 11, "3-11)換地計画(2)", "(ha)", "", 1},
    {"Check2", 12, "3-12)換地計画(3)", "(ha)", "", 1},
    {"Check3", 0, "4-1)造成工法の検討", "(地区)", "４．工事計画", 1},
    {"Check3", 1, "4-2)区画の検討", "(ha)", "", 1},
    {"Check3", 2, "4-3)土壌改良計画", "(ha)", "", 1},
    {"Check3", 3, "4-4)造成区域内排水計画", "(ha)", "", 1},
    {"Check3", 4, "4-5)造成区域内防災計画", "(ha)", "", 1},
    {"Check3", 5, "4-6)造成区域内道路計画", "(km)", "", 1},
    {"Check3", 6, "5-1)抜排根工", "(ha)", "５．造成工", 2},
    {"Check3", 7, "5-2)深耕・除礫", "(ha)", "", 2},
    {"Check3", 8, "5-3)農地保全", "(ha)", "", 2},
    {"Check3", 9, "5-4)地均計算", "(ha)", "", 2},
    {"Check3", 10, "5-5)面積算定", "(ha)", "", 2},
    {"Check3", 11, "5-6)設計図作成", "(ha)", "", 2},
    {"Check4", 0, "5-7)土地利用計画図", "(ha)", "", 2},
    {"Check4", 1, "6-1)道路工・構造計算", "(km)", "６．造成区域内施設工", 2},
    {"Check4", 2, "6-2)道路工・数量計算", "(km)", "", 2},
    {"Check4", 3, "6-3)排水路工・構造計算", "(km)", "", 2},
    {"Check4", 4, "6-4)排水路工・数量計算", "(km)", "", 2},
    {"Check4", 5, "6-5)付帯施設工・構造計算", "(箇所)", "", 2},
    {"Check4", 6, "6-6)付帯施設工・数量計算", "(箇所)", "", 2},
    {"Check4", 7, "6-7)防災工・構造計算", "(箇所)", "", 2},
    {"Check4", 8, "6-8)防災工・数量計算", "(箇所)", "", 2},
    {"Check4", 9, "17)施工計画", "(地区)", "７．施工計画", 3},
    {"Check4", 10, "8)工事費積算", "(ha)", "８．工事費積算", 3},
    {"Check5", 0, "9-1)経済効果の算定(1)", "(地区)", "９．事業計画書作成", 3},
    {"Check5", 1, "9-2)経済効果の算定(2)", "(地区)", "", 3},
    {"Check5", 2, "9-3)計画書添付図面着色", "(ha)", "", 3},
    {"Check5", 3, "9-4)説明資料添付図面着色", "(ha)", "", 3},
    {"Check5", 4, "9-5)計画概要書", "(地区)", "", 3},
    {"Check5", 5, "9-6)開発基本計画書", "(地区)", "", 3},
    {"Check5", 6, "9-7)土地改良事業計画書作成", "(地区)", "", 3},
    {"Check5", 7, "10)点検照査とりまとめ", "(ha)", "１０．点検照査とりまとめ", 3},
};
// One more than the highest column in the table, 3. The column is used as an index without a
// check, so a row with column 4 needs this raised first.
constexpr int Columns = 4;

// A run of quantity boxes under one array name. The runs are used up in order and break at other
// places than the check arrays do: Text3 covers Check3(0..11) and then Check4(0..2).
struct Quantity_Array {
    std::string_view name;
    int count;
};
// The counts add up to 18 + 13 + 15 + 16 = 62, the number of tasks. A task added to the table
// needs a count raised as well, or the constructor steps past the last entry here.
constexpr Quantity_Array Quantity_Arrays[] = {{"Text1", 18}, {"Text2", 13}, {"Text3", 15}, {"Text4", 16}};

constexpr std::string_view Buttons[] = {"次　へ", "キャンセル", "戻　る", "終　了"};

}  // namespace

Data_norin_sekkei_zousei1::Data_norin_sekkei_zousei1(Global_Block& g, QWidget* parent)
    : app::Data_Form_Protocol(g, Spec, parent) {
    QWidget* b = Body();
    auto* outer = new QVBoxLayout(b);
    auto* top = new QHBoxLayout;
    top->addWidget(Make_Label(b, "Ⅰ．農地造成　基本設計"));
    top->addWidget(Make_Button(b, "Command2", "全チェック"));
    top->addStretch(1);
    outer->addLayout(top);
    const std::array<QVBoxLayout*, Columns> columns = Add_Columns<Columns>(outer);

    // Both carry over from row to row: the grid of the frame opened last and the next free line in
    // it.
    QGridLayout* grid = nullptr;
    int line = 0;
    std::size_t quantity_array = 0;
    int quantity_index = 0;
    int correction = 0;
    for (const Task& t : Tasks) {
        if (!t.heading.empty()) {
            QGroupBox* frame = Make_Frame(b, "", t.heading);
            grid = new QGridLayout(frame);
            grid->addWidget(Make_Label(frame, "補正"), 0, 3, Qt::AlignCenter);
            grid->setColumnStretch(4, 1);
            columns[static_cast<std::size_t>(t.column)]->addWidget(frame);
            line = 1;
        }
        // The grid was installed on its group box, so its parent widget is the frame that the
        // row's controls belong in.
        QWidget* frame = grid->parentWidget();
        grid->addWidget(Make_Check(frame, t.check, t.index, t.caption), line, 0);
        // Moves on when the current array is full, before the box is named. The 19th task finds
        // the index at 18, the count of Text1, and so gets Text2(0).
        if (quantity_index == Quantity_Arrays[quantity_array].count) {
            ++quantity_array;
            quantity_index = 0;
        }
        QLineEdit* quantity = Make_Text(frame, Quantity_Arrays[quantity_array].name, quantity_index++);
        quantity->setFixedWidth(Quantity_Width);
        grid->addWidget(quantity, line, 1);
        grid->addWidget(Make_Label(frame, t.unit), line, 2);
        // The correction index is not reset between arrays or frames, so it equals the task's
        // position in the table, 0 to 61.
        QLineEdit* factor = Make_Text(frame, "Text5", correction++);
        factor->setText("1");
        // Nothing is stored from the form: neither box takes typing.
        platform::Takes_No_Typing(quantity);
        platform::Takes_No_Typing(factor);
        factor->setFixedWidth(Correction_Width);
        grid->addWidget(factor, line, 3);
        ++line;
    }
    // Sharing one parent makes the radio buttons exclude each other. None is checked here, so the
    // group starts without a choice.
    QGroupBox* method = Make_Frame(b, "Frame_Method", "１１．工　法");
    auto* h = new QHBoxLayout(method);
    // The bound is the number of entries in Grading_Methods and has to change with it.
    for (int i = 0; i < 3; ++i) {
        auto* option = new QRadioButton(Q(Grading_Methods[i]), method);
        option->setObjectName(Element_Name("Option1", i));
        h->addWidget(option);
    }
    columns[Columns - 1]->addWidget(method);
    // Added after the last frame, so that the spare height gathers at the foot of each column and
    // the frames stay at the top.
    for (auto* c : columns) c->addStretch(1);
    // The buttons come with the layout and do nothing.
    auto* bar = new QHBoxLayout;
    bar->addStretch(1);
    for (int i = 0; i < 4; ++i)
        bar->addWidget(Make_Button(b, Element_Name("Command1", i).toStdString(), Buttons[i]));
    outer->addLayout(bar);
    outer->addStretch(1);
}

}  // namespace valkaro::norin_sekkei
