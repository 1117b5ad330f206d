/*
 * Builds the benchmark-setting form, three blocks of three regional rows, and moves its entries to
 * and from the I2 and D2 runs of g_.SOKU_SUIJYUN, the record whose I1 and D1 runs belong to the
 * levelling form. Each row takes five elements of D2: four list places and a count. Has_Combo and
 * Combo_Of_Element translate between that even layout and the combos that exist, and Save_Data and
 * Exit_Data both depend on them.
 */
#include "estimator/domains/soku/forms/data_soku_suijyun1.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include "estimator/domains/soku/forms/soku_form_kit.h"
#include "platform/desktop/heading_grid.h"

namespace valkaro::soku {

namespace {

constexpr std::string_view Path[] = {"koku", "soku", "s3", "as31"};
constexpr app::Data_Form_Spec Spec{.form = "Data_soku_suijyun1",
                                   .caption = "水準点設置",
                                   .key = "as31",
                                   .tree_path = Path,
                                   .next = "Data_soku_heiban",
                                   .back = "Data_soku_suijyun",
                                   .buttons = app::Four_Buttons,
                                   .narrow_width = 15000};

constexpr std::string_view Block_Captions[] = {"水準点設置（永久標識）", "水準点設置（永久標識以外）", ""};

// Combo1 has no element where a row's first column would be (rows 2 and 3 of each block).
bool Has_Combo(int n) {
    // Each block has twelve combo numbers, four to a row. Numbers 0, 12 and 24 exist, while 4, 8,
    // 16, 20, 28 and 32 do not, so callers have to ask here before using Combo1(n).
    return !(n % 4 == 0 && n % 12 != 0);
}

// The combo of a non-count element k (1-45).
int Combo_Of_Element(int k) {
    // Takes out the counts already passed, one in every five elements: k = 16 gives 16 - 3 - 1 =
    // 12, the first combo of the second block. A multiple of 5 must not be passed, as k = 5 would
    // give 3, the combo of k = 4.
    return k - k / 5 - 1;
}

}  // namespace

Data_soku_suijyun1::Data_soku_suijyun1(Global_Block& g, QWidget* parent)
    : app::Data_Form_Protocol(g, Spec, parent) {
    QWidget* b = Body();
    auto* grid = new QGridLayout(b);
    grid->addWidget(Make_Label(b,
                               "１．水準点設置　　　（計上する工種をチェックし、道路、地域・地形を入力し変化"
                               "率を決定、地域別入力は最大３件）"),
                    0, 0, 1, 2);
    // The row loop starts at j = 1, so the burial entry only keeps the positions in line with j;
    // the burial combo is made from Burial_List directly.
    static constexpr std::span<const std::string_view> Lists[] = {Burial_List, Road_List, Region_List,
                                                                  Terrain_List};
    for (int block = 0; block < 3; ++block) {
        QGroupBox* frame = Make_Frame(b, Element_Name("Frame1", block).toStdString(), "");
        auto* pg = new QGridLayout(frame);
        // Ticks are numbered 4-6 and shape flags 11-13, which is why the save and load add 3 and
        // 10 to a block number counted from 1.
        check1_[static_cast<std::size_t>(4 + block)] =
            Make_Check(frame, "Check1", 4 + block, Block_Captions[block]);
        check1_[static_cast<std::size_t>(11 + block)] = Make_Check(frame, "Check1", 11 + block, "");
        Check1(11 + block)->hide();  // shape flags
        pg->addWidget(Check1(4 + block), 0, 0, 1, 4);
        // Hidden and in no layout, yet its position is still saved and loaded as the first element
        // of the block: D2[1], D2[16] and D2[31].
        combo1_[static_cast<std::size_t>(12 * block)] = Make_Combo(frame, "Combo1", 12 * block, Burial_List);
        Combo1(12 * block)->hide();  // burial kind, with its "埋設" label
        for (int r = 0; r < 3; ++r) {
            pg->addWidget(Make_Centred_Label(frame, Row_Labels[r]), 2 + r, 0);
            for (int j = 1; j <= 3; ++j) {
                // Place 4 * r + j within the block: the terrain list (j = 3) of the last row of
                // block 1 is 12 + 8 + 3 = 23.
                const int n = 12 * block + 4 * r + j;
                combo1_[static_cast<std::size_t>(n)] = Make_Combo(frame, "Combo1", n, Lists[j]);
                pg->addWidget(Combo1(n), 2 + r, j);
            }
            const int t = 3 * block + r;
            text1_[static_cast<std::size_t>(t)] = Make_Number(frame, "Text1", t);
            pg->addWidget(Text1(t), 2 + r, 4);
        }
        platform::Head_Columns(*pg, 1, 0, {"番号", "道　路", "地　域", "地　形", "点数"});
        // The third block's widgets are still read and filled by Save_Data and Exit_Data, so the
        // block has to be built even though it is hidden.
        if (block == 2)
            frame->hide();  // the third block exists but is never shown
        else
            grid->addWidget(frame, 1, block);
    }
    grid->addWidget(Make_Window_Buttons(b, Levelling_Buttons, [this](std::string_view w) { Show_Window(w); }),
                    2, 0);
    grid->addWidget(Button_Bar(), 2, 1);
    grid->setRowStretch(3, 1);
    // Boxes 6-8 are left out because they sit in the hidden third block.
    Set_Entry_Order({Text1(0), Text1(1), Text1(2), Text1(3), Text1(4), Text1(5)});
}

void Data_soku_suijyun1::Save_Data() {
    auto& r = g_.SOKU_SUIJYUN;
    for (int block = 1; block <= 3; ++block) {
        r.I2[static_cast<std::size_t>(block)] = Check_Value(Check1(3 + block));
        r.I2[static_cast<std::size_t>(3 + block)] = Check_Value(Check1(10 + block));
    }
    // An element without a combo is passed over, so D2[6], the first place of the second row,
    // keeps whatever the record already held instead of being overwritten.
    for (int k = 1; k <= 45; ++k) {
        if (k % 5 == 0) {
            r.D2[static_cast<std::size_t>(k)] = Text_Number(Text1(k / 5 - 1));
        } else if (const int n = Combo_Of_Element(k); Has_Combo(n)) {
            r.D2[static_cast<std::size_t>(k)] = List_Index(Combo1(n));
        }
    }
}

void Data_soku_suijyun1::Exit_Data() {
    const auto& r = g_.SOKU_SUIJYUN;
    for (int block = 1; block <= 3; ++block) {
        Set_Check(Check1(3 + block), r.I2[static_cast<std::size_t>(block)]);
        Set_Check(Check1(10 + block), r.I2[static_cast<std::size_t>(3 + block)]);
    }
    // A ticked block shows its counts, 0 too. In a record nothing was stored in yet (a new project's) an
    // unticked block shows nothing; in one that holds anything it shows what it holds above 0 and its lists,
    // so that leaving the form keeps them.
    const bool as_held = !Holds_Nothing(r.I2, r.D2);  // the benchmark runs, this form's own
    for (int k = 1; k <= 45; ++k) {
        // Fifteen elements make a block: k = 16 gives (16 - 1) / 15 + 1 = 2, so I2[2] decides for
        // it.
        const bool ticked = r.I2[static_cast<std::size_t>((k - 1) / 15 + 1)] > 0;
        if (!ticked && !as_held) continue;
        const double e = r.D2[static_cast<std::size_t>(k)];
        // The ticked case has to come first: it writes the count out even when it is 0, while the
        // next branch, for an unticked block, shows only a count above 0.
        if (k % 5 == 0 && ticked)
            Text1(k / 5 - 1)->setText(Number_Text(e));
        else if (k % 5 == 0)
            Show_Positive(Text1(k / 5 - 1), e);
        else if (const int n = Combo_Of_Element(k); Has_Combo(n))
            Set_List_Index(Combo1(n), e);
    }
}

}  // namespace valkaro::soku
