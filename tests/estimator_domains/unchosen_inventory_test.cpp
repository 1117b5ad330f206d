// The inventory of every list and option group the calculation reads, drawn from the windows and the
// generators themselves, not from how a form's code stores: each registered data-entry form, and each window
// with an ＯＫ that its buttons open, is opened on its domain's shipped sample with every item ticked and an
// empty number box given 1; each of its lists is left unchosen and given its entries in turn, and the record
// element that takes the choice is found, whatever code stored it (the form's own, a kit two forms share, a
// correction dialog). The sample is then calculated with that element unchosen and with each entry: where the
// statement differs, a generator reads the list, and the run left unchosen must name it
// (「…が未選択のため…」, 「…が選ばれていない…」) in a line no entry's run has; and in no case may it tell a
// table missing that not every entry's run misses. However many writers and engines read the list, those
// lines name one entry it was taken as, and where that is an entry of the list, the statement with it chosen
// has the same figures. A list a form gains later is in the inventory on its first run. What the test drew is
// kept beside the tests (tests/unchosen_inventory/<form>.txt) for a person to read.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "common/cp932_file.h"
#include "common/numbers.h"
#include "common/paths.h"
#include "estimator/calc/calc_run.h"
#include "estimator/program/registration.h"
#include "estimator/project/project_file.h"
#include "estimator/project/project_sections.h"
#include "estimator/project/syoki.h"
#include "platform/desktop/number_box.h"
#include "support/all_generators.h"
#include "support/built_program_folder.h"
#include "support/data_form_test.h"
#include "support/font_cache_leaks.h"
#include "support/temp_folder.h"
#include "unchosen_notes.h"

