// Form_Close, Form_Next, Form_Prev and the node clicks against test forms that follow the data-entry form
// protocol: a form writes its key into Current_Form_Code when it loads and stores its entries when unloaded.
#include "estimator/app/core/navigation.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "estimator/app/core/data_form_table.h"

using namespace valkaro::app;

namespace {

// Stands in for the real windows: it keeps the set of open forms, logs each save and show in
// order, and on showing a form writes that form's key into the shared code string, as a form's
// load step would. Unloading leaves the code alone, so any change to it after a close comes from
// the Navigator.
class Test_Forms : public Form_Host {
  public:
    explicit Test_Forms(std::string& code) : code_(code) {}
    // The log entry doubles as proof that the form was open, because erase returns 0 for a name
    // not in the set and the method returns before logging.
    void Unload_Form(std::string_view form) override {
        if (!loaded.erase(std::string(form))) return;  // not loaded: nothing happens, nothing is saved
        log.push_back("save " + std::string(form));
    }
    void Show_Form(std::string_view form) override {
        log.push_back("show " + std::string(form));
        loaded.insert(std::string(form));
        // The table's key wins and the older map is asked only when the table has none. A form
        // known to neither is still shown, but the code keeps its former value.
        if (auto k = Load_Key_Of_Form(form))
            code_ = std::string(*k);
        else if (auto older = Older_Load_Keys.find(std::string(form)); older != Older_Load_Keys.end())
            code_ = older->second;
    }
    std::set<std::string> loaded;
    // The Navigator's update callback writes here too, so one list shows the order of updates
    // relative to saves and shows.
    std::vector<std::string> log;
    // The older agricultural forms outside the table store keys of their own.
    std::map<std::string, std::string> Older_Load_Keys = {{"Data_norin_sekkei_yousuikei", "ae31"}};

  private:
    std::string& code_;
};

// Member order matters: code is built before forms, which binds a reference to it, and both exist
// before nav receives them. Copying a Fixture would leave the copy's forms and callback tied to
// the original object.
struct Fixture {
    std::string code;
    Test_Forms forms{code};
    int updates = 0;
    Navigator nav{forms, code, [this] {
                      forms.log.push_back("update");
                      ++updates;
                  }};
    // Opens a form as a menu item or the form itself would: its load step sets the code.
    void Open(std::string_view form) {
        // Showing the form sets the code and also logs a "show" entry. The log is then cleared so
        // that a test compares only what the navigation call itself did.
        forms.Show_Form(form);
        forms.log.clear();
    }
};

// Close and Close_Only differ in their aftermath: with Data_soku_kijyun open, Close saves, updates
// and empties the code, while Close_Only saves without an update and leaves "as2" in place.
enum class Act { Close, Close_Only, Next, Prev, Click };

struct Case {
    const char* name;
    std::string open_form;  // form open before, or empty
    std::string code;       // code before (overrides the form's own key when given)
    Act act;
    std::string click;
    // The complete expected log in exact order; an empty list means that nothing was saved, shown
    // or updated.
    std::vector<std::string> log;
    std::string code_after;
};

}  // namespace

