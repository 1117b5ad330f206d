// The magnetic-exploration estimate generator: start, the common steps of a work item, the four sections
// as tables, the machine-operation items and the closing entries.
#include "estimator/domains/jiki/bukake_jikitan_main.h"

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/numbers.h"
#include "estimator/calc/engine_support.h"
#include "estimator/calc/entry_check.h"
#include "estimator/calc/item_counter.h"
#include "estimator/domains/jiki/bukake_jikitan_henka.h"
#include "estimator/domains/jiki/bukake_jikitan_kijyun.h"

namespace valkaro::jiki {

namespace {

using calc::Floor_Cut;

// What an item of a section needs beyond its table file, quantity and unit.
enum class Rule : std::uint8_t {
    None,
    Transport,       // gasoline, van and area handed to the engine
    Planning,        // title and table by the planning area (value 3) against 5000 ㎡
    Terrain,         // the terrain change rate of land use (value 7) and terrain (value 8)
    Analysis,        // the area raised to 10000 ㎡
    Crane,           // the crane hours of the distance (value 1)
    Points,          // land-ministry type: the measuring points (value 9), base value 100
    Transport_Trips  // the transport area (value 8) / 5000, not rounded
};

struct Work_Item {
    int flag;
    std::string_view title;
    std::string_view file;
    int value;  // the quantity's value; 0: quantity 1
    std::string_view unit;
    Rule rule = Rule::None;
    std::string_view ministry_file = {};  // the table of the land-ministry type, when it has its own
};

constexpr Work_Item Section_1[] = {
    {1, "伐　採", "JIKIA-00.bug", 1, "㎡"},
    {2, "機材等運搬", "JIKIA-10.bug", 0, "式", Rule::Transport},
    {3, "計画準備 5000㎡以上", "JIKIA-20.bug", 0, "式", Rule::Planning},
    {4, "探　査", "JIKIA-40.bug", 4, "㎡", Rule::Terrain},
    {5, "資料解析", "JIKIA-50.bug", 5, "㎡", Rule::Analysis},
    {6, "確認探査", "JIKIA-60.bug", 6, "点"},
    {7, "報告書作成", "JIKIA-70.bug", 9, "部"},
};
constexpr Work_Item Section_2[] = {
    {1, "機材等運搬", "JIKIB-00.bug", 0, "式", Rule::Crane},
    {2, "計画準備", "JIKIB-10.bug", 0, "式"},
    {3, "測点設定", "JIKIB-20.bug", 0, "式", Rule::Points},
    {4, "ジェット式ボーリング", "JIKIB-30.bug", 2, "ｍ"},
    {5, "探　査", "JIKIB-40.bug", 3, "ｍ", Rule::None, "JIKID-00.bug"},
    {6, "ロータリー式ボーリング", "JIKIB-50.bug", 4, "ｍ"},
    {7, "探　査", "JIKIB-60.bug", 5, "ｍ", Rule::None, "JIKID-01.bug"},
    {8, "資料解析", "JIKIB-70.bug", 6, "ｍ"},
    {9, "報告書作成", "JIKIB-80.bug", 7, "部"},
    {10, "交通費", "JIKIC-50.bug", 10, "日"},
};
// In processing order, which is not the order of the flags.
constexpr Work_Item Section_3[] = {
    {1, "交通費", "JIKIC-50.bug", 1, "日"},
    {2, "機材等運搬", "JIKIC-00.bug", 0, "業務", Rule::Transport},
    {3, "計画準備", "JIKIC-10.bug", 0, "業務"},
    {4, "一次探査", "JIKIC-20.bug", 3, "㎡"},
    {7, "経層探査", "JIKIC-60.bug", 6, "㎡"},
    {5, "資料解析", "JIKIC-30.bug", 4, "㎡"},
    {6, "報告書作成", "JIKIC-40.bug", 5, "部"},
};
constexpr Work_Item Section_4[] = {
    {1, "計画準備費", "JIKIE-00.bug", 1, "業務"},
    {2, "一次探査", "JIKIE-10.bug", 5, "㎡"},
    {3, "経層探査", "JIKIE-20.bug", 7, "㎡"},
    {4, "機材運搬費", "JIKIE-30.bug", 0, "回", Rule::Transport_Trips},
    {5, "資料解析費", "JIKIE-40.bug", 10, "㎡"},
    {6, "報告書作成", "JIKIE-50.bug", 11, "部"},
};

struct Section {
    Record_ID<15, 20> Global_Block::*record;
    std::string_view row_name;
    std::span<const Work_Item> items;
    double gasoline;  // litres per van run of the transport item
};
constexpr Section Section_Table[] = {
    {&Global_Block::JIKI_SUIHEI, "水平磁気探査（農林水産省）", Section_1, 2.9},
    {&Global_Block::JIKI_ENTYOKU, "鉛直磁気探査", Section_2, 0},
    {&Global_Block::JIKI_SUIHEI_KO, "水平磁気探査（国土交通省）", Section_3, 2.6},
    {&Global_Block::JIKI_SUIHEI_OK, "水平磁気探査（沖縄県）", Section_4, 0},
};

// The forms the quantities are typed in, as the work-item tree names them.
constexpr std::string_view Conditions_Form = "条件入力";
constexpr std::string_view Survey_Form = "水平・鉛直探査";

// The machine-operation items of the vertical borings.
constexpr std::string_view Machine_Titles[] = {"ボーリング機械", "特装運搬車", "タービンポンプ"};

struct Slot {
    std::string label;
    double value = 0;
};

// One item as the common steps take it.
struct Entry {
    std::string_view row_name;
    std::string type_code;  // "" for the item number
    std::string_view label_13;
    std::string title;
    double qty = 0;
    std::string_view unit;
    std::array<Slot, 5> slots{};
    double factor = 1;
    double mode = 0;
    std::vector<double> typed{};  // typed values the engine is handed besides the quantity
    // The lists of the item left unchosen that its factors were taken for all the same.
    std::vector<calc::Unchosen_List> unchosen{};
};

class Generator {
  public:
    Generator(Global_Block& g, Jiki_Engine& engine) : g_(g), engine_(engine) {}
    void Run();

