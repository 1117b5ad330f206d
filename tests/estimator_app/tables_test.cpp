// The frame's fixed tables: form table, form sequence, tree nodes and slots, menu and toolbar.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "estimator/app/core/data_form_table.h"
#include "estimator/app/core/form_sequence.h"
#include "estimator/app/core/main_menu.h"
#include "estimator/app/core/toolbar.h"
#include "estimator/app/core/work_item_tree.h"

using namespace valkaro::app;

// Inserting into a set reports a repeated key through its second result, so a duplicate fails with
// its own name in the message. Forms go in unchecked because keys may share one: 92 keys collapse
// to 87 forms, five fewer.
TEST(DataFormTable, HoldsNinetyTwoUniqueKeysForEightySevenForms) {
    std::set<std::string_view> keys, forms;
    for (const auto& e : Data_Form_Table()) {
        EXPECT_TRUE(keys.insert(e.key).second) << e.key;
        EXPECT_TRUE(Names_Data_Form(e.key)) << e.key;
        forms.insert(e.form);
    }
    EXPECT_EQ(keys.size(), 92u);
    EXPECT_EQ(forms.size(), 87u);
    // The constants are tied to the same totals as the literals above, so a row added to the table
    // needs both changed.
    EXPECT_EQ(static_cast<int>(keys.size()), Data_Form_Key_Count);
    EXPECT_EQ(static_cast<int>(forms.size()), Data_Form_Count);
}

// The two lookups run in opposite directions, and the way back need not return the key it started
// from. For example, at6 and at7 both lead to Data_dositu_asietc, and that form gives at5 for
// either.
TEST(DataFormTable, SharedFormsAndTheKeyTheyStore) {
    struct Case {
        std::string_view key, form, load_key;
    };
    for (const Case& c : std::vector<Case>{{"ae72", "DAta_sekkei_kyodai", "ae71"},
                                           {"at8", "Data_dositu_boling", "at2"},
                                           {"at6", "Data_dositu_asietc", "at5"},
                                           {"at7", "Data_dositu_asietc", "at5"},
                                           {"ae10n", "Data_norin_sekkei_hojyou", "ae12n1"},
                                           {"as1", "Data_soku_jyoken", "as1"},
                                           {"ab2", "Data_sekou_input", "ab2"},
                                           // The older agricultural design forms, each by a key of its own.
                                           {"ae31", "Data_norin_sekkei_yousuikei", "ae31"},
                                           {"ae35", "Data_norin_sekkei_piprosen", "ae35"},
                                           {"ae36", "Data_norin_sekkei_einou1", "ae36"},
                                           {"ae37", "Data_norin_sekkei_einou", "ae37"},
                                           {"ae38", "Data_norin_sekkei_zousei1", "ae38"}}) {
        EXPECT_EQ(Form_Of_Key(c.key), c.form) << c.key;
        EXPECT_EQ(Load_Key_Of_Form(c.form), c.load_key) << c.form;
    }
    // Matching is exact: as1 is found above, but As1 is not, so the lookup must not fold case.
    for (std::string_view k : {"as5", "ae7", "As1", "", "as3 ", "ae39"}) EXPECT_FALSE(Form_Of_Key(k)) << k;
    EXPECT_FALSE(Names_Data_Form("A1"));
    EXPECT_FALSE(Names_Data_Form(""));
}

TEST(FormSequence, SeventySevenPositionsThroughEveryDomain) {
    std::set<std::string_view> forms;
    std::set<int> positions;
    for (const auto& r : Form_Sequence()) {
        auto form = Form_Of_Key(r.key);
        // This has to stop the test, because the optional is dereferenced on the next line.
        ASSERT_TRUE(form) << r.key;
        forms.insert(*form);
        positions.insert(r.position);
        for (std::string_view k : {r.next, r.previous}) {
            // An empty neighbour marks an end of the sequence, as before as1 and after ab2, so
            // there is no row to look for.
            if (k.empty()) continue;
            EXPECT_TRUE(Sequence_Row_Of(k)) << r.key << " -> " << k;
        }
    }
    EXPECT_EQ(positions.size(), 77u);
    EXPECT_EQ(forms.size(), 77u);
    // Next and previous are inverse along the sequence, except for the second key of the bridge form.
    for (const auto& r : Form_Sequence()) {
        if (r.key == "ae72" || r.next.empty()) continue;
        EXPECT_EQ(Sequence_Row_Of(r.next)->previous, r.key) << r.key;
    }
    EXPECT_EQ(Sequence_Row_Of("as1")->previous, "");
    EXPECT_EQ(Sequence_Row_Of("ab2")->next, "");
    EXPECT_EQ(Sequence_Row_Of("ae72")->previous, "ae71");
    EXPECT_EQ(Sequence_Row_Of("ae72")->next, "ae73");
    // A key may have a form and still no place in the sequence: at6, at7, at8 and ae10n all
    // resolve to forms in the test above.
    for (std::string_view k : {"at6", "at7", "at8", "ae8n", "ae9n", "ae10n"})
        EXPECT_FALSE(Sequence_Row_Of(k));
}

