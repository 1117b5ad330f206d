// Every data-entry form of the main window opened on every shipped sample and left with nothing typed, by
// each way of leaving that stores it (its own 次へ and 終了, the main window's 次へ and 終了, its close box):
// the project holds every choice and figure as the sample's file held them, and the calculation of what
// the windows left says what the sample's own calculation says, no more.
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <cstdlib>
#include <map>
#include <optional>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "common/cp932_file.h"
#include "common/regular_file.h"
#include "estimator/app/data_entry_form.h"
#include "estimator/domains/suido/suido_open_cut.h"
#include "estimator/project/project_file.h"
#include "leaving_forms.h"
#include "platform/desktop/area_window.h"
#include "support/program_folder_calc.h"
#include "valkaro_session.h"

using namespace valkaro_session;
using valkaro::app::Data_Form_Factories;

namespace {

constexpr Leave Every_Leave[] = {Leave::Own_Next, Leave::Own_End, Leave::Main_Next, Leave::Main_End,
                                 Leave::Close_Box};

const char* Leave_Name(Leave how) {
    switch (how) {
        case Leave::Own_Next: return "its own 次へ";
        case Leave::Own_End: return "its own 終了";
        case Leave::Main_Next: return "the main window's 次へ";
        case Leave::Main_End: return "the main window's 終了";
        case Leave::Close_Box: return "its close box";
    }
    return "";
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// The number a value line of the project text holds; none for a text.
std::optional<double> Number_Of(const std::string& line) {
    const char* begin = line.c_str();
    char* end = nullptr;
    const double v = std::strtod(begin, &end);
    if (end == begin) return std::nullopt;
    while (*end == ' ') ++end;
    return *end == '\0' ? std::optional<double>(v) : std::nullopt;
}

// What the project text `after` holds otherwise than `before`: each changed line with its section and its
// place in it, the first few. A section whose figures were all 0 in the `sample` is a record nothing was
// stored in yet (a domain the project does not use, as a new project starts it): there a form leaves what it
// leaves in a new project, the figures and ticks it shows before anything is typed (its boxes' own texts,
// its ticks set at the start: above 0) and none chosen (-1) for a list it shows without a choice.
std::string Changes(const std::string& before, const std::string& after, const std::string& sample) {
    // Most forms change nothing: the texts alone say so, without taking them apart.
    if (before == after) return "";
    const std::vector<std::string> a = Lines(before), b = Lines(after), s = Lines(sample);
    if (a.size() != b.size() || a.size() != s.size())
        return "the file has " + std::to_string(b.size()) + " lines, not " + std::to_string(a.size());
    std::map<std::size_t, bool> holds_nothing;  // by the line of its tag
    for (std::size_t i = 0, tag = 0; i < s.size(); ++i) {
        if (!s[i].empty() && s[i][0] == '$')
            holds_nothing[tag = i] = true;
        else if (const auto v = Number_Of(s[i]); v && *v != 0)
            holds_nothing[tag] = false;
    }
    std::string out;
    int in_section = 0, told = 0;
    std::size_t tag = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (!a[i].empty() && a[i][0] == '$')
            tag = i, in_section = 0;
        else
            ++in_section;
        if (a[i] == b[i]) continue;
        const std::optional<double> then = Number_Of(a[i]), now = Number_Of(b[i]);
        if (holds_nothing[tag] && then == 0.0 && now && (*now > 0 || *now == -1)) continue;
        if (++told > 8) return out + "  ...\n";
        out += "  " + a[tag] + " value " + std::to_string(in_section) + ": \"" + a[i] + "\" became \"" + b[i] +
               "\"\n";
    }
    return out;
}

// Every form still open (the one a 次へ showed, one the main window's 終了 does not know) closed by its box.
void Close_Every_Form(Session& s) {
    for (const auto& [name, make] : Data_Form_Factories()) s.w->Unload_Form(name);
    Settle();
}

// What a run tells beside its result.
std::string Notes(const valkaro::calc::Calc_Run_Result& r) {
    std::string out;
    auto add = [&](const char* what, const std::vector<std::string>& notes) {
        for (const std::string& n : notes) out += std::string(what) + ": " + n + "\n";
    };
    add("missing table", r.missing_tables);
    add("row without work", r.rows_without_work);
    add("heading without items", r.headings_without_items);
    add("unpriced entry", r.unpriced_entries);
    add("unpriced code", r.unpriced_codes);
    add("unchosen list", r.unchosen_lists);
    add("factor priced as one", r.factors_priced_as_one);
    if (!r.generator_failure.empty()) out += "generator failure: " + r.generator_failure + "\n";
    return out;
}

struct Calculated {
    std::string notes, result;
};

// The sample calculated in a copy of the built program folder, its records as `text` holds them.
Calculated Calculate(const std::string& project, const std::string& text) {
    test_support::Temp_Folder folder;
    test_support::Copy_Built_Program_Folder(folder.Path());
    const valkaro::calc::Calc_Run_Result r =
        test_support::Calculate_Sample(folder.Path(), project, 0, true, [&](valkaro::Global_Block& g) {
            EXPECT_TRUE(valkaro::Project_Read_Text(g, text, {}).ok());
        });
    const common::Read_Result read = common::Read_Cp932_File(folder.Path() / "data" / "orsen_calc.dat");
    EXPECT_TRUE(read.ok);
    return {Notes(r), read.text};
}

// Every data-entry form opened through the main window and left by each of `ways`: the project text keeps
// what it held before, as `Changes` reads it against the project `as_read`.
void Leave_Every_Form(Session& s, std::span<const Leave> ways, const std::string& as_read) {
    const int frames = s.Frames();
    for (const auto& [name, make] : Data_Form_Factories()) {
        for (const Leave how : ways) {
            const std::string before = valkaro::Project_Text(*s.g);
            s.w->Show_Form(name);
            Settle();
            valkaro::app::Data_Entry_Form* form = s.w->Loaded_Form(name);
            ASSERT_TRUE(form) << name << " did not open";
            if (!Leave_Form(s, form, how)) {
                Close_Every_Form(s);
                continue;
            }
            // The form a 次へ showed is left by its close box.
            std::string shown;
            for (const auto& [other, make_other] : Data_Form_Factories())
                if (auto* f = s.w->Loaded_Form(other); f && !f->Is_Unloaded()) shown += " and " + other;
            Close_Every_Form(s);
            ASSERT_EQ(s.Frames(), frames) << name << " is still open";
            const std::string changes = Changes(before, valkaro::Project_Text(*s.g), as_read);
            EXPECT_EQ(changes, "") << name << " left by " << Leave_Name(how) << shown;
        }
    }
}

// Every figure a form opens with on a new record, stored as 0: the design, soil, magnetic, compensation and
// site-work technical-expense rates, the sewerage and water-supply rates and meetings, the site-work
// settings, the Kagoshima land-survey factor and the Okinawa magnetic figures.
void Zero_Starting_Figures(valkaro::Global_Block& g) {
    for (double* rate : g.Technical_Expense_Rates()) *rate = 0;
    g.GENBA_JYOKEN.D2[2] = 0;
    g.GESUI_JITUSI.D1[8] = 0;
    for (int i = 10; i <= 14; ++i) g.GESUI_KIHON.D1[i] = 0;
    for (int i = 45; i <= 53; ++i) g.GESUI_SYOSAI1.D1[i] = 0;
    for (int i : {9, 10, 11, 12, 13, 15, 16, 17, 18, 19}) g.GENBA.D1[i] = 0;
    g.GENBA.D1[14] = 0;  // the litres a day, worked out from the speed and the fuel use of 0
    g.SOKU_YOUCHI_KAGOSHIMA.D1[6] = 0;
    for (int i : {1, 2, 5, 8, 11}) g.JIKI_SUIHEI_OK.D1[i] = 0;
    g.SUIDO_HAISUI.D2[9] = 0;
    for (auto* r : {&g.SUIDO_HAISUI_RC, &g.SUIDO_HAISUI_PC, &g.SUIDO_HAISUI_KO}) r->D2[11] = 0;
    valkaro::suido::Open_Cut_Corrections(g.SUIDO_KAISAKU2,
                                         valkaro::suido::Open_Cut_Group_Id::New_Detailed)[10] = 0;
    valkaro::suido::Open_Cut_Corrections(g.SUIDO_KAISAKU2, valkaro::suido::Open_Cut_Group_Id::Large)[8] = 0;
    g.SUIDO_PUMP_KI.D2[15] = 0;
    g.SUIDO_PUMP_SY.D2[16] = 0;
    g.SUIDO_SHILD.D2[13] = 0;
    g.SUIDO_SUISIN.D2[8] = 0;
}

// The project every form is opened on: the sample itself, or the sample with its starting figures stored as 0
// (Zero_Starting_Figures), written beside it.
std::string Project_Of(Session& s, const std::string& sample, bool zeroed) {
    if (!zeroed) return sample;
    const std::string name = "0_" + sample;
    s.Write_Changed_Sample(sample, name, Zero_Starting_Figures);
    return name;
}

class Every_Form_Left_Untyped : public ::testing::TestWithParam<std::string> {
  protected:
    void Keeps_What_It_Holds(bool zeroed);
};

TEST_P(Every_Form_Left_Untyped, KeepsWhatTheSampleHolds) {
    Keeps_What_It_Holds(false);
}

TEST_P(Every_Form_Left_Untyped, KeepsTheZerosStoredOverItsStartingFigures) {
    Keeps_What_It_Holds(true);
}

void Every_Form_Left_Untyped::Keeps_What_It_Holds(bool zeroed) {
    const std::string& sample = GetParam();
    Session s;
    const std::string project = Project_Of(s, sample, zeroed);
    // The sample as 開く reads it (the work-item flags worked out from its records), then as its header
    // form's ＯＫ leaves it.
    s.answers.files.push_back(QString::fromStdString((s.Data() / project).string()));
    s.w->File_open();
    ASSERT_TRUE(s.w->New_Form());
    const std::string as_read = valkaro::Project_Text(*s.g);
    s.w->New_Form()->Command1(0)->click();
    Settle();
    ASSERT_TRUE(s.w->Project_Exists());
    EXPECT_EQ(Changes(as_read, valkaro::Project_Text(*s.g), as_read), "") << "the header form's ＯＫ";
    Leave_Every_Form(s, Every_Leave, as_read);
    // What every form left, calculated: what the sample's own calculation says and prices, no more.
    const std::string left = valkaro::Project_Text(*s.g);
    const Calculated shipped = Calculate(sample, as_read), after = Calculate(sample, left);
    EXPECT_EQ(after.notes, shipped.notes);
    EXPECT_TRUE(after.result == shipped.result) << "the result of the forms left is not the sample's";
}

INSTANTIATE_TEST_SUITE_P(Samples, Every_Form_Left_Untyped,
                         ::testing::ValuesIn(test_support::Shipped_Sample_Projects()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             return "Sample" + std::to_string(info.index);
                         });

}  // namespace

