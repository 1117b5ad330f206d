// The water-supply forms: control edits to record elements and back, one table of cases across the
// forms; the titles; the level-2 tick by edition; the hidden controls of the pump form; the Enter chains.
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>

#include "suido_test_support.h"

using namespace valkaro;
using namespace suido_test;

namespace {

// One row of the table. All the edits are plain control texts here, so a case needs no code of its
// own apart from an optional preparation of the record.
struct Round_Trip_Case {
    const char* what;
    const char* form;
    // Runs on the block before the form opens; null leaves a new block.
    std::function<void(Global_Block&)> prepare;
    // May be empty: the form is then opened and closed untouched, and the case shows what closing
    // alone stores.
    std::vector<Edit> edits;
    std::vector<Element> elements;
    // Texts expected from the form when it opens again on the stored record. They can differ from
    // what was typed: 35,000 comes back as 35000.
    std::vector<Shown> reload;
};

}  // namespace

TEST(SuidoForms, ControlsToRecordAndBack) {
    // Some rules hold across the cases. A choice among option buttons is stored counted from 1,
    // with 0 for none: Option1(1) gives 2. Work steps run on in the record: Check4(2) of pipe
    // jacking lands at D1[16 + 2]. Numbering goes on across the frames of a form but starts again
    // in each record: Check4(9) of the detailed reservoirs is step 5 of the second frame, at
    // D1[20], and Check4(13) of the pump form is step 5 of the detailed design, at D1[14].
    const Round_Trip_Case cases[] = {
        {"conditions",
         "Data_suido_jyoken",
         nullptr,
         {{"Text1(0)", "配水管"},
          {"Combo1", "2"},
          {"Check1(0)", "1"},
          {"Text1(1)", "35,000"},
          {"Text1(2)", "資料収集"},
          {"Text1(3)", "1,000"},
          {"Text1(5)", "500"},
          {"Text1(8)", "印刷製本"},
          {"Text1(9)", "abc"}},
         {{EL(SUIDO_JYOKEN.D1[1]), 1}, {EL(SUIDO_JYOKEN.D1[2]), 35000}, {EL(SUIDO_JYOKEN.D2[1]), 2}},
         {{"Text1(0)", "配水管"},
          {"Combo1", "2"},
          {"Check1(0)", "1"},
          {"Text1(1)", "35000"},
          {"Text1(3)", "1,000"},
          {"Text1(4)", ""},
          {"Text1(9)", "abc"}}},
        {"a travel sum of 0 stores 0 and shows an empty box; the tick is stored on its own",
         "Data_suido_jyoken",
         [](Global_Block& g) { g.SUIDO_JYOKEN.D1[2] = 5; },
         {{"Text1(1)", "0"}, {"Check1(0)", "1"}, {"Combo1", "-1"}},
         {{EL(SUIDO_JYOKEN.D1[1]), 1}, {EL(SUIDO_JYOKEN.D1[2]), 0}, {EL(SUIDO_JYOKEN.D2[1]), -1}},
         {{"Text1(1)", ""}, {"Combo1", "-1"}}},
        {"pipe jacking, every control",
         "Data_suido_suisin",
         nullptr,
         {{"Check1(0)", "1"},
          {"Check1(1)", "1"},
          {"Text1(0)", "2"},
          {"Text1(1)", "4"},
          {"Check4(2)", "0"},
          {"Check4(6)", "0"},
          {"Text2(0)", "3"},
          {"Text2(1)", "25"},
          {"Combo6(0)", "2"},
          {"Combo6(1)", "1"},
          {"Combo6(2)", "0"},
          {"Combo6(3)", "1"},
          {"Text2(2)", "4"},
          {"Check2(0)", "1"}},
         {{EL(SUIDO_SUISIN.I1[1]), 1},
          {EL(SUIDO_SUISIN.I1[2]), 1},
          {EL(SUIDO_SUISIN.D1[1]), 2},
          {EL(SUIDO_SUISIN.D1[2]), 4},
          {EL(SUIDO_SUISIN.D1[16]), 1},
          {EL(SUIDO_SUISIN.D1[18]), 0},
          {EL(SUIDO_SUISIN.D1[21]), 1},
          {EL(SUIDO_SUISIN.D1[22]), 0},
          {EL(SUIDO_SUISIN.D2[1]), 2},
          {EL(SUIDO_SUISIN.D2[2]), 1},
          {EL(SUIDO_SUISIN.D2[3]), 0},
          {EL(SUIDO_SUISIN.D2[4]), 1},
          {EL(SUIDO_SUISIN.D2[5]), 4},
          {EL(SUIDO_SUISIN.D2[6]), 1},
          {EL(SUIDO_SUISIN.D2[7]), 3},
          {EL(SUIDO_SUISIN.D2[8]), 25}},
         {{"Text1(1)", "4"}, {"Check4(2)", "0"}, {"Check4(5)", "1"}, {"Combo6(3)", "1"}, {"Text2(1)", "25"}}},
        {"pipe jacking ticked with an empty location box: 0 stored and shown",
         "Data_suido_suisin",
         nullptr,
         {{"Check1(0)", "1"}},
         {{EL(SUIDO_SUISIN.D1[1]), 0}, {EL(SUIDO_SUISIN.D2[8]), 30}},
         {{"Text1(0)", "0"}, {"Text1(1)", "0"}}},
        {"pipe jacking unticked: empty counts and seven ticks shown, and stored so; the rate cleared shows its 0",
         "Data_suido_suisin",
         [](Global_Block& g) {
             // The design's tick stays unset, so this 3 is not shown, and closing the form puts a
             // 0 in its place. An unticked design does not keep its counts here.
             g.SUIDO_SUISIN.D1[1] = 3;
             // The cleared second step is not shown either: Check4(1) comes up ticked, and the
             // close turns this 0 into 1.
             g.SUIDO_SUISIN.D1[17] = 0;
             // The rate does not belong to the ticked part. The 0 stays and shows as 0, whereas a
             // new record starts from 30, as the case before this one finds.
             g.SUIDO_SUISIN.D2[8] = 0;
         },
         {{"Text2(1)", ""}},
         {{EL(SUIDO_SUISIN.D1[1]), 0}, {EL(SUIDO_SUISIN.D1[17]), 1}, {EL(SUIDO_SUISIN.D2[8]), 0}},
         {{"Text1(0)", ""}, {"Check4(1)", "1"}, {"Text2(1)", "0"}, {"Combo6(3)", "0"}}},
        {"shield, every control",
         "Data_suido_shild",
         nullptr,
         {{"Check1(0)", "1"},
          {"Check1(1)", "1"},
          {"Text1(0)", "1"},
          {"Text1(1)", "1800"},
          {"Check4(0)", "0"},
          {"Check4(8)", "0"},
          {"Text2(0)", "2"},
          {"Text2(1)", "50"},
          {"Combo6(0)", "1"},
          {"Combo6(1)", "2"},
          {"Combo6(2)", "1"},
          {"Combo6(3)", "2"},
          {"Combo6(4)", "3"},
          {"Text2(2)", "2"},
          {"Option1(0)", "1"},
          {"Option2(0)", "1"},
          {"Check2(0)", "1"},
          {"Option3(0)", "1"},
          {"Check2(1)", "1"}},
         {{EL(SUIDO_SHILD.I1[1]), 1},
          {EL(SUIDO_SHILD.I1[2]), 1},
          {EL(SUIDO_SHILD.D1[1]), 1},
          {EL(SUIDO_SHILD.D1[2]), 1800},
          {EL(SUIDO_SHILD.D1[16]), 0},
          {EL(SUIDO_SHILD.D1[17]), 1},
          {EL(SUIDO_SHILD.D1[24]), 0},
          {EL(SUIDO_SHILD.D2[1]), 1},
          {EL(SUIDO_SHILD.D2[5]), 3},
          {EL(SUIDO_SHILD.D2[6]), 2},
          {EL(SUIDO_SHILD.D2[7]), 1},
          {EL(SUIDO_SHILD.D2[8]), 1},
          {EL(SUIDO_SHILD.D2[9]), 1},
          {EL(SUIDO_SHILD.D2[10]), 1},
          {EL(SUIDO_SHILD.D2[11]), 1},
          {EL(SUIDO_SHILD.D2[12]), 2},
          {EL(SUIDO_SHILD.D2[13]), 50}},
         {{"Text1(1)", "1800"},
          {"Option1(0)", "1"},
          {"Option2(0)", "1"},
          {"Option3(0)", "1"},
          {"Option3(1)", "0"}}},
        {"shield of a new project: no option chosen, stored as none (0), shown with none chosen",
         "Data_suido_shild",
         nullptr,
         {},
         {{EL(SUIDO_SHILD.D2[7]), 0},
          {EL(SUIDO_SHILD.D2[8]), 0},
          {EL(SUIDO_SHILD.D2[10]), 0},
          {EL(SUIDO_SHILD.D2[13]), 40}},
         {{"Option1(0)", "0"},
          {"Option1(1)", "0"},
          {"Option2(1)", "0"},
          {"Option3(1)", "0"},
          {"Check4(8)", "1"},
          {"Text2(1)", "40"}}},
        {"basic reservoir of a new project: no structure (0), shown with none chosen, and rate 40",
         "Data_suido_haisui",
         nullptr,
         {},
         {{EL(SUIDO_HAISUI.D2[1]), 0}, {EL(SUIDO_HAISUI.D2[9]), 40}, {EL(SUIDO_HAISUI.D1[23]), 1}},
         {{"Option1(2)", "0"}, {"Option1(0)", "0"}, {"Text2(1)", "40"}}},
        {"basic reservoir, every control; a capacity with a thousands comma reads as it shows",
         "Data_suido_haisui",
         nullptr,
         {{"Check1(0)", "1"},
          {"Check1(1)", "1"},
          {"Check1(2)", "1"},
          {"Text1(0)", "2,500"},
          {"Check4(4)", "0"},
          {"Option1(1)", "1"},
          {"Check2(1)", "1"},
          {"Check3(2)", "1"},
          {"Text2(0)", "3"},
          {"Text2(1)", "30"}},
         {{EL(SUIDO_HAISUI.I1[1]), 1},
          {EL(SUIDO_HAISUI.I1[3]), 1},
          {EL(SUIDO_HAISUI.D1[1]), 2500},
          {EL(SUIDO_HAISUI.D1[19]), 1},
          {EL(SUIDO_HAISUI.D1[20]), 0},
          {EL(SUIDO_HAISUI.D2[1]), 2},
          {EL(SUIDO_HAISUI.D2[2]), 0},
          {EL(SUIDO_HAISUI.D2[3]), 1},
          {EL(SUIDO_HAISUI.D2[7]), 1},
          {EL(SUIDO_HAISUI.D2[8]), 3},
          {EL(SUIDO_HAISUI.D2[9]), 30}},
         {{"Text1(0)", "2500"}, {"Check4(4)", "0"}, {"Option1(1)", "1"}, {"Text2(0)", "3"}}},
        {"basic reservoir unticked: capacity and steps not refilled; a meeting count of 0 leaves its box",
         "Data_suido_haisui",
         [](Global_Block& g) {
             // A capacity without its design's tick: the box opens empty and the close stores 0.
             // The pump's detailed design, further down, keeps its volume in the same situation.
             g.SUIDO_HAISUI.D1[1] = 500;
             // Step 1 is cleared in the record, yet Check4(0) opens ticked and is stored as 1, as
             // for unticked pipe jacking.
             g.SUIDO_HAISUI.D1[16] = 0;
         },
         {},
         {{EL(SUIDO_HAISUI.D1[1]), 0}, {EL(SUIDO_HAISUI.D1[16]), 1}},
         {{"Text1(0)", ""}, {"Check4(0)", "1"}, {"Text2(0)", ""}}},
        {"detailed reservoirs, the three frames",
         "Data_suido_haisui1",
         nullptr,
         {{"Check1(0)", "1"},  {"Text1(0)", "1200"}, {"Check4(1)", "0"},  {"Check2(0)", "1"},
          {"Check3(0)", "1"},  {"Option1(1)", "1"},  {"Check5", "1"},     {"Text2(2)", "20"},
          {"Check14", "1"},    {"Text2(3)", "30"},   {"Check6(2)", "1"},  {"Text3(0)", "800"},
          {"Check4(9)", "0"},  {"Check8(1)", "1"},   {"Text4(0)", "2"},   {"Check10(1)", "1"},
          {"Text5(0)", "450"}, {"Check12(2)", "1"},  {"Option3(0)", "1"}, {"Check13", "1"},
          {"Text6(1)", "40"}},
         {{EL(SUIDO_HAISUI_RC.I1[1]), 1},   {EL(SUIDO_HAISUI_RC.D1[1]), 1200},
          {EL(SUIDO_HAISUI_RC.D1[17]), 0},  {EL(SUIDO_HAISUI_RC.D2[1]), 1},
          {EL(SUIDO_HAISUI_RC.D2[4]), 1},   {EL(SUIDO_HAISUI_RC.D2[7]), 2},
          {EL(SUIDO_HAISUI_RC.D2[8]), 1},   {EL(SUIDO_HAISUI_RC.D2[9]), 20},
          {EL(SUIDO_HAISUI_RC.D2[11]), 30}, {EL(SUIDO_HAISUI_RC.D2[12]), 1},
          {EL(SUIDO_HAISUI_RC.D2[13]), 30}, {EL(SUIDO_HAISUI_PC.I1[3]), 1},
          {EL(SUIDO_HAISUI_PC.D1[1]), 800}, {EL(SUIDO_HAISUI_PC.D1[20]), 0},
          {EL(SUIDO_HAISUI_PC.D2[5]), 1},   {EL(SUIDO_HAISUI_PC.D2[7]), 0},
          {EL(SUIDO_HAISUI_PC.D2[10]), 2},  {EL(SUIDO_HAISUI_KO.I1[2]), 1},
          {EL(SUIDO_HAISUI_KO.D1[1]), 450}, {EL(SUIDO_HAISUI_KO.D2[6]), 1},
          {EL(SUIDO_HAISUI_KO.D2[7]), 1},   {EL(SUIDO_HAISUI_KO.D2[8]), 1},
          {EL(SUIDO_HAISUI_KO.D2[11]), 40}},
         {{"Text1(0)", "1200"},
          {"Check4(1)", "0"},
          {"Option1(1)", "1"},
          {"Text2(3)", "30"},
          {"Text3(0)", "800"},
          {"Check4(9)", "1"},  // its design is not ticked: the steps show what a fresh form shows
          {"Text4(0)", "2"},
          {"Option3(0)", "1"},
          {"Text6(1)", "40"}}},
        {"detailed reservoir at edition 16: the level-2 tick is hidden and its condition kept; the reduction "
         "box shows 0 when the yard tick is stored",
         "Data_suido_haisui1",
         [](Global_Block& g) {
             // The highest edition that still hides the level-2 ticks; the case after this one
             // takes 17, the lowest that shows them.
             g.Initial_Settings.Option(2) = 16;
             // Set beforehand because the hidden tick cannot be edited. The close must leave this
             // 1 alone instead of storing the state of a control that nobody sees.
             g.SUIDO_HAISUI_RC.D2[14] = 1;
             // The yard tick without a reduction value. The reduction box of this frame, Text4(3),
             // shows 0, while Text2(3) of the first frame, whose yard tick is not set, stays
             // empty.
             g.SUIDO_HAISUI_PC.D2[12] = 1;
         },
         {},
         {{EL(SUIDO_HAISUI_RC.D2[14]), 1}},
         {{"Text4(3)", "0"}, {"Text2(3)", ""}}},
        {"detailed reservoir at edition 17: the level-2 tick is stored",
         "Data_suido_haisui1",
         [](Global_Block& g) {
             // Set before the form opens, as the edition decides whether the ticks are shown at
             // all.
             g.Initial_Settings.Option(2) = 17;
             // The second frame's tick comes from the record and the first one's from the edit, so
             // the case covers both ways; the third stays unset and must read 0.
             g.SUIDO_HAISUI_PC.D2[14] = 1;
         },
         {{"Check17(0)", "1"}},
         {{EL(SUIDO_HAISUI_RC.D2[14]), 1}, {EL(SUIDO_HAISUI_PC.D2[14]), 1}},
         {{"Check17(0)", "1"}, {"Check17(1)", "1"}, {"Check17(2)", "0"}}},
        {"pump stations, both designs",
         "Data_suido_pump",
         nullptr,
         {{"Check1(0)", "1"},  {"Check1(1)", "1"},   {"Text1(0)", "1000.5"}, {"Check4(8)", "0"},
          {"Check2(0)", "1"},  {"Check2(4)", "1"},   {"Check3(1)", "1"},     {"Check3(3)", "1"},
          {"Check5(0)", "1"},  {"Text2(0)", "2"},    {"Text2(1)", "20"},     {"Check6(0)", "1"},
          {"Check6(2)", "1"},  {"Text3(0)", "3000"}, {"Check4(13)", "0"},    {"Check8(1)", "1"},
          {"Check8(5)", "1"},  {"Check9(0)", "1"},   {"Check9(2)", "1"},     {"Check7(0)", "1"},
          {"Option3(1)", "1"}, {"Check10(0)", "1"},  {"Text4(2)", "15"},     {"Check10(1)", "1"},
          {"Text4(3)", "10"},  {"Text4(0)", "1"},    {"Text4(1)", "50"}},
         {{EL(SUIDO_PUMP_KI.I1[1]), 1},    {EL(SUIDO_PUMP_KI.I1[2]), 1},   {EL(SUIDO_PUMP_KI.D1[1]), 1000.5},
          {EL(SUIDO_PUMP_KI.D1[10]), 1},   {EL(SUIDO_PUMP_KI.D1[18]), 0},  {EL(SUIDO_PUMP_KI.D2[1]), 1},
          {EL(SUIDO_PUMP_KI.D2[5]), 1},    {EL(SUIDO_PUMP_KI.D2[6]), 0},   {EL(SUIDO_PUMP_KI.D2[7]), 1},
          {EL(SUIDO_PUMP_KI.D2[9]), 1},    {EL(SUIDO_PUMP_KI.D2[10]), 1},  {EL(SUIDO_PUMP_KI.D2[14]), 2},
          {EL(SUIDO_PUMP_KI.D2[15]), 20},  {EL(SUIDO_PUMP_SY.I1[1]), 1},   {EL(SUIDO_PUMP_SY.I1[3]), 1},
          {EL(SUIDO_PUMP_SY.D1[1]), 3000}, {EL(SUIDO_PUMP_SY.D1[13]), 1},  {EL(SUIDO_PUMP_SY.D1[14]), 0},
          {EL(SUIDO_PUMP_SY.D2[2]), 1},    {EL(SUIDO_PUMP_SY.D2[6]), 1},   {EL(SUIDO_PUMP_SY.D2[7]), 1},
          {EL(SUIDO_PUMP_SY.D2[8]), 0},    {EL(SUIDO_PUMP_SY.D2[9]), 1},   {EL(SUIDO_PUMP_SY.D2[11]), 1},
          {EL(SUIDO_PUMP_SY.D2[12]), 2},   {EL(SUIDO_PUMP_SY.D2[13]), 1},  {EL(SUIDO_PUMP_SY.D2[14]), 15},
          {EL(SUIDO_PUMP_SY.D2[15]), 1},   {EL(SUIDO_PUMP_SY.D2[16]), 50}, {EL(SUIDO_PUMP_SY.D2[17]), 1},
          {EL(SUIDO_PUMP_SY.D2[18]), 10}},
         {{"Text1(0)", "1000.5"},
          {"Check4(8)", "0"},
          {"Check5(0)", "1"},
          {"Text3(0)", "3000"},
          {"Check4(13)", "0"},
          {"Option3(1)", "1"},
          {"Text4(2)", "15"},
          {"Text4(3)", "10"}}},
        {"pump detailed design not ticked: its steps show what a fresh form shows, its volume comes back, its "
         "record's 0 rate is kept (the basic design's new record takes its starting 40)",
         "Data_suido_pump",
         [](Global_Block& g) {
             // The detailed design's tick stays unset. Its volume is shown and kept all the same,
             // unlike the capacity of an unticked basic reservoir.
             g.SUIDO_PUMP_SY.D1[1] = 700;
             // Shown as Check4(11): the basic design takes Check4(0) to Check4(8), so 11 is the
             // third step here, at D1[10 + 2]. The box opens ticked in spite of this 0.
             g.SUIDO_PUMP_SY.D1[12] = 0;
         },
         {},
         {{EL(SUIDO_PUMP_SY.D2[12]), 0}, {EL(SUIDO_PUMP_KI.D2[15]), 40}, {EL(SUIDO_PUMP_SY.D2[16]), 0}},
         {{"Text3(0)", "700"}, {"Check4(11)", "1"}, {"Option3(0)", "0"}, {"Option3(1)", "0"}}},
    };
    for (const Round_Trip_Case& c : cases) {
        // Puts the name of the case into each failure message, since all the cases run through the
        // same call.
        SCOPED_TRACE(c.what);
        // The shared round trip is given the registration of the water-supply forms as a template
        // argument, so that the form names in the table can be found.
        test_support::Round_Trip<&suido::Register_Suido_Forms>(c.form, c.prepare, c.edits, c.elements,
                                                               c.reload);
    }
}