  private:
    void Header(std::string_view row_name, std::string type_code, int item_no) {
        Calc_Item_Record& c = g_.Calc_Item;
        c.Domain_Code = "$K006";
        c.Domain_No = 6;
        c.Domain_Name = "磁気探査業務";
        c.Row_Code = calc::Entry_Code("$M", calc::Row_Number(g_));
        c.Row_No = calc::Row_Number(g_);
        c.Row_Name = row_name;
        c.Type_Code = std::move(type_code);
        c.Block_Mode = static_cast<std::int16_t>(item_no);
    }
    void Price(const Entry& e, bool counted);
    void Sections_Item(const Section& section, const Work_Item& item);
    void Soil(Entry& e, std::string_view label, bool preset_text);
    void Machine_Items();
    void Closing();

    Global_Block& g_;
    Jiki_Engine& engine_;
};

// Steps 5 to 10 of a work item: the header, the slots, the quantity check, the item number, the engine and
// the domain sums.
void Generator::Price(const Entry& e, bool counted) {
    Calc_Item_Record& c = g_.Calc_Item;
    const int item_no = calc::Item_Number(g_);
    Header(e.row_name, e.type_code.empty() ? calc::Entry_Code("$T", item_no) : e.type_code, item_no);
    c.Label_13 = e.label_13;
    c.Sheet_Title = e.title;
    c.Base_Qty = e.qty;
    c.Base_Unit = e.unit;
    for (int k = 1; k <= 5; ++k) {
        const Slot& slot = e.slots[static_cast<std::size_t>(k - 1)];
        const bool shown = !slot.label.empty() && slot.value != 0;
        c.Corr_Labels[k] = shown ? slot.label : std::string();
        c.Corr_Rates[k] = shown ? slot.value : 0;
    }
    calc::Note_Unchosen_Lists(g_, Survey_Form, e.unchosen);
    if (!calc::Entry_Quantity_Priced(g_, Survey_Form, e.typed)) return;
    g_.Work_Mode_Flags.Jiki_Calc_Mode = e.mode;
    ++calc::Item_Number(g_);
    c.Value_48 = e.factor;
    engine_.Buka_Calc(g_);
    g_.Calc_Item.Unchosen_Lists.clear();  // an entry the engine did not write takes them along
    if (!counted) return;
    if (g_.Domain_Totals.size() < 11) g_.Domain_Totals.resize(11, 0.0);
    g_.Domain_Totals[1] += g_.Running_Totals.Item_Labour_Total;
    g_.Domain_Totals[2] += g_.Running_Totals.Item_Design_Total;
}

// The soil factor of the vertical section: a multiplying rate in slot 1.
void Generator::Soil(Entry& e, std::string_view label_prefix, bool preset_text) {
    const double soil = g_.JIKI_ENTYOKU.D1[11];
    struct Soil_Rate {
        double rate;
        std::string_view name;
    };
    const Soil_Rate r = soil == 0   ? Soil_Rate{1.0, "（粘性土）"}
                        : soil == 1 ? Soil_Rate{0.9, "（砂質・砂レキ土）"}
                                    : Soil_Rate{0.37, "（石灰岩）"};
    e.slots[0] = {label_prefix.empty() ? "土質" + std::string(r.name) + "による変化率＝" : std::string(label_prefix),
                  r.rate};
    e.factor = r.rate;
    // A soil left unchosen with its correction ticked is taken for limestone.
    if (soil != 0 && soil != 1 && soil != 2)
        e.unchosen.push_back({"土質補正", "「石　灰　岩　　　0.37」の補正"});
    if (preset_text) g_.Correction_Text = "1";
}

void Generator::Sections_Item(const Section& section, const Work_Item& item) {
    const auto& r = g_.*(section.record);
    const auto& v = r.D1;
    if (r.I1[static_cast<std::size_t>(item.flag)] != 1) return;
    const bool vertical = section.record == &Global_Block::JIKI_ENTYOKU;
    const bool ministry = vertical && v[8] == 1;
    // Neither type chosen (0 農水省タイプ, 1 国交省タイプ) is priced as 農水省タイプ.
    const bool type_unchosen = vertical && v[8] != 0 && v[8] != 1;
    Entry e{section.row_name, "", "直接人件費", std::string(item.title), 1, item.unit};
    if (type_unchosen && (!item.ministry_file.empty() || item.rule == Rule::Points))
        e.unchosen.push_back({"農水省タイプ・国交省タイプ", "「農水省タイプ」"});
    std::string_view file = ministry && !item.ministry_file.empty() ? item.ministry_file : item.file;
    // The table file and the quantity first: an item without a quantity makes nothing.
    if (item.value > 0) e.qty = v[static_cast<std::size_t>(item.value)];
    if (item.rule == Rule::Planning && !(v[3] >= 5000)) {
        e.title = "計画準備 5000㎡未満";
        file = "JIKIA-30.bug";
    } else if (item.rule == Rule::Analysis && e.qty < 10000) {
        e.typed = {e.qty};  // raised to 10000 ㎡, but a typed area below 0 is not priced
        e.qty = 10000;
    } else if (item.rule == Rule::Points && ministry) {
        e.qty = v[9];
        e.unit = "点";
        g_.Engine_Switches.Jiki_Base100_Flag = 1;
    } else if (item.rule == Rule::Transport_Trips) {
        e.qty = v[8] / 5000;
    }
    g_.Engine_Args.Table_File_Name = std::string(file);
    if (e.qty == 0) return;
    // Then the values handed to the engine and the item factor.
    if (item.rule == Rule::Transport) {
        const double a = v[2];
        const double runs = Floor_Cut(a / 5000 * 10);
        e.slots[0] = {"ガソリン", runs * section.gasoline / 10};
        e.slots[1] = {"ライトバン", runs / 10};
        e.slots[2] = {"面積", a};
        e.mode = 1;
        e.typed = {a};
    } else if (item.rule == Rule::Terrain) {
        double rate = 0;
        std::string label;
        Jiki_Henka_Tikei(common::CInt(v[7]), common::CInt(v[8]), rate, label);
        // A land use or terrain left unchosen gives the rate 0.
        const int use = common::CInt(v[7]), terrain = common::CInt(v[8]);
        if (use < 0 || use >= Land_Use_Count) e.unchosen.push_back({"区域", "変化率 0%"});
        if (terrain < 0 || terrain >= Terrain_Count) e.unchosen.push_back({"地形", "変化率 0%"});
        e.slots[0] = {"地形（" + label + "）による変化率＝", rate};
        e.factor = 1 + rate;
    }
    if (vertical) {
        const bool soil = r.I1[11] == 1;
        if (soil) Soil(e, "", true);
        if (item.rule == Rule::Crane) {
            const double hours = Floor_Cut((v[1] / 30 + 0.5) * 2 * 100) / 100;
            e.slots[soil ? 1 : 0] = {"クレーン", hours};
            e.mode = soil ? 4 : 3;
            e.typed = {v[1]};
        }
    }
    Price(e, true);
}

void Generator::Machine_Items() {
    const auto& r = g_.JIKI_ENTYOKU;
    if (r.I1[4] != 1 && r.I1[6] != 1) return;
    for (int n = 0; n <= 2; ++n) {
        g_.Engine_Args.Table_File_Name = "JIKIB-9" + std::to_string(n) + ".bug";
        g_.Work_Mode_Flags.Jiki_Shozatu_Flag = 0;
        Entry e{"運転経費", "$T999", "直接作業費", std::string(Machine_Titles[n]), 1, "時間"};
        if (r.I1[11] == 1) Soil(e, "土質による変化率＝", false);
        Price(e, false);
        ++calc::Row_Number(g_);  // every machine item is a row of its own
    }
}

void Generator::Closing() {
    const auto& c = g_.JIKI_JYOKEN;
    struct Closing_Entry {
        bool wanted;
        std::string row_name;
        std::string_view label_13;
        double qty;
        std::string_view unit;
        void (*writer)(Global_Block&);
    };
    auto extra = [&](int k) {
        const std::string& name = c.S1[static_cast<std::size_t>(k)];
        return name.empty() ? std::nullopt
                            : calc::Extra_Item_Amount(g_, "磁気探査業務", name,
                                                      c.S1[static_cast<std::size_t>(k + 1)], Conditions_Form);
    };
    const auto extra_1 = extra(1);
    const auto extra_2 = extra(3);
    const Closing_Entry entries[] = {
        {c.D1[1] == 1 && calc::Quantity_Given(c.D1[2]), "旅費交通費", "直接経費", c.D1[2], "円",
         &Jiki_Ryohi_Write},
        {extra_1.has_value(), c.S1[1], "直接人件費", extra_1.value_or(0), "式", &Jiki_Lump_Write},
        {extra_2.has_value(), c.S1[3], "直接人件費", extra_2.value_or(0), "式", &Jiki_Lump_Write},
        {c.D1[3] == 1 && calc::Quantity_Given(c.D1[4]), "保険料", "保険料", c.D1[4], "円", &Jiki_Hoken_Write},
        {false, "諸経費", "諸経費", 0, "円", &Jiki_Total_Write},
    };
    for (const Closing_Entry& e : entries) {
        // The overhead follows what travel and the extra items added to the domain total.
        const bool overhead = e.writer == &Jiki_Total_Write;
        const bool wanted = overhead ? g_.Running_Totals.Magnetic_Total > 0 : e.wanted;
        if (!wanted) continue;
        if (overhead &&
            !calc::Rate_Priced(g_, "磁気探査業務 諸経費", Conditions_Form, calc::Tech_Expense_Rate, c.D2[2]))
            continue;
        Calc_Item_Record& item = g_.Calc_Item;
        Header(e.row_name, "$T000", 0);
        item.Label_13 = e.label_13;
        item.Sheet_Title = e.row_name;
        item.Base_Qty = e.qty;
        item.Base_Unit = e.unit;
        for (int k = 1; k <= 5; ++k) {
            item.Corr_Labels[k].clear();
            item.Corr_Rates[k] = 0;
        }
        item.Value_48 = 1;
        if (!calc::Entry_Quantity_Priced(g_, Conditions_Form)) continue;
        e.writer(g_);
        ++calc::Row_Number(g_);
    }
}

void Generator::Run() {
    // Nothing of an earlier domain or run shapes these entries.
    g_.Engine_Given_Flag = 0;
    g_.Multiply_Corrections = 0;
    g_.Correction_Text.clear();
    g_.Engine_Switches.Jiki_Base100_Flag = 0;
    g_.Domain_Totals.assign(11, 0.0);
    g_.Domain_Totals_2.assign(11, 0.0);
    g_.Running_Totals.Magnetic_Total = 0;
    engine_.Kikai_Cost_Calc(g_);
    for (const Section& section : Section_Table) {
        const bool vertical = section.record == &Global_Block::JIKI_ENTYOKU;
        g_.Work_Mode_Flags.Jiki_Shozatu_Flag = vertical ? 1 : 0;
        for (const Work_Item& item : section.items) {
            if (vertical) g_.Engine_Switches.Jiki_Base100_Flag = 0;
            Sections_Item(section, item);
            if (vertical) g_.Engine_Switches.Jiki_Base100_Flag = 0;
        }
        const auto& flags = (g_.*(section.record)).I1;
        for (const Work_Item& item : section.items) {
            if (flags[static_cast<std::size_t>(item.flag)] > 0) {
                ++calc::Row_Number(g_);
                break;
            }
        }
        if (vertical) Machine_Items();
    }
    Closing();
}

}  // namespace

void Jiki_Table_Engine::Kikai_Cost_Calc(Global_Block& g) {
    Jiki_Kikai_Cost_Calc(g);
}

void Jiki_Table_Engine::Buka_Calc(Global_Block& g) {
    Jiki_Buka_Calc(g);
}

void Jiki_Generate(Global_Block& g, Jiki_Engine& engine) {
    Generator(g, engine).Run();
}

void Jiki_Generate(Global_Block& g) {
    Jiki_Table_Engine engine;
    Jiki_Generate(g, engine);
}

void Register_Jiki_Generator(calc::Generator_Table& table) {
    table.Set(calc::Generator::Jiki, [](Global_Block& g) { Jiki_Generate(g); });
}

}  // namespace valkaro::jiki