namespace {

using namespace valkaro;
namespace fs = std::filesystem;

void Register_All() {
    program::Register_Valkaro(test_support::Form_Answers());
}

// ---------------------------------------------------------------------------------------------------------
// The elements of the project records, as the project file's sections lay them out.

struct Element {
    std::string name;  // the member and element, as the code names it: "SEKI_KASEN.D1(2)"
    std::size_t section = 0, run = 0;
    int index = 0;  // from 0 within the run
    Value_Type type = Value_Type::Double;
};

void* Address(Global_Block& g, const Element& e) {
    const Run& r = Project_Sections()[e.section].body.Runs()[e.run];
    std::size_t size = sizeof(double);
    if (e.type == Value_Type::Integer) size = sizeof(std::int16_t);
    if (e.type == Value_Type::Long) size = sizeof(std::int32_t);
    if (e.type == Value_Type::Single) size = sizeof(float);
    if (e.type == Value_Type::String) size = sizeof(std::string);
    return static_cast<char*>(r.first(g)) + static_cast<std::size_t>(e.index) * size;
}

// Every element once, though a record stored under two tags appears in two sections.
std::vector<Element> Elements() {
    static const std::vector<Element> elements = [] {
        auto g = std::make_unique<Global_Block>();
        std::vector<Element> out;
        std::set<const void*> seen;
        const auto sections = Project_Sections();
        for (std::size_t s = 0; s < sections.size(); ++s) {
            const auto runs = sections[s].body.Runs();
            for (std::size_t r = 0; r < runs.size(); ++r)
                for (int i = 0; i < runs[r].count; ++i) {
                    Element e{std::string(runs[r].member), s, r, i, runs[r].type};
                    if (runs[r].capacity > 1) e.name += "(" + std::to_string(i + 1) + ")";
                    if (seen.insert(Address(*g, e)).second) out.push_back(e);
                }
        }
        return out;
    }();
    return elements;
}

double Number(Global_Block& g, const Element& e) {
    void* at = Address(g, e);
    switch (e.type) {
        case Value_Type::Integer:
            return *static_cast<std::int16_t*>(at);
        case Value_Type::Long:
            return *static_cast<std::int32_t*>(at);
        case Value_Type::Single:
            return *static_cast<float*>(at);
        case Value_Type::String:
            return common::Val(*static_cast<std::string*>(at));
        default:
            return *static_cast<double*>(at);
    }
}

// A list stores a number, or its text (the surveying table set, "0" to "3").
void Put(Global_Block& g, const Element& e, double v) {
    void* at = Address(g, e);
    switch (e.type) {
        case Value_Type::Integer:
            *static_cast<std::int16_t*>(at) = static_cast<std::int16_t>(v);
            break;
        case Value_Type::Long:
            *static_cast<std::int32_t*>(at) = static_cast<std::int32_t>(v);
            break;
        case Value_Type::Single:
            *static_cast<float*>(at) = static_cast<float>(v);
            break;
        case Value_Type::String:
            *static_cast<std::string*>(at) = common::Plain_Number_Text(v);
            break;
        default:
            *static_cast<double*>(at) = v;
            break;
    }
}

std::vector<std::string> Snapshot(Global_Block& g) {
    std::vector<std::string> values;
    for (const Element& e : Elements())
        values.push_back(e.type == Value_Type::String ? *static_cast<std::string*>(Address(g, e))
                                                      : common::Plain_Number_Text(Number(g, e)));
    return values;
}

// ---------------------------------------------------------------------------------------------------------
// The samples and their calculation.

// The shipped sample a form's work item belongs to, by its key: "a", the domain's letter, its number, and
// "n" after it for the agricultural forms.
std::string Sample_Of(const std::string& key) {
    const bool agri = key.find('n', 2) != std::string::npos;
    switch (key.size() > 1 ? key[1] : ' ') {
        case 't':
            return "サンプル地質.ork";
        case 'g':
            return "サンプル下水道.ork";
        case 'k':
            return "サンプル公園.ork";
        case 'j':
            return "サンプル磁気探査.ork";
        case 'h':
            return "サンプル補償調査.ork";
        case 'd':
            return "サンプル水道.ork";
        case 'b':
            return "サンプル現場技術.ork";
        case 's':
            return agri ? "サンプル農林測量.ork" : "サンプル測量.ork";
        default:
            return "サンプル測量.ork";  // the design forms, the agricultural ones too
    }
}

// The built program folder, copied once for each sample. The design tables of the samples leave out the box
// culvert's and the U-shaped retaining wall's: the copy takes those of the portal frame and the inverted-T
// wall for them, so that the lists of those items are calculated too.
fs::path Program_Copy(const std::string& project) {
    static test_support::Temp_Folder kept;
    static std::map<std::string, fs::path> copies;
    auto [at, added] = copies.try_emplace(project, kept / std::to_string(copies.size()));
    if (added) {
        fs::create_directories(at->second);
        test_support::Copy_Built_Program_Folder(at->second);
        const fs::path tables = at->second / "roro17";
        fs::copy_file(tables / "SEKET-01.bug", tables / "SEKET-02.bug");
        fs::copy_file(tables / "SEKET-11.bug", tables / "SEKET-15.bug");
    }
    return at->second;
}

std::unique_ptr<Global_Block> Sample_Block(const fs::path& folder, const std::string& project) {
    common::Set_Program_Folder(folder);
    auto g = std::make_unique<Global_Block>();
    Syoki_Read(*g);
    g->Project_Path = (folder / "data" / project).string();
    EXPECT_TRUE(Project_Read(*g, {}).ok()) << project;
    g->Project_State = 2;
    return g;
}

// The statement without its item numbers: an entry that was not written may still have taken one, which
// moves every number after it.
std::string Without_Item_Numbers(const std::string& text) {
    std::string out;
    bool number = false;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        const std::string_view line(text.data() + at, end - at);
        const bool code = line.starts_with("$T");
        if (!code && !number) out.append(line).push_back('\n');
        number = code;
        at = end + 1;
    }
    return out;
}

struct Outcome {
    std::string statement;
    calc::Calc_Run_Result run;
    // What the end of the run says of the entries, but for the tables missing.
    std::vector<std::string> Notes() const {
        std::vector<std::string> notes;
        for (const auto* list : {&run.unchosen_lists, &run.unpriced_entries, &run.headings_without_items,
                                 &run.unpriced_codes, &run.rows_without_work})
            notes.insert(notes.end(), list->begin(), list->end());
        return notes;
    }
};