TEST(SuidoForms, TitleIntoAllNineSlotsOnlyWhenNotEmpty) {
    auto g = std::make_unique<Global_Block>();
    g->Project_State = 2;
    // Job_Titles() hands out pointers to the title strings themselves, so assigning through them
    // changes the block.
    for (std::string* t : g->Job_Titles()) *t = "before";
    {
        // The scope ends this form before the titles are compared and before the second form
        // opens.
        Form o(*g, "Data_suido_jyoken");
        EXPECT_EQ(o.Shown("Text1(0)"), "before");
        // An emptied title box must not wipe the titles: after the close every slot still reads as
        // before.
        o.Set("Text1(0)", "");
        o.Close();
    }
    for (std::string* t : g->Job_Titles()) EXPECT_EQ(*t, "before");
    {
        Form o(*g, "Data_suido_jyoken");
        o.Set("Text1(0)", "X");
        o.Close();
    }
    // One title box serves all the slots, so a single edit has to reach each of them.
    for (std::string* t : g->Job_Titles()) EXPECT_EQ(*t, "X");
}

TEST(SuidoForms, PumpFormCarriesItsHiddenReservoirTypeFrame) {
    Global_Block g;
    g.Project_State = 2;
    Form o(g, "Data_suido_pump");
    int hidden_frames = 0;
    // findChildren also returns hidden widgets and searches all levels. The frames are recognised
    // by their title, so a changed caption would make this loop find nothing.
    for (QGroupBox* f : o.form->findChildren<QGroupBox*>()) {
        if (f->title() != "配水池種類") continue;
        ++hidden_frames;
        // Measured against the form, which is never shown in this test; isVisible() would be false
        // for every control and prove nothing.
        EXPECT_FALSE(f->isVisibleTo(o.form));
        EXPECT_FALSE(f->isEnabled());
    }
    // Guards the loop above: without a matching frame its checks would not run at all and the test
    // would pass on nothing.
    EXPECT_EQ(hidden_frames, 2);
    // Check5(0) and Check7(0) each enable one of the two frames, although the frames stay out of
    // sight.
    o.Set("Check5(0)", "1");
    o.Set("Check7(0)", "1");
    // Counts afresh at each call, since the ticks change the state of the frames between the
    // calls.
    auto enabled = [&o] {
        int n = 0;
        for (QGroupBox* f : o.form->findChildren<QGroupBox*>())
            if (f->title() == "配水池種類" && f->isEnabled()) ++n;
        return n;
    };
    EXPECT_EQ(enabled(), 2);
    o.Set("Check7(0)", "0");
    // Taking one tick away disables only its own frame; the other one still has its tick.
    EXPECT_EQ(enabled(), 1);
}