// The map holds only the nodes met so far, so looking up a parent in it tests order as well as
// existence. Code that adds nodes in list order can then rely on the parent being there already.
TEST(WorkItemTree, HundredNodesSevenRootsParentsFirst) {
    std::map<std::string_view, int> seen;
    std::vector<std::string_view> roots;
    int i = 0;
    for (const auto& n : Work_Item_Tree_Nodes()) {
        EXPECT_FALSE(seen.count(n.key)) << n.key;
        if (n.parent.empty())
            roots.push_back(n.caption);
        else
            EXPECT_TRUE(seen.count(n.parent)) << n.key << " before its parent " << n.parent;
        // Only keys that Names_Data_Form accepts must lead to a form; for other nodes nothing is
        // asserted about one.
        if (Names_Data_Form(n.key)) {
            EXPECT_TRUE(Form_Of_Key(n.key)) << n.key;
        }
        // The node is recorded after its parent check, so a node naming itself as parent would
        // fail.
        seen[n.key] = i++;
    }
    EXPECT_EQ(i, 100);
    EXPECT_EQ(roots, (std::vector<std::string_view>{"◇国土交通省", "◇農林水産省", "◇地質調査", "◇磁気探査",
                                                    "◇補償調査", "◇水道業務", "◇現場技術業務"}));
    // Every key of the form table has a node but those that the tree leaves out.
    for (const auto& e : Data_Form_Table()) {
        // The comparison works both ways: a listed key must have no node, and an unlisted one must
        // have one. With 14 keys listed, 78 of the 92 have nodes, which leaves 22 of the 100 nodes
        // outside the form table.
        const bool no_node =
            std::set<std::string_view>{"at6",  "at7",  "at8",  "ae8n", "ae9n", "ae10n", "ae31",
                                       "ae32", "ae33", "ae34", "ae35", "ae36", "ae37",  "ae38"}
                .count(e.key);
        EXPECT_EQ(seen.count(e.key) == 0, no_node) << e.key;
    }
}

TEST(WorkItemTree, SlotTablesHoldTheHundredElevenSlots) {
    // The size is 201 so that slots 1 to 200 can be used as indexes directly; the loop below never
    // looks at element 0.
    std::vector<std::string> keys(201);
    std::vector<std::int16_t> index(201);
    Fill_Slot_Tables({keys, index});
    std::set<std::string_view> node_keys;
    for (const auto& n : Work_Item_Tree_Nodes()) node_keys.insert(n.key);
    int used = 0;
    for (int s = 1; s <= 200; ++s) {
        if (keys[s].empty()) {
            // An unused slot must be clear in both tables, so a flag without a key is an error.
            EXPECT_EQ(index[s], 0) << s;
            continue;
        }
        ++used;
        // These three slots hold at8, at6 and at7, keys that the tree has no node for, so a slot's
        // key cannot be assumed to name a node.
        const bool no_node = s == 38 || s == 40 || s == 41;
        EXPECT_EQ(node_keys.count(keys[s]) == 0, no_node) << s;
        // From slot 100 up the flag of a used slot is its own number, as 130 gives 130. Below that
        // the two can differ: slot 3 carries 40 and slot 66 carries 85.
        if (s >= 100) {
            EXPECT_EQ(index[s], s);
        }
    }
    EXPECT_EQ(used, 111);
    struct Case {
        int slot;
        std::string_view key;
        int flag;
    };
    // Slots 13 and 14 share the key s6 and differ only in their flags, 6 and 7, so a key alone
    // does not identify a slot.
    for (const Case& c : std::vector<Case>{{1, "soku", 0},
                                           {3, "tisi", 40},
                                           {13, "s6", 6},
                                           {14, "s6", 7},
                                           {38, "at8", 45},
                                           {40, "at6", 47},
                                           {41, "at7", 48},
                                           {66, "e6", 85},
                                           {73, "as3", 93},
                                           {130, "ae3n", 130},
                                           {192, "ab2", 192}}) {
        EXPECT_EQ(keys[c.slot], c.key) << c.slot;
        EXPECT_EQ(index[c.slot], c.flag) << c.slot;
    }
    for (int s : {62, 63, 64, 75, 99, 112, 131, 153, 163, 188, 193, 200}) EXPECT_TRUE(keys[s].empty()) << s;
}