Outcome Calculate(const fs::path& folder, const Global_Block& block, const Element& e, double value) {
    common::Set_Program_Folder(folder);
    auto g = std::make_unique<Global_Block>(block);
    Put(*g, e, value);
    for (const int shown : {6, 15, 17}) g->Initial_Settings.Option(shown) = 1;
    Outcome o;
    o.run = calc::Calc_Run(*g, test_support::All_Generators());
    o.statement = Without_Item_Numbers(common::Read_Cp932_File(folder / "data" / "orsen_calc.dat").text);
    return o;
}

// ---------------------------------------------------------------------------------------------------------
// The lists of a window and the elements they store.

// A list of a window: a combo, or the option buttons of one parent. Its first try leaves nothing chosen,
// the others choose the first and the last entry (or each button).
struct List_Control {
    std::string name;
    std::vector<std::function<void(QWidget*)>> tries;
    bool options = false;
    // Its entries as it shows them, and how one of them is chosen by its position.
    std::vector<std::string> entries;
    std::function<void(QWidget*, std::size_t)> choose;
};

std::vector<List_Control> List_Controls(QWidget* w) {
    std::vector<List_Control> out;
    for (QComboBox* c : w->findChildren<QComboBox*>()) {
        const QString name = c->objectName();
        std::vector<int> positions{-1};
        for (int p : {0, c->count() - 1})
            if (p >= 0 && std::find(positions.begin(), positions.end(), p) == positions.end())
                positions.push_back(p);
        if (positions.size() < 2) continue;  // no entry to choose
        List_Control l{name.toStdString(), {}, false, {}, [name](QWidget* in, std::size_t p) {
                           for (QComboBox* b : in->findChildren<QComboBox*>())
                               if (b->objectName() == name) b->setCurrentIndex(static_cast<int>(p));
                       }};
        for (int p : positions)
            l.tries.push_back([name, p](QWidget* in) {
                for (QComboBox* b : in->findChildren<QComboBox*>())
                    if (b->objectName() == name) b->setCurrentIndex(p);
            });
        for (int i = 0; i < c->count(); ++i) l.entries.push_back(c->itemText(i).toStdString());
        out.push_back(l);
    }
    std::vector<QWidget*> parents;
    for (QRadioButton* r : w->findChildren<QRadioButton*>())
        if (std::find(parents.begin(), parents.end(), r->parentWidget()) == parents.end())
            parents.push_back(r->parentWidget());
    for (QWidget* parent : parents) {
        std::vector<QString> names;
        for (QRadioButton* b : parent->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly))
            names.push_back(b->objectName());
        auto group = [names](QWidget* in) {
            std::vector<QRadioButton*> buttons;
            for (const QString& n : names)
                for (QRadioButton* b : in->findChildren<QRadioButton*>())
                    if (b->objectName() == n) buttons.push_back(b);
            return buttons;
        };
        List_Control l{names.front().toStdString(), {}, true, {}, [group](QWidget* in, std::size_t i) {
                           const auto buttons = group(in);
                           if (i < buttons.size()) buttons[i]->click();
                       }};
        for (QRadioButton* b : parent->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly))
            l.entries.push_back(b->text().toStdString());
        l.tries.push_back([group](QWidget* in) {
            const auto buttons = group(in);
            for (QRadioButton* b : buttons) b->setAutoExclusive(false);
            for (QRadioButton* b : buttons) b->setChecked(false);
            for (QRadioButton* b : buttons) b->setAutoExclusive(true);
        });
        for (std::size_t i = 0; i < names.size(); ++i)
            l.tries.push_back([group, i](QWidget* in) {
                const auto buttons = group(in);
                if (i < buttons.size()) buttons[i]->click();
            });
        out.push_back(l);
    }
    return out;
}

// An element a list stores, with what it stores for nothing chosen and for its entries.
struct Stored_List {
    std::string window, control;
    Element element;
    double unchosen = 0;
    std::vector<double> chosen;
    // What each entry of the list, as it shows it, stores.
    std::vector<std::pair<std::string, double>> entries;
};

// Whether a value is a figure a window works out from the choice and its boxes (an amount in yen, a
// formula written out), which no list stores: a list stores a position, a code or an entry's text.
bool Worked_Figure(const std::string& value) {
    if (value.find_first_of("=×") != std::string::npos) return true;
    std::size_t digits = 0;
    for (const char c : value) {
        if (c >= '0' && c <= '9') ++digits;
        else if (c != ' ' && c != '-' && c != '.') return false;
    }
    return digits > 0 && std::abs(common::Val(value)) > 1000;
}