// Enter moves along each form's entry order; the last box, and an amount box holding a comma, keep it.
TEST(SuidoForms, EnterChains) {
    // focus_after is the object name of the box that should have the focus after Enter. Where it
    // equals box, the key must leave the focus where it is.
    struct Chain_Case {
        const char* form;
        const char* box;
        QString text;
        const char* focus_after;
    };
    // Besides the plain steps, the table covers the jumps between groups. On the open-cut form the
    // order is Text1, Text3, Text4, then the two boxes of Text2, then Text5 and Text6, so the
    // small-diameter meetings come before the large diameters. A comma holds the focus in the
    // amount box Text1(3) but not in the name box Text1(8). On the detailed reservoir form
    // Text2(2) goes on to Text3(0), past Text2(3), which keeps the focus.
    const Chain_Case cases[] = {
        {"Data_suido_jyoken", "Text1(0)", "", "Text1(1)"},
        {"Data_suido_jyoken", "Text1(1)", "1000", "Text1(2)"},
        {"Data_suido_jyoken", "Text1(3)", "1,000", "Text1(3)"},
        {"Data_suido_jyoken", "Text1(8)", "a,b", "Text1(9)"},
        {"Data_suido_jyoken", "Text1(9)", "", "Text1(9)"},
        {"Data_suido_kaisaku", "Text1(0)", "", "Text1(1)"},
        {"Data_suido_kaisaku", "Text1(7)", "", "Text3(0)"},
        {"Data_suido_kaisaku", "Text3(7)", "", "Text4(0)"},
        {"Data_suido_kaisaku", "Text4(7)", "", "Text2(0)"},
        {"Data_suido_kaisaku", "Text2(0)", "", "Text2(1)"},
        {"Data_suido_kaisaku", "Text2(1)", "", "Text5(0)"},
        {"Data_suido_kaisaku", "Text5(7)", "", "Text6(0)"},
        {"Data_suido_kaisaku", "Text6(0)", "", "Text6(1)"},
        {"Data_suido_kaisaku", "Text6(1)", "", "Text6(1)"},
        {"Data_suido_suisin", "Text1(1)", "", "Text2(0)"},
        {"Data_suido_suisin", "Text2(1)", "", "Text2(2)"},
        {"Data_suido_suisin", "Text2(2)", "", "Text2(2)"},
        {"Data_suido_shild", "Text1(1)", "", "Text2(0)"},
        {"Data_suido_shild", "Text2(2)", "", "Text2(2)"},
        {"Data_suido_haisui", "Text1(0)", "", "Text2(0)"},
        {"Data_suido_haisui", "Text2(1)", "", "Text2(1)"},
        {"Data_suido_haisui1", "Text2(2)", "", "Text3(0)"},
        {"Data_suido_haisui1", "Text4(2)", "", "Text5(0)"},
        {"Data_suido_haisui1", "Text6(2)", "", "Text6(2)"},
        {"Data_suido_haisui1", "Text2(3)", "", "Text2(3)"},
        {"Data_suido_pump", "Text2(1)", "", "Text3(0)"},
        {"Data_suido_pump", "Text4(2)", "", "Text4(3)"},
        {"Data_suido_pump", "Text4(3)", "", "Text4(3)"},
    };
    for (const Chain_Case& c : cases) {
        SCOPED_TRACE(std::string(c.form) + " " + c.box);
        // A new block and form for each row, so that no text or focus is left over from the row
        // before.
        Global_Block g;
        Form o(g, c.form);
        o.form->show();
        // A widget gets the keyboard focus only in an active window, so the form is shown and
        // activated before setFocus.
        QApplication::setActiveWindow(o.form);
        QLineEdit* box = o.Text(c.box);
        ASSERT_TRUE(box);
        // The text is set before the key is pressed, as the comma rule looks at what the box holds
        // at that moment.
        box->setText(c.text);
        box->setFocus();
        QApplication::processEvents();
        // sendEvent delivers the event before it returns and does not take ownership, so the event
        // may live on the stack; postEvent would need one made with new.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(box, &press);
        QApplication::processEvents();
        // focusWidget() is null when nothing has the focus; stopping here keeps the next line from
        // following a null pointer.
        ASSERT_TRUE(QApplication::focusWidget());
        EXPECT_EQ(QApplication::focusWidget()->objectName(), c.focus_after);
    }
}