TEST(WorkItemTree, SlotRoot) {
    struct Case {
        int slot;
        std::string_view root;
    };
    // The samples sit on both sides of the changes, such as 33 and 34, 41 and 42, or 149 and 150.
    // Below 100 the root switches back and forth between koku and tisi. Unused slots get a root
    // too: 99 and 200 hold no key in the test above.
    for (const Case& c : std::vector<Case>{
             {1, "koku"},     {2, "koku"},     {3, "tisi"},      {4, "koku"},      {33, "koku"},
             {34, "tisi"},    {41, "tisi"},    {42, "koku"},     {47, "koku"},     {48, "tisi"},
             {49, "tisi"},    {50, "koku"},    {60, "tisi"},     {61, "koku"},     {99, "koku"},
             {100, "norin"},  {149, "norin"},  {150, "jikitan"}, {159, "jikitan"}, {160, "hosyou"},
             {179, "hosyou"}, {180, "suidou"}, {189, "suidou"},  {190, "genba"},   {200, "genba"}})
        EXPECT_EQ(Slot_Root(c.slot), c.root) << c.slot;
}

TEST(WorkItemTree, OlderAgriculturalTreeKeepsItsOwnSlots) {
    EXPECT_EQ(Older_Agri_Tree_Nodes().size(), 21u);
    std::vector<std::string> keys(201);
    std::vector<std::int16_t> index(201);
    Fill_Older_Agri_Slot_Tables({keys, index});
    // In the other tree's tables as3 sits in slot 73 with flag 93; here it is slot 8 with flag 3.
    // Slot numbers and flags from one fill therefore must not be used with the other.
    EXPECT_EQ(keys[8], "as3");
    EXPECT_EQ(index[8], 3);
    EXPECT_EQ(keys[74], "as31");
    EXPECT_TRUE(keys[100].empty());
}

TEST(MainMenu, HundredEightyFourItemsUnderSixteenMenus) {
    std::map<std::string_view, const Menu_Item*> seen;
    int data_forms = 0, shown_data_forms = 0;
    for (const auto& m : Main_Menu_Items()) {
        EXPECT_FALSE(m.name.empty());
        EXPECT_FALSE(seen.count(m.name)) << m.name;
        if (!m.parent.empty()) {
            // Parents must come before their children. The assertion also protects the next line,
            // where indexing the map with an unknown name would insert a null pointer and then
            // dereference it.
            ASSERT_TRUE(seen.count(m.parent)) << m.name;
            EXPECT_EQ(seen[m.parent]->action, Menu_Action::Submenu) << m.name;
        }
        if (m.action == Menu_Action::Data_Form) {
            ++data_forms;
            // Items that are hidden, or lie under a hidden menu, may name a form outside the
            // table. That exempts 8 of the 91 data form items and leaves the 83 counted as shown.
            if (m.start != Menu_Start::Hidden && m.start != Menu_Start::Under_Hidden) {
                ++shown_data_forms;
                EXPECT_TRUE(Load_Key_Of_Form(m.target)) << m.name << " opens a form outside the table";
            }
        }
        // The address of the table's own item is kept and read after the loop, so the loop
        // variable has to stay a reference and not become a copy.
        seen[m.name] = &m;
    }
    int bar_menus = 0;
    for (const auto& [name, m] : seen)
        if (m->parent.empty() && m->action == Menu_Action::Submenu) ++bar_menus;
    EXPECT_EQ(bar_menus, 16);
    EXPECT_EQ(seen.size(), 200u);  // 184 items under 16 bar menus
    EXPECT_EQ(data_forms, 91);
    EXPECT_EQ(shown_data_forms, 83);
    for (std::string_view n : Project_Menus()) {
        ASSERT_TRUE(Find_Menu_Item(n)) << n;
        // Main_print and Main_excel belong to the project menus yet start hidden, unlike the rest
        // of that list, which start in the Project state.
        EXPECT_EQ(Find_Menu_Item(n)->start,
                  n == "Main_print" || n == "Main_excel" ? Menu_Start::Hidden : Menu_Start::Project)
            << n;
    }
    for (std::string_view n : Open_Enabled_Menus()) EXPECT_TRUE(Find_Menu_Item(n)) << n;
}