// The elements that take the list's choice, from the records after each try: those whose value differs
// for each entry chosen (so not an amount a choice clears), and for nothing chosen too. An option group
// whose "nothing chosen" stores what one of its buttons does (or keeps what the record held) is left
// unchosen as a project file may hold it: -1. A figure the window works out from the choice is no store of
// the list's, however it follows the choice.
void Note_Stored(const std::string& window, const List_Control& l,
                 const std::vector<std::vector<std::string>>& tries, std::vector<Stored_List>& stored) {
    const std::vector<Element>& elements = Elements();
    const std::size_t first_choice = 1;
    for (std::size_t i = 0; i < elements.size(); ++i) {
        std::set<std::string> chosen;
        for (std::size_t t = first_choice; t < tries.size(); ++t) chosen.insert(tries[t][i]);
        if (chosen.size() != tries.size() - first_choice) continue;
        if (std::any_of(tries.begin(), tries.end(), [&](const auto& t) { return Worked_Figure(t[i]); })) continue;
        const bool none_apart = !chosen.count(tries[0][i]);
        if (!l.options && !none_apart) continue;
        if (l.options && tries.size() == 2 && !none_apart) continue;  // a single button changes nothing
        Stored_List s{window, l.name, elements[i], none_apart ? common::Val(tries[0][i]) : -1, {}, {}};
        for (std::size_t t = first_choice; t < tries.size(); ++t)
            s.chosen.push_back(common::Val(tries[t][i]));
        stored.push_back(s);
    }
}

// The frame a form lives in here: a window it asks for is made at once, as the main window makes it.
class Making_Frame : public test_support::Fake_Frame {
  public:
    explicit Making_Frame(Global_Block& g) : g_(g) {}
    void Show_Window(std::string_view name) override {
        Fake_Frame::Show_Window(name);
        const auto& factories = app::Window_Factories();
        const auto make = factories.find(name);
        if (make == factories.end()) return;
        QWidget* w = make->second(g_);
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->show();
    }

  private:
    Global_Block& g_;
};

void Settle() {
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
}

std::vector<QWidget*> Shown_Windows() {
    std::vector<QWidget*> shown;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible()) shown.push_back(w);
    return shown;
}

QPushButton* Ok_Button(QWidget* w) {
    for (QPushButton* b : w->findChildren<QPushButton*>()) {
        QString caption = b->text();
        caption.remove(' ').remove(QChar(0x3000));
        if (caption == "ＯＫ" || caption == "OK") return b;
    }
    return nullptr;
}

// The form opened on the sample with every item ticked and every empty number box given 1, and stored: the
// block as it then stands, and the lists of the form (and, with `windows`, of the windows its buttons open).
struct Ticked_Form {
    std::unique_ptr<Global_Block> block;
    std::vector<Stored_List> stored;
};