// Each row starts from a fresh Fixture and checks both the log and the final code. The ends of the
// sequence behave differently: Prev on "as1" leaves the form open and only updates, whereas Next
// on "ab2" saves and closes the form, opens nothing and keeps "ab2". Clicking "ae72" shows a form
// whose load writes "ae71", yet the code must end as "ae72", so the clicked key has to be restored
// after the show.
TEST(Navigation, CurrentKeyAndActionToClosedOpenedAndKeyAfter) {
    const std::vector<Case> cases = {
        {"close, nothing open", "", "", Act::Close, "", {}, ""},
        {"close, upper-case code", "", "As1", Act::Close, "", {}, "As1"},
        {"close", "Data_soku_kijyun", "", Act::Close, "", {"save Data_soku_kijyun", "update"}, ""},
        {"close ae72",
         "DAta_sekkei_kyodai",
         "ae72",
         Act::Close,
         "",
         {"save DAta_sekkei_kyodai", "update"},
         ""},
        {"close at8", "Data_dositu_boling", "at8", Act::Close, "", {"save Data_dositu_boling", "update"}, ""},
        {"close at7", "Data_dositu_asietc", "at7", Act::Close, "", {"save Data_dositu_asietc", "update"}, ""},
        {"close ae10n",
         "Data_norin_sekkei_hojyou",
         "ae10n",
         Act::Close,
         "",
         {"save Data_norin_sekkei_hojyou", "update"},
         ""},
        {"close, unknown a-key", "", "as5", Act::Close, "", {"update"}, ""},
        {"close, form not loaded", "", "as2", Act::Close, "", {"update"}, ""},
        {"close only", "Data_soku_kijyun", "", Act::Close_Only, "", {"save Data_soku_kijyun"}, "as2"},
        {"next, nothing open", "", "", Act::Next, "", {"show Data_soku_jyoken"}, "as1"},
        {"prev, nothing open", "", "", Act::Prev, "", {}, ""},
        {"next from as1",
         "Data_soku_jyoken",
         "",
         Act::Next,
         "",
         {"save Data_soku_jyoken", "update", "show Data_soku_kijyun"},
         "as2"},
        {"prev on as1 stays", "Data_soku_jyoken", "", Act::Prev, "", {"update"}, "as1"},
        {"next from ab2 opens nothing",
         "Data_sekou_input",
         "",
         Act::Next,
         "",
         {"save Data_sekou_input", "update"},
         "ab2"},
        {"next again on ab2", "", "ab2", Act::Next, "", {"update"}, "ab2"},
        {"prev from ab2", "", "ab2", Act::Prev, "", {"update", "show Data_sekou_jyoken"}, "ab1"},
        {"next after ae72",
         "DAta_sekkei_kyodai",
         "ae72",
         Act::Next,
         "",
         {"save DAta_sekkei_kyodai", "update", "show Data_sekkei_kyaku"},
         "ae73"},
        {"prev after ae72 reopens",
         "DAta_sekkei_kyodai",
         "ae72",
         Act::Prev,
         "",
         {"save DAta_sekkei_kyodai", "update", "show DAta_sekkei_kyodai"},
         "ae71"},
        {"prev from ae71",
         "DAta_sekkei_kyodai",
         "",
         Act::Prev,
         "",
         {"save DAta_sekkei_kyodai", "update", "show Data_sekkei_pan_raku"},
         "ae65"},
        {"prev from kyaku",
         "Data_sekkei_kyaku",
         "",
         Act::Prev,
         "",
         {"save Data_sekkei_kyaku", "update", "show DAta_sekkei_kyodai"},
         "ae71"},
        {"form closed itself", "", "as53", Act::Next, "", {"update", "show Data_soku_kasen"}, "as7"},
        {"ae8n outside the sequence",
         "Data_norin_sekkei_sankou",
         "",
         Act::Next,
         "",
         {"save Data_norin_sekkei_sankou", "update"},
         "ae8n"},
        {"ae9n prev",
         "Data_norin_sekkei_zousei",
         "",
         Act::Prev,
         "",
         {"save Data_norin_sekkei_zousei", "update"},
         "ae9n"},
        {"older form ae31 closes by its key",
         "Data_norin_sekkei_yousuikei",
         "",
         Act::Next,
         "",
         {"save Data_norin_sekkei_yousuikei", "update"},
         "ae31"},
        {"older form ae35 closes by its key",
         "Data_norin_sekkei_piprosen",
         "",
         Act::Prev,
         "",
         {"save Data_norin_sekkei_piprosen", "update"},
         "ae35"},
        {"click root", "Data_soku_jyoken", "", Act::Click, "koku", {}, "as1"},
        {"click group", "Data_soku_jyoken", "", Act::Click, "s5", {}, "as1"},
        {"click, nothing open",
         "",
         "",
         Act::Click,
         "as2",
         {"update", "update", "show Data_soku_kijyun"},
         "as2"},
        {"click as2 from as1",
         "Data_soku_jyoken",
         "",
         Act::Click,
         "as2",
         {"update", "save Data_soku_jyoken", "update", "show Data_soku_kijyun"},
         "as2"},
        {"click ae72 keeps the clicked key",
         "",
         "",
         Act::Click,
         "ae72",
         {"update", "update", "show DAta_sekkei_kyodai"},
         "ae72"},
        {"click open form reopens",
         "Data_norin_sekkei_suiro",
         "",
         Act::Click,
         "ae3n",
         {"update", "save Data_norin_sekkei_suiro", "update", "show Data_norin_sekkei_suiro"},
         "ae3n"},
    };
    for (const Case& c : cases) {
        Fixture f;
        if (!c.open_form.empty()) f.Open(c.open_form);
        // Must follow Open, which overwrites the code with the form's load key. For example,
        // DAta_sekkei_kyodai loads as "ae71" and the row then sets "ae72". An empty field keeps
        // the loaded key.
        if (!c.code.empty()) f.code = c.code;
        switch (c.act) {
            case Act::Close:
                f.nav.Form_Close();
                break;
            case Act::Close_Only:
                f.nav.Form_Close_Only();
                break;
            case Act::Next:
                f.nav.Form_Next();
                break;
            case Act::Prev:
                f.nav.Form_Prev();
                break;
            case Act::Click:
                f.nav.Node_Click(c.click);
                break;
        }
        // EXPECT rather than ASSERT lets the remaining rows run after a mismatch, and the row name
        // tells which one failed.
        EXPECT_EQ(f.forms.log, c.log) << c.name;
        EXPECT_EQ(f.code, c.code_after) << c.name;
    }
}