TEST(SuidoForms, LevelTwoTickShownAboveEdition16) {
    // The two values on either side of the limit: hidden at 16, shown at 17.
    for (int edition : {16, 17}) {
        Global_Block g;
        // Has to be set before the form is made on the next line, as nothing afterwards asks the
        // form to look at the edition again.
        g.Initial_Settings.Option(2) = static_cast<std::int16_t>(edition);
        Form o(g, "Data_suido_haisui1");
        for (const char* name : {"Check17(0)", "Check17(1)", "Check17(2)"})
            EXPECT_EQ(o.Check(name)->isVisibleTo(o.form), edition > 16) << edition << name;
    }
}

TEST(SuidoForms, FocusSelectsTheWholeText) {
    Global_Block g;
    g.Project_State = 2;
    // The yard tick goes with the reduction value 25 below. Without the tick the box opens empty,
    // as the edition 16 case finds, and there would be no text to select.
    g.SUIDO_HAISUI_RC.D2[12] = 1;
    g.SUIDO_HAISUI_RC.D2[13] = 25;
    Form o(g, "Data_suido_haisui1");
    o.form->show();
    // Without an active window setFocus would not bring the focus event that selects the text.
    QApplication::setActiveWindow(o.form);
    o.Text("Text2(3)")->setFocus();
    // Lets pending window and focus events run before the selection is read.
    QApplication::processEvents();
    EXPECT_EQ(o.Text("Text2(3)")->selectedText(), "25");
}