Ticked_Form Open_Ticked(const std::string& name, const fs::path& folder, const std::string& sample,
                        bool windows) {
    Ticked_Form out{Sample_Block(folder, sample), {}};
    Global_Block& g = *out.block;
    Making_Frame frame(g);
    QPointer<app::Data_Entry_Form> form = app::Data_Form_Factories().at(name)(g);
    form->Set_Frame(&frame);
    form->Load_Step();
    form->show();
    auto tick = [&] {
        for (QCheckBox* check : form->findChildren<QCheckBox*>()) check->setChecked(true);
        for (QLineEdit* box : form->findChildren<QLineEdit*>())
            if (platform::Takes_Numbers(box) && box->text().isEmpty()) box->setText("1");
    };
    tick();
    form->Save_Data();
    const auto ticked = std::make_unique<Global_Block>(g);
    // What each entry of `l` stores in the elements found for it from `from` on, each entry chosen on the
    // ticked block by `choose_and_store`, which says whether it could choose it.
    auto note_entries = [&](const List_Control& l, std::size_t from,
                            const std::function<bool(std::size_t)>& choose_and_store) {
        for (std::size_t i = 0; i < l.entries.size() && from < out.stored.size(); ++i) {
            g = *ticked;
            if (!choose_and_store(i)) break;
            for (std::size_t k = from; k < out.stored.size(); ++k)
                out.stored[k].entries.emplace_back(l.entries[i], Number(g, out.stored[k].element));
        }
    };
    for (const List_Control& l : List_Controls(form)) {
        std::vector<std::vector<std::string>> tries;
        for (const auto& set : l.tries) {
            g = *ticked;
            set(form);
            form->Save_Data();
            tries.push_back(Snapshot(g));
        }
        const std::size_t from = out.stored.size();
        Note_Stored(name, l, tries, out.stored);
        note_entries(l, from, [&](std::size_t i) {
            l.choose(form, i);
            form->Save_Data();
            return true;
        });
    }
    g = *ticked;
    form->Exit_Data();
    tick();
    if (windows) {
        std::vector<QPointer<QPushButton>> buttons;
        for (QPushButton* b : form->findChildren<QPushButton*>()) {
            bool navigation = false;
            for (int i = 0; i < form->Command1_Count(); ++i)
                navigation = navigation || form->Command1(i) == b;
            if (!navigation) buttons.push_back(b);
        }
        auto close_windows = [&] {
            for (QWidget* w : Shown_Windows())
                if (w != form) w->close();
            Settle();
        };
        for (const QPointer<QPushButton>& button : buttons) {
            auto open = [&] {
                close_windows();
                const std::vector<QWidget*> before = Shown_Windows();
                if (button && button->isEnabled()) button->click();
                Settle();
                std::vector<QWidget*> opened;
                for (QWidget* w : Shown_Windows())
                    if (w != form && std::find(before.begin(), before.end(), w) == before.end())
                        opened.push_back(w);
                return opened;
            };
            const std::vector<QWidget*> first = open();
            for (std::size_t wi = 0; wi < first.size(); ++wi) {
                if (!Ok_Button(first[wi])) continue;
                const std::string window = name + "/" + first[wi]->windowTitle().toStdString();
                for (const List_Control& l : List_Controls(first[wi])) {
                    std::vector<std::vector<std::string>> tries;
                    for (const auto& set : l.tries) {
                        g = *ticked;
                        const std::vector<QWidget*> now = open();
                        if (wi >= now.size()) break;
                        set(now[wi]);
                        if (QPushButton* ok = Ok_Button(now[wi])) ok->click();
                        Settle();
                        tries.push_back(Snapshot(g));
                    }
                    if (tries.size() != l.tries.size()) continue;
                    const std::size_t from = out.stored.size();
                    Note_Stored(window, l, tries, out.stored);
                    note_entries(l, from, [&](std::size_t i) {
                        const std::vector<QWidget*> now = open();
                        if (wi >= now.size()) return false;
                        l.choose(now[wi], i);
                        if (QPushButton* ok = Ok_Button(now[wi])) ok->click();
                        Settle();
                        return true;
                    });
                }
            }
            close_windows();
        }
    }
    g = *ticked;
    form->Set_Frame(nullptr);
    delete form.data();
    Settle();
    return out;
}

std::string Key_Of(const std::string& name) {
    Global_Block probe;
    test_support::Opened_Form<&Register_All> o(probe, name);
    const std::string key = o.form->Work_Item_Key();
    o.Close();
    return key;
}

// ---------------------------------------------------------------------------------------------------------

// Elements a list stores whose "nothing chosen" is an answer of its own, or that are no choice at all: the
// run rightly names nothing of them.
struct Answer_Of_Its_Own {
    const char* element;
    const char* why;
};
const Answer_Of_Its_Own Answers_Of_Their_Own[] = {
    {"SUIDO_HAISUI_RC.D2(7)",
     "the excavation depth of a detailed reservoir: neither 「大きい」 nor 「極めて深い」 is an excavation "
     "less deep "
     "than both, which takes no correction"},
    {"SUIDO_HAISUI_PC.D2(7)", "as SUIDO_HAISUI_RC.D2(7)"},
    {"SUIDO_HAISUI_KO.D2(7)", "as SUIDO_HAISUI_RC.D2(7)"},
    {"SUIDO_PUMP_SY.D2(12)", "as SUIDO_HAISUI_RC.D2(7), of the detailed pump station"},
    {"DOSI_RYOHI.I1(1)",
     "the soil travel form's 通勤 or 滞在, which it always stores: a travel never worked out there (0) is "
     "the "
     "amount typed on the conditions form"},
    {"DOSI_SUBERI_1.D1(26)",
     "the landslide gauges' arrangement, whose value also multiplies their material: the shipped soil sample "
     "holds 0.5, neither 1 nor 2, which the form keeps when neither is chosen and the material takes as its "
     "factor; left at 0 it prices none of it and is named (a case of unchosen_lists_test)"},
    {"DOSI_RYOHI.F4(*)",
     "the soil travel form's crews, amounts and nights, which it works out from 通勤 or 滞在 (I1(1)) and the "
     "figures typed, as it works them out whenever one changes: figures that follow the choice, not a list"},
    {"GENBA.D1(4)",
     "the light van's days or months, which its unit's option takes from one box or the other: a quantity, "
     "named as one when it cannot be priced"},
};