// Each pair is the last form of one group and the first of the next. Next must cross the border
// and Prev must come back, starting from the key the second form wrote when it loaded.
TEST(Navigation, SequenceCrossesDomainsBothWays) {
    const std::vector<std::pair<std::string, std::string>> crossings = {
        {"Data_soku_kokyou", "Data_sekkei_jyoken"},
        {"Data_sekkei_sabou", "Data_gesui_jyoken"},
        {"Data_gesui_syosai", "Data_koen_jyoken"},
        {"Data_koen_input", "Data_norin_sokU_jyoken"},
        {"Data_norin_soku_youchi", "Data_norin_sekkei_jyoken"},
        {"Data_norin_sekkei_hojyou1", "Data_dositu_jyoken"},
        {"Data_dositu_siken", "Data_jiki_jyoken"},
        {"Data_jiki_main", "Data_hosyou_jyoken"},
        {"Data_hosyou_tate", "Data_suido_jyoken"},
        {"Data_suido_pump", "Data_sekou_jyoken"},
    };
    for (const auto& [from, to] : crossings) {
        Fixture f;
        f.Open(from);
        f.nav.Form_Next();
        // Comparing the whole set, not just looking for the target, also proves that the form left
        // behind was closed.
        EXPECT_EQ(f.forms.loaded, std::set<std::string>{to}) << from;
        f.nav.Form_Prev();
        EXPECT_EQ(f.forms.loaded, std::set<std::string>{from}) << to;
    }
}

TEST(Navigation, WalkingTheWholeSequenceVisitsSeventySevenForms) {
    Fixture f;
    std::vector<std::string> keys;
    f.nav.Form_Next();
    keys.push_back(f.code);
    // The walk ends when Next closes the last form and opens none, leaving the set empty. The
    // limit of 100 stops the loop if the sequence ever ran in a circle; 77 forms need 77 passes,
    // the last of which opens nothing.
    for (int i = 0; i < 100 && f.forms.loaded.size() == 1; ++i) {
        f.nav.Form_Next();
        // The closing step leaves the code at "ab2", so without this check that key would be
        // recorded twice.
        if (!f.forms.loaded.empty()) keys.push_back(f.code);
    }
    EXPECT_EQ(keys.size(), 77u);
    EXPECT_EQ(keys.back(), "ab2");
    // Takes the eight keys at indexes 56 to 63, since the end iterator is exclusive. Their order
    // is that of the sequence, not of the numbers: "at2" comes after "at4", and "at9" is last.
    const std::vector<std::string> soil(keys.begin() + 56, keys.begin() + 64);
    EXPECT_EQ(soil, (std::vector<std::string>{"at1", "at3", "at4", "at2", "at5", "at10", "at11", "at9"}));
}

TEST(Navigation, OlderTreeClickOpensOnlyItsSurveyingForms) {
    Fixture f;
    f.Open("Data_norin_sekkei_hojyou");
    // Replaces the key written by the load step, so the click below has to close the open form by
    // way of "ae10".
    f.code = "ae10";
    f.nav.Older_Tree_Node_Click("ae9");
    // The click on "ae9" closes the open form and takes over the clicked key, but there is no
    // "show" entry. The click on "as3" further down does open a form.
    EXPECT_EQ(f.forms.log, (std::vector<std::string>{"update", "save Data_norin_sekkei_hojyou", "update"}));
    EXPECT_EQ(f.code, "ae9");
    f.forms.log.clear();
    f.nav.Older_Tree_Node_Click("as3");
    EXPECT_EQ(f.forms.log, (std::vector<std::string>{"update", "update", "show Data_norin_soku_suijyun"}));
    EXPECT_EQ(f.code, "as3");
}