TEST(MainMenu, CaptionsAndStatesAsStored) {
    struct Case {
        std::string_view name, caption, parent;
        Menu_Start start;
    };
    // Captions are compared exactly, so inner blanks and half-width or full-width characters
    // count. main_mente1 and main_mente have the same caption but different parents and states,
    // which is why items are found by name.
    for (const Case& c : std::vector<Case>{
             {"main_file", "ﾌｧｲﾙ", "", Menu_Start::On},
             {"file_end", "終　了", "main_file", Menu_Start::On},
             {"File_close", "閉じる", "main_file", Menu_Start::Hidden},
             {"Edit_open", "Ｅｄｉｔで開く", "main_file", Menu_Start::Conditional},
             {"data_so_sinsan", "深浅測量", "Data_sokuryou", Menu_Start::On},
             {"data_sekkei", "設計業務", "Main_data", Menu_Start::Project},
             {"data_sekkei_ton", "トンエル設計", "data_sekkei", Menu_Start::Hidden},
             {"data_se_pan_nori", "法　面　工", "data_sekkei_kouzou", Menu_Start::On},
             {"Data_do_boling_si",
              "市場単価 機械ボーリング・サンプリング・サラウディング及び原位置試験・現場内小運搬",
              "data_tisitu", Menu_Start::On},
             {"Data_su_haisui", "排水池　実施設計（基本設計）", "Data_su_m", Menu_Start::On},
             {"Data_su_pump", "ポンプ場 実施設計", "Data_su_m", Menu_Start::On},
             {"Print_print", "印  刷", "Main_print", Menu_Start::Hidden},
             {"Main_calc", "計算表示", "", Menu_Start::Project},
             {"Main_db", "DB設定", "", Menu_Start::Hidden_At_Load},
             {"main_tree_hyoji", "ツリーメニュー", "main_tree", Menu_Start::On_Marked},
             {"main_mente1", "メンテナンス", "main_bukamain", Menu_Start::On},
             {"main_mente", "メンテナンス", "main_buka", Menu_Start::Hidden},
             {"Help_ver", "バージョン", "Main_help", Menu_Start::On},
             {"ver5", "-", "main_tanka_zai", Menu_Start::On},
         }) {
        const Menu_Item* m = Find_Menu_Item(c.name);
        ASSERT_TRUE(m) << c.name;
        EXPECT_EQ(m->caption, c.caption) << c.name;
        EXPECT_EQ(m->parent, c.parent) << c.name;
        EXPECT_EQ(m->start, c.start) << c.name;
    }
    EXPECT_EQ(Find_Menu_Item("main_hosyou")->action, Menu_Action::Window_After_Close);
    EXPECT_EQ(Find_Menu_Item("main_suido")->action, Menu_Action::Window_After_Close);
    EXPECT_EQ(Find_Menu_Item("main_jikitan")->action, Menu_Action::Window);
    // The editor changes between 16 and 17, and 0 gives the same one as 16.
    EXPECT_EQ(Agri_Survey_Table_Editor(0), "Data_buka_norin_soku");
    EXPECT_EQ(Agri_Survey_Table_Editor(16), "Data_buka_norin_soku");
    EXPECT_EQ(Agri_Survey_Table_Editor(17), "Data_buka_norin_soku17");
}

TEST(Toolbar, ElevenEntriesAndTheirKeys) {
    // The count must hold before going on, since entries 2 and 7 are indexed below. Separators
    // take up entries of their own and count towards the eleven.
    ASSERT_EQ(Toolbar_Entries().size(), 11u);
    EXPECT_EQ(Toolbar_Entries()[2].action, Toolbar_Action::Separator);
    EXPECT_EQ(Toolbar_Entries()[7].action, Toolbar_Action::Separator);
    EXPECT_EQ(Toolbar_Action_Of("開く"), Toolbar_Action::Open_Project);
    EXPECT_EQ(Toolbar_Action_Of("次へ"), Toolbar_Action::Next);
    // A text without an action, the empty one included, yields None, so callers have to expect
    // that value.
    EXPECT_EQ(Toolbar_Action_Of("単価データ"), Toolbar_Action::None);
    EXPECT_EQ(Toolbar_Action_Of("積算計算"), Toolbar_Action::None);
    EXPECT_EQ(Toolbar_Action_Of(""), Toolbar_Action::None);
}