// An element named as it stands, or every element of an array ("NAME(*)").
const Answer_Of_Its_Own* Answer_Of(const std::string& element) {
    for (const Answer_Of_Its_Own& a : Answers_Of_Their_Own) {
        const std::string_view name = a.element;
        if (element == name) return &a;
        if (name.ends_with("(*)") && element.starts_with(name.substr(0, name.size() - 2))) return &a;
    }
    return nullptr;
}

using unchosen_notes::Names_A_List;

// The figures of a statement, line by line, without its texts: the name a correction takes from the entry
// chosen ("車線数( 7～8 )") is not there for a list left unchosen, and the end of the run names what it took.
std::vector<std::string> Figures(const std::string& statement) {
    std::vector<std::string> figures;
    for (std::size_t at = 0; at < statement.size();) {
        std::size_t end = statement.find('\n', at);
        if (end == std::string::npos) end = statement.size();
        std::string line = statement.substr(at, end - at);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.find_first_not_of(" -.0123456789E+") == std::string::npos &&
            line.find_first_of("0123456789") != std::string::npos)
            figures.push_back(line);
        at = end + 1;
    }
    return figures;
}

// An entry as the lists and the run's notes write it, to compare them: without its blanks and the unit ㎜,
// its full-width letters and digits half-width ("原　　野　= -0.3" is "原野=-0.3", "１００ｍ" "100m").
std::string Plain_Entry(const std::string& text) {
    std::string out;
    for (std::size_t at = 0; at < text.size();) {
        const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
        const std::size_t left = text.size() - at;
        if (byte(0) == ' ') {
            ++at;
        } else if (left >= 3 && text.compare(at, 3, "　") == 0) {
            at += 3;
        } else if (left >= 3 && text.compare(at, 3, "㎜") == 0) {
            at += 3;
        } else if (left >= 3 && byte(0) == 0xEF && (byte(1) == 0xBC || byte(1) == 0xBD)) {
            // U+FF01 to U+FF5E, the full-width forms of "!" to "~".
            const unsigned code = ((byte(1) & 0x3Fu) << 6 | (byte(2) & 0x3Fu)) + 0xF000u;
            if (code >= 0xFF01 && code <= 0xFF5E)
                out.push_back(static_cast<char>(code - 0xFF01 + '!'));
            else
                out.append(text, at, 3);
            at += 3;
        } else {
            out.push_back(text[at++]);
        }
    }
    return out;
}

// What the list stores for the entry a note names, where it is one of the list's: the entry as the list
// shows it, or with the rate it gives after "=" ("10以上 = +0.4" for 「10以上」).
std::optional<double> Value_Of_Entry(const Stored_List& s, const std::string& entry) {
    const std::string named = Plain_Entry(entry);
    for (const auto& [text, value] : s.entries) {
        const std::string shown = Plain_Entry(text);
        if (!shown.empty() && (shown == named || shown.starts_with(named + "="))) return value;
    }
    return std::nullopt;
}

// The first line at which two statements' figures part, for a failure to show.
std::string First_Difference(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    const std::size_t n = std::min(a.size(), b.size());
    std::size_t i = 0;
    while (i < n && a[i] == b[i]) ++i;
    if (i == n)
        return "figure " + std::to_string(n) + " of " + std::to_string(a.size()) + " and " +
               std::to_string(b.size());
    return "figure " + std::to_string(i) + ": " + a[i] + " and " + b[i];
}