namespace {

// Projects made from the shipped samples as an estimator may hold them: the header naming the job otherwise
// than the domains' titles, and correction factors stored as 0 (ticked steps' too). Each is opened by 開く,
// which leaves its header form open beside every form shown, and every form is left with nothing typed: no
// name is taken from the header, no 0 turned into another figure.
struct Held_Project {
    std::string sample;
    const char* held;  // what the project holds beside the sample's records
    void (*hold)(valkaro::Global_Block& g);
    friend void PrintTo(const Held_Project& p, std::ostream* out) { *out << p.sample << ", " << p.held; }
};

void Header_Names_Another_Job(valkaro::Global_Block& g) {
    g.Project_Header.Job_Name = "ヘッダだけの業務名";
}

// Every correction factor of the agricultural design row forms 0, and a step of each ticked with a quantity.
void Factors_Stored_As_Zero(valkaro::Global_Block& g) {
    Header_Names_Another_Job(g);
    auto zero = [](auto& record, std::size_t step) {
        for (double& factor : record.D2) factor = 0;
        record.I1[step] = 1;
        if (record.D1[step] == 0) record.D1[step] = 3;
    };
    zero(g.NSEKI_KANGAI_1, 1);
    zero(g.NSEKI_KANGAI11, 1);
    zero(g.NSEKI_KANGAI21, 1);
    zero(g.NSEKI_HOJYOU, 2);
    zero(g.NSEKI_HOJYOU1_2, 1);
}

std::vector<Held_Project> Held_Projects() {
    std::vector<Held_Project> projects;
    for (const std::string& sample : test_support::Shipped_Sample_Projects())
        projects.push_back({sample, "a header naming another job", &Header_Names_Another_Job});
    projects.push_back({"サンプル農林測量.ork", "every correction factor 0", &Factors_Stored_As_Zero});
    return projects;
}

class Every_Form_Left_Beside_The_Header : public ::testing::TestWithParam<Held_Project> {};

TEST_P(Every_Form_Left_Beside_The_Header, NamesNothingAnewAndKeepsEveryFigure) {
    const Held_Project& p = GetParam();
    Session s;
    std::string held;
    {
        valkaro::Global_Block g;
        const common::Read_Result sample = common::Read_Cp932_File(s.Data() / p.sample);
        ASSERT_TRUE(sample.ok);
        ASSERT_TRUE(valkaro::Project_Read_Text(g, sample.text, {}).ok());
        p.hold(g);
        held = valkaro::Project_Text(g);
    }
    const fs::path project = s.Data() / "held.ork";
    ASSERT_TRUE(common::Write_Cp932_File(project, held).ok);
    s.answers.files.push_back(QString::fromStdString(project.string()));
    s.w->File_open();
    ASSERT_TRUE(s.w->New_Form());
    const std::string as_read = valkaro::Project_Text(*s.g);
    ASSERT_NE(s.g->Project_Header.Job_Name, s.g->JYOKEN.Job_Title);
    constexpr Leave ways[] = {Leave::Main_End, Leave::Close_Box};
    Leave_Every_Form(s, ways, as_read);
    ASSERT_TRUE(s.w->New_Form()) << "the header form is no longer open";
    s.w->New_Form()->Command1(0)->click();
    Settle();
    EXPECT_EQ(Changes(as_read, valkaro::Project_Text(*s.g), as_read), "") << "the header form's ＯＫ";
    const Calculated before = Calculate(p.sample, as_read),
                     after = Calculate(p.sample, valkaro::Project_Text(*s.g));
    EXPECT_EQ(after.notes, before.notes);
    EXPECT_TRUE(after.result == before.result) << "the result of the forms left is not the project's";
}

INSTANTIATE_TEST_SUITE_P(Projects, Every_Form_Left_Beside_The_Header, ::testing::ValuesIn(Held_Projects()),
                         [](const ::testing::TestParamInfo<Held_Project>& info) {
                             return "Project" + std::to_string(info.index);
                         });

}  // namespace
