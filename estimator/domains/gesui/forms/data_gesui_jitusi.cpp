#include "estimator/domains/gesui/forms/data_gesui_jitusi.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include "estimator/app/form_kit.h"
#include "estimator/domains/gesui/gesui_names.h"

namespace valkaro::gesui {

namespace {

using namespace app;

constexpr std::string_view Path[] = {"gesu", "ag3"};
constexpr Data_Form_Spec Spec{.form = "Data_gesui_jitusi",
                              .caption = "下水道設計　実施設計（基本設計）",
                              .key = "ag3",
                              .tree_path = Path,
                              .next = "Data_gesui_syosai",
                              .back = "Data_gesui_kihon",
                              .buttons = Four_Buttons,
                              .narrow_width = 16000,
                              .save_before_unmark = true};

constexpr std::array<std::string_view, 4> Tasks = {"公私道調査を削除する", "詳細な比較検討が必要", "報告書の作成",
                                                   "設計協議"};

}  // namespace

Data_gesui_jitusi::Data_gesui_jitusi(Global_Block& g, QWidget* parent) : Data_Form_Protocol(g, Spec, parent) {
    QWidget* b = Body();
    auto* grid = new QGridLayout(b);
    grid->addWidget(Make_Label(b, "１．下水道設計　実施設計（基本設計）"), 0, 0);
    QGroupBox* frame = Make_Frame(b, "Frame1", "");
    auto* f = new QGridLayout(frame);
    check1_ = Make_Check(frame, "Check1", 0, "１）管渠実施設計（基本計画）");
    combo1_ = Make_Combo(frame, "Combo1", -1, Sewer_Kinds);
    for (int i = 0; i < 2; ++i) {
        text1_[static_cast<std::size_t>(i)] = Make_Text(frame, "Text1", i);
        Ime_Off(Text1(i));
    }
    text2_ = Make_Text(frame, "Text2", -1);
    Ime_Off(text2_);
    text2_->setText("30");
    for (int i = 0; i < 4; ++i) check2_[static_cast<std::size_t>(i)] = Make_Check(frame, "Check2", i, Tasks[i]);
    f->addWidget(check1_, 0, 0, 1, 4);
    f->addWidget(Make_Label(frame, "種　　　　類"), 1, 0);
    f->addWidget(combo1_, 1, 1, 1, 2);
    f->addWidget(Make_Label(frame, "対象面積(ha)"), 2, 0);
    f->addWidget(Text1(0), 2, 1);
    // Two columns of tasks: 公私道調査 and 設計協議 on one row, the other two below the first.
    f->addWidget(Check2(0), 3, 0, 1, 2);
    f->addWidget(Check2(3), 3, 2, 1, 2);
    f->addWidget(Check2(1), 4, 0, 1, 2);
    f->addWidget(Make_Label(frame, "回数"), 4, 2);
    f->addWidget(Text1(1), 4, 3);
    f->addWidget(Check2(2), 5, 0, 1, 2);
    f->addWidget(Make_Label(frame, "（標準５回）"), 5, 3);
    f->addWidget(Make_Label(frame, "技術経費率"), 6, 2);
    f->addWidget(text2_, 6, 3);
    f->addWidget(Make_Label(frame, "（％）"), 6, 4);
    grid->addWidget(frame, 1, 0);
    grid->addWidget(Button_Bar(), 2, 0, Qt::AlignLeft);
    grid->setRowStretch(3, 1);
    grid->setColumnStretch(1, 1);

    // Enter walks area, count, rate; the rate box keeps its caret where the user puts it, so it is not
    // in the chain's selecting boxes.
    Set_Entry_Order({Text1(0), Text1(1)});
    Text1(1)->installEventFilter(this);
}

bool Data_gesui_jitusi::eventFilter(QObject* watched, QEvent* e) {
    if (watched == Text1(1) && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            text2_->setFocus(Qt::OtherFocusReason);
            return true;
        }
    }
    return Data_Form_Protocol::eventFilter(watched, e);
}

void Data_gesui_jitusi::Save_Data() {
    auto& r = g_.GESUI_JITUSI;
    r.I1[1] = Check_Value(check1_);
    for (int i = 0; i < 4; ++i) r.D1[static_cast<std::size_t>(i + 3)] = Check_Value(Check2(i));
    r.D1[2] = Text_Number(Text1(0));
    r.D1[7] = Text_Number(Text1(1));
    r.D1[1] = List_Index(combo1_);
    r.D1[8] = Text_Number(text2_);
}

void Data_gesui_jitusi::Exit_Data() {
    const auto& r = g_.GESUI_JITUSI;
    Set_Check(check1_, r.I1[1]);
    for (int i = 0; i < 4; ++i) Set_Check(Check2(i), r.D1[static_cast<std::size_t>(i + 3)]);
    // Unticked, the list shows its choice and the boxes what they hold, the rate's 0 too, where the record is
    // a stored one (a new project's shows no choice and the opening rate), so that leaving the form keeps
    // them.
    const bool stored = Shows_Stored(r.I1, r.D1);
    if (r.I1[1] == 1 || stored) Set_List_Index(combo1_, r.D1[1]);
    if (r.I1[1] != 1) {
        Show_Positive(Text1(0), r.D1[2]);
        Show_Positive(Text1(1), r.D1[7]);
        Show_Figure(text2_, r.D1[8], stored);
        return;
    }
    Text1(0)->setText(Number_Text(r.D1[2]));
    Text1(1)->setText(Number_Text(r.D1[7]));
    text2_->setText(Number_Text(r.D1[8]));
}

}  // namespace valkaro::gesui