// The registered forms, in the part of them one test takes.
constexpr int Parts = 6;
std::vector<std::string> Forms_Of_Part(int part) {
    test_support::Forms_App<&Register_All>();
    std::vector<std::string> names;
    int i = 0;
    for (const auto& [name, make] : app::Data_Form_Factories())
        if (i++ % Parts == part) names.push_back(name);
    return names;
}

class Every_List : public ::testing::TestWithParam<int> {};

TEST_P(Every_List, ReadUnchosenIsNamedAndNeverToldAsATableMissing) {
    const fs::path kept = fs::path(VALKARO_PROGRAM_DIR).parent_path() / "tests" / "unchosen_inventory";
    fs::create_directories(kept);
    for (const std::string& name : Forms_Of_Part(GetParam())) {
        SCOPED_TRACE(name);
        const std::string sample = Sample_Of(Key_Of(name));
        const fs::path folder = Program_Copy(sample);
        const Ticked_Form ticked = Open_Ticked(name, folder, sample, true);
        std::ofstream inventory(kept / (name + ".txt"));
        for (const Stored_List& s : ticked.stored) {
            const std::string where = s.window + " " + s.control + ": " + s.element.name;
            std::vector<Outcome> chosen;
            for (double v : s.chosen) chosen.push_back(Calculate(folder, *ticked.block, s.element, v));
            const Outcome left = Calculate(folder, *ticked.block, s.element, s.unchosen);
            EXPECT_TRUE(left.run.generator_failure.empty()) << where << ": " << left.run.generator_failure;
            // A table the list left unchosen cost, which its entries do not all miss, is the list's.
            std::vector<std::string> missing;
            for (const std::string& table : left.run.missing_tables) {
                bool every = true;
                for (const Outcome& c : chosen) {
                    const auto& theirs = c.run.missing_tables;
                    every = every && std::find(theirs.begin(), theirs.end(), table) != theirs.end();
                }
                if (!every) missing.push_back(table);
            }
            EXPECT_TRUE(missing.empty()) << where << " left unchosen is told as " << missing.size()
                                         << " tables missing, the first " << missing.front();
            bool read = false;
            for (const Outcome& c : chosen) read = read || c.statement != left.statement;
            std::set<std::string> chosen_notes;
            for (const Outcome& c : chosen)
                for (const std::string& n : c.Notes()) chosen_notes.insert(n);
            std::vector<std::string> named;
            for (const std::string& n : left.Notes())
                if (!chosen_notes.count(n) && Names_A_List(n)) named.push_back(n);
            // However many writers read the list, they took it as one entry, and as that entry chosen prices
            // it.
            const std::set<std::string> taken = unchosen_notes::Entries_Taken(named);
            const std::optional<double> entry =
                taken.size() == 1 ? Value_Of_Entry(s, *taken.begin()) : std::nullopt;
            inventory << s.element.name << "\t" << s.window << " " << s.control << "\t"
                      << (read ? "read" : "not read here") << (named.empty() ? "" : "\t" + named.front());
            if (taken.size() == 1)
                inventory << "\ttaken as 「" << *taken.begin() << "」"
                          << (entry ? ", priced as that entry chosen" : ", no entry of the list");
            if (taken.size() == 1 && !entry)
                for (const auto& e : s.entries) inventory << " [" << e.first << "]";
            inventory << "\n";
            std::string lines;
            for (const std::string& n : named) lines += "\n  " + n;
            EXPECT_LE(taken.size(), 1u)
                << where << " left unchosen is taken as " << taken.size() << " entries:" << lines;
            if (entry) {
                const auto same = std::find(s.chosen.begin(), s.chosen.end(), *entry);
                const Outcome as_entry = same != s.chosen.end()
                                             ? chosen[static_cast<std::size_t>(same - s.chosen.begin())]
                                             : Calculate(folder, *ticked.block, s.element, *entry);
                const std::vector<std::string> left_figures = Figures(left.statement);
                const std::vector<std::string> entry_figures = Figures(as_entry.statement);
                EXPECT_TRUE(left_figures == entry_figures)
                    << where << " left unchosen is named as 「" << *taken.begin()
                    << "」 and priced otherwise than that entry chosen, from "
                    << First_Difference(left_figures, entry_figures);
            }
            if (!read || !named.empty() || Answer_Of(s.element.name)) continue;
            std::vector<std::string> told;
            for (const std::string& n : left.Notes())
                if (!chosen_notes.count(n)) told.push_back(n);
            ADD_FAILURE() << where << " is read, and left unchosen (" << s.unchosen
                          << ") it is not named; what the run says besides: "
                          << ::testing::PrintToString(told);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Forms, Every_List, ::testing::Range(0, Parts));

// Every element the exceptions name is a list some form stores.
TEST(Every_List, TheAnswersOfTheirOwnAreListsTheFormsStore) {
    std::set<std::string> stored;
    for (const char* form : {"Data_suido_haisui1", "Data_suido_pump", "Data_dositu_jyoken",
                             "Data_sekou_input", "Data_dositu_suberi"}) {
        const std::string sample = Sample_Of(Key_Of(form));
        for (const Stored_List& s : Open_Ticked(form, Program_Copy(sample), sample, true).stored)
            stored.insert(s.element.name);
    }
    for (const Answer_Of_Its_Own& a : Answers_Of_Their_Own)
        EXPECT_TRUE(std::any_of(stored.begin(), stored.end(),
                                [&](const std::string& name) { return Answer_Of(name) == &a; }))
            << a.element;
}

// The conditions forms' lists, whatever code stores them: the design and agricultural design forms through
// the kit they share, which stores the table set for surveying as well; the compensation and site-work
// forms through theirs; the others each through its own.
struct Conditions_Lists {
    const char* form;
    std::vector<std::string> elements;
};

void PrintTo(const Conditions_Lists& c, std::ostream* os) {
    *os << c.form;
}

const Conditions_Lists Conditions_Forms[] = {
    {"Data_sekkei_jyoken", {"JYOKEN.S1(5)", "SEKI_JYOKEN_1.D2(1)", "SEKI_JYOKEN_1.D2(5)"}},
    {"Data_norin_sekkei_jyoken", {"JYOKEN.S1(5)", "SEKI_JYOKEN_1.D2(1)", "SEKI_JYOKEN_1.D2(5)"}},
    {"Data_soku_jyoken", {"JYOKEN.S1(5)", "SEKI_JYOKEN_1.D2(5)"}},
    {"Data_norin_sokU_jyoken", {"JYOKEN.S1(5)", "SEKI_JYOKEN_1.D2(5)"}},
    {"Data_dositu_jyoken", {"DOSI_JYOKEN_2.D2(1)", "DOSI_JYOKEN_2.D2(2)"}},
    {"Data_gesui_jyoken", {"GESUI_JYOKEN_1.D2(1)"}},
    {"Data_koen_jyoken", {"KOEN_JYOKEN_1.D2(1)", "KOEN_JYOKEN_1.D2(2)"}},
    {"Data_jiki_jyoken", {"JIKI_JYOKEN.D2(1)", "JIKI_JYOKEN.D2(5)"}},
    {"Data_hosyou_jyoken", {"HOSYOU_JYOKEN.D2(1)", "HOSYOU_JYOKEN.D2(5)"}},
    {"Data_sekou_jyoken", {"GENBA_JYOKEN.D2(1)", "GENBA_JYOKEN.D2(5)"}},
    {"Data_suido_jyoken", {"SUIDO_JYOKEN.D2(1)"}},
};

class Conditions_Form_Lists : public ::testing::TestWithParam<Conditions_Lists> {};

TEST_P(Conditions_Form_Lists, AreFoundWhateverCodeStoresThem) {
    const Conditions_Lists& c = GetParam();
    const std::string sample = Sample_Of(Key_Of(c.form));
    std::set<std::string> found;
    for (const Stored_List& s : Open_Ticked(c.form, Program_Copy(sample), sample, false).stored)
        found.insert(s.element.name);
    EXPECT_EQ(found, std::set<std::string>(c.elements.begin(), c.elements.end()));
}

INSTANTIATE_TEST_SUITE_P(Forms, Conditions_Form_Lists, ::testing::ValuesIn(Conditions_Forms),
                         [](const ::testing::TestParamInfo<Conditions_Lists>& info) {
                             return std::string(info.param.form);
                         });

}  // namespace
