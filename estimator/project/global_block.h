// Global_Block: every value of the estimating program that more than one procedure or form uses, in one
// object that the program creates once and passes by reference. Zero and empty at construction.
//
// Arrays are 1-based as the program has always counted them: Integers<15> has elements 0 to 15 and element 0
// is never read or stored, so `g.SOKU_ROSEN.I1[5]` is "Integer 5" of the "$SOKU_ROSEN" record.
// The records of the data-entry forms are named after the tag of the project-file section that stores them
// ("-" becomes "_"); a record stored under two tags carries the name of the tag the work-item flags test.
// Within a record the arrays are numbered per type in file order: I1, I2 (Integers), F1.. (Singles),
// D1.. (Doubles), S1, S2 (Strings).
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "common/file_version.h"

namespace common {
class Tape_File_Stream;
}

namespace valkaro {

template <int N>
using Integers = std::array<std::int16_t, N + 1>;
template <int N>
using Longs = std::array<std::int32_t, N + 1>;
template <int N>
using Singles = std::array<float, N + 1>;
template <int N>
using Doubles = std::array<double, N + 1>;
template <int N>
using Strings = std::array<std::string, N + 1>;
// A Date is a day count since 1899-12-30 (time of day as the fraction); 0 holds no date.
using Date = double;
// The one tagged working value of the block (the calculation's item-written mark).
using Variant = std::variant<std::monostate, std::int16_t, std::int32_t, float, double, std::string>;

// ---------------------------------------------------------------------------------------------------------
// Record shapes shared by many forms.

// A selection array and a quantity array: the shape of most data-entry forms.
template <int NI, int ND>
struct Record_ID {
    Integers<NI> I1{};
    Doubles<ND> D1{};
};
template <int NI, int ND1, int ND2>
struct Record_IDD {
    Integers<NI> I1{};
    Doubles<ND1> D1{};
    Doubles<ND2> D2{};
};
template <int NI, int ND1, int ND2, int ND3>
struct Record_IDDD {
    Integers<NI> I1{};
    Doubles<ND1> D1{};
    Doubles<ND2> D2{};
    Doubles<ND3> D3{};
};
// Two selection/quantity pairs in one record (levelling observation and benchmark setting).
template <int NI1, int ND1, int NI2, int ND2>
struct Record_IDID {
    Integers<NI1> I1{};
    Doubles<ND1> D1{};
    Integers<NI2> I2{};
    Doubles<ND2> D2{};
};

// A domain's conditions record: a Double array, the domain's Job_Title slot, a String array, a second Double
// array and a second String array.
template <int ND1, int NS1, int ND2, int NS2>
struct Conditions_Record {
    Doubles<ND1> D1{};
    std::string Job_Title;
    Strings<NS1> S1{};
    Doubles<ND2> D2{};
    Strings<NS2> S2{};
};

// ---------------------------------------------------------------------------------------------------------
// The project header and contract data.

// "$HEAD1": written by the new-project form and the project-properties form.
struct Project_Header_Record {
    std::int16_t Project_Kind = 0;  // 0 for every project the new-project form creates
    std::string Job_Name;
    std::string Work_Summary;
    std::string Job_Location;
    // The period; a year of 0 means no period is set.
    std::int16_t Start_Year = 0, End_Year = 0, Start_Month = 0, End_Month = 0, Start_Day = 0, End_Day = 0;
    // 1 the addressee, 2 the statement date as "yyyy/mm/dd" text, 3 to 9 carried, 10 the note of the result
    // copy the project was saved with (result_owner/open_project.h).
    Strings<10> Header_Texts{};
};

// "$HEAD2": edited only by the project-properties form, which no command shows.
struct Contract_Data {
    std::string Job_Number;
    std::int16_t Contract_Method = 0;  // 0 指名入札, 1 一般入札, 2 随意契約, 3 プロポーザル, 4 外注受
    Date Contract_Date_1 = 0;  // site-briefing date (also called Briefing_Date)
    Date Contract_Date_2 = 0;  // bid date (Bid_Date)
    Date Contract_Date_3 = 0;  // period start, not stored (Period_Start_Date)
    Date Contract_Date_4 = 0;  // period end, not stored (Period_End_Date)
    std::int16_t Client_Code = 0;
    std::string Client_Name;
    std::int16_t Section_Code = 0;
    std::string Section_Text;
    std::string Contract_Job_Name;
    std::string Contract_Location;
    std::string Contract_Summary;
    std::string Contract_Remarks;
    std::int16_t Briefing_Party_Code = 0;
    std::string Briefing_Party_Text;
    std::int16_t Bidding_Party_Code = 0;
    std::string Bidding_Party_Text;
    std::int32_t Estimate_Amount = 0;
    std::int32_t Planned_Price = 0;
    std::int32_t Spare_Long_1 = 0;
    std::int16_t Winner_Code = 0;
    std::string Winner_Name;
    std::int16_t Spare_Integer_1 = 0;
    std::int16_t Spare_Integer_2 = 0;
    std::int32_t Spare_Long_2 = 0;
    Integers<15> Bidder_Codes{};
    Strings<15> Bidder_Names{};
    Integers<15> Bidder_Marks{};
};

// The surveying conditions ("$JYOKEN" and "$JYOKEN+SOKU"), shared with the agricultural-surveying
// conditions form.
struct Survey_Conditions_Record {
    Doubles<5> D1{};  // 1 travel switch, 2 travel amount, 3 quality-control switch, 4 desired-price switch,
                      // 5 desired price
    std::string Job_Title;
    Strings<10> S1{};  // element 5 is the surveying Table_Set_Choice ("0" to "3")
    Doubles<10> D2{};  // "$JYOKEN+SOKU": 1 safety-cost switch, 2-5 section lengths
    std::string& Table_Set_Choice() { return S1[5]; }
    const std::string& Table_Set_Choice() const { return S1[5]; }
    // Stores the table set a form's list gives: a text that already names it (an empty one names 基本, 0)
    // stays as the file holds it.
    void Store_Table_Set_Choice(double set);
};

// The water-supply conditions ("$SUIDO_JYOKEN"): its Job_Title slot is not stored in the project file.
struct Suido_Conditions_Record {
    Doubles<4> D1{};
    std::string Job_Title;
    Strings<4> S1{};
    Doubles<10> D2{};
    Strings<4> S2{};
};

// "$SOKU_RYOHI": the surveying travel-cost form.
struct SOKU_RYOHI_Record {
    Integers<10> I1{};
    Doubles<25> D1{};
    Doubles<30> D2{};
    Doubles<50> D3{};
    Doubles<10> D4{};
    Strings<10> S1{};
};

// "$SEKI_MON_3": portal frames and box culverts; this record keeps its values as Singles.
struct SEKI_MON_3_Record {
    Integers<5> I1{};
    Singles<30> F1{};
    Singles<80> F2{};
    Singles<80> F3{};
    Singles<10> F4{};
    Singles<10> F5{};
    Singles<15> F6{};
    Singles<15> F7{};
    Singles<10> F8{};
};

// "$SEKI_YOU2": retaining walls. D1 is the working copy of one row (Wall_Work_Row), D2 to D4 rows 1 to 3.
struct SEKI_YOU2_Record {
    Integers<15> I1{};
    Doubles<65> D1{};
    Doubles<65> D2{};
    Doubles<65> D3{};
    Doubles<65> D4{};
};

// "$DOSI_SIKEN1": two selection arrays and one quantity array.
struct DOSI_SIKEN1_Record {
    Integers<14> I1{};
    Integers<13> I2{};
    Doubles<18> D1{};
};

// "$DOSI_SIJYOU1-1": market-unit-price boring.
struct DOSI_SIJYOU1_1_Record {
    Integers<20> I1{};
    Doubles<50> D1{};
    Doubles<50> D2{};
    Doubles<10> D3{};
    Doubles<35> D4{};
    Doubles<20> D5{};
};

// "$DOSI_RYOHI": the soil travel-cost form, kept as Singles.
struct DOSI_RYOHI_Record {
    Integers<10> I1{};
    Singles<25> F1{};
    Singles<30> F2{};
    Singles<50> F3{};
    Singles<10> F4{};
    Strings<10> S1{};
    Singles<25> F5{};
};

// "$SUIDO_KAISAKU2": water-supply open-cut works with its correction dialog.
struct SUIDO_KAISAKU2_Record {
    Integers<10> I1{};
    Singles<90> F1{};
    Singles<80> F2{};
    Singles<90> F3{};
    Doubles<80> D1{};
    Doubles<80> D2{};
    Doubles<80> D3{};
    Doubles<80> D4{};
    Doubles<80> D5{};
};

// ---------------------------------------------------------------------------------------------------------
// Settings.

// The settings of "syoki.ini". Other code names a setting by its option number (1 to 17, the number the
// initial-settings form prints) or by its member name; both reach the same element of the four groups.
struct Initial_Settings_Record {
    double Settings_Value_1 = 0;
    double Settings_Value_2 = 0;
    Integers<9> Group_1{};
    Integers<19> Group_2{};  // 7-19 reserved, kept and written back
    Integers<32> Group_3{};  // 6-32 reserved
    Integers<25> Group_4{};  // all reserved

    std::int16_t& Output_Type_Setting() { return Group_1[1]; }    // option 1
    std::int16_t& Edition_Setting() { return Group_1[2]; }        // option 2 (General_Table_Year)
    std::int16_t& Std_Remark_Setting() { return Group_1[3]; }     // option 6
    std::int16_t& Labour_Year_Setting() { return Group_1[4]; }    // option 4
    std::int16_t& Material_Year_Setting() { return Group_1[5]; }  // option 5
    std::int16_t& Agri_Edition_Setting() { return Group_1[6]; }   // option 3 (Agri_Table_Year)
    std::int16_t& Material_Column_Copy() { return Group_1[7]; }
    std::int16_t& Spare_List_Setting() { return Group_1[8]; }
    std::int16_t& Decimals_Setting() { return Group_1[9]; }               // option 7
    std::int16_t& Labour_Column_Setting() { return Group_2[1]; }          // option 8
    std::int16_t& Breakdown_Type_Setting() { return Group_2[2]; }         // option 10
    std::int16_t& Material_Column_Setting() { return Group_2[3]; }        // option 9
    std::int16_t& Paper_Setting() { return Group_2[4]; }                  // option 11
    std::int16_t& Exclude_Computer_Cost_Setting() { return Group_2[5]; }  // option 12
    std::int16_t& Std_Qty_Setting() { return Group_2[6]; }                // option 13
    std::int16_t& Company_Code_Setting() { return Group_3[1]; }           // Own_Company_Code
    std::int16_t& Labour_Subtotal_Setting() { return Group_3[2]; }        // option 14
    std::int16_t& Ref_Remark_Setting() { return Group_3[3]; }             // option 15
    std::int16_t& Condition_Text_Setting() { return Group_3[4]; }         // option 16
    std::int16_t& Correction_Formula_Setting() { return Group_3[5]; }     // option 17

    // Initial-settings option n (1 to 17); any other n throws std::out_of_range.
    std::int16_t& Option(int n);
    std::int16_t Option(int n) const { return const_cast<Initial_Settings_Record*>(this)->Option(n); }

    // What the settings the calculation asks for say, read as the initial-settings form shows them, so that
    // a value typed into "syoki.ini" by hand means one thing to every engine and to the form. A list shows a
    // value it does not hold as no choice and keeps it when the form is saved, and the value reads as the
    // list's first choice (as option 7 does); a check box shows every value but 0 ticked; option 15 shows
    // every value but 0 and 1 as "歩掛項目番号".

    // １）代価表出力タイプ: "実数値タイプ" (any other value "歩掛数値タイプ").
    bool Actual_Figures() const { return Option(1) == 1; }
    // １０）代価表集計タイプ: "明細タイプ" (any other value "集計タイプ").
    bool Detail_Type() const { return Option(10) == 1; }
    // １1）用紙タイプ: "横" (any other value "縦").
    bool Landscape() const { return Option(11) == 1; }
    // ６）代価表適用欄に標準歩掛を表示
    bool Standard_Remark() const { return Option(6) != 0; }
    // １２）電子計算機使用料・労務費を代価表に合計しない
    bool Expenses_Apart() const { return Option(12) != 0; }
    // １３）代価表集計タイプで数量を標準数値表示
    bool Standard_Quantities() const { return Option(13) != 0; }
    // １４）明細タイプ代価表で人件費縦計を表示
    bool Labour_Subtotal() const { return Option(14) != 0; }
    // １５）代価表に歩掛情報を表示: "無し", "歩掛頁" or "歩掛項目番号".
    enum class Reference { None, Page, Item_Number };
    Reference Reference_Shown() const {
        const int r = Option(15);
        return r == 0 ? Reference::None : r == 1 ? Reference::Page : Reference::Item_Number;
    }
    // １６）代価表に入力条件を表示
    bool Condition_Text() const { return Option(16) != 0; }
    // １７）代価表に補正計算式を表示
    bool Correction_Formula() const { return Option(17) != 0; }
};

// Where option n lives: its group (1 to 4) and element. Index 0 is unused.
struct Option_Place {
    int group = 0;
    int element = 0;
};
inline constexpr std::array<Option_Place, 18> Initial_Setting_Options = {{
    {0, 0},
    {1, 1},
    {1, 2},
    {1, 6},
    {1, 4},
    {1, 5},
    {1, 3},
    {1, 9},  // options 1-7
    {2, 1},
    {2, 3},
    {2, 2},
    {2, 4},
    {2, 5},
    {2, 6},  // options 8-13
    {3, 2},
    {3, 3},
    {3, 4},
    {3, 5},  // options 14-17
}};

// The values of "gaiyou.ini"; nothing reads them after the start.
struct Outline_Settings_Record {
    Integers<10> Values{};
    Strings<15> Texts{};
};

// ---------------------------------------------------------------------------------------------------------
// Price tables, loaded for a calculation and by the price masters.

struct Unit_Price_Table_Record {
    Strings<50> Code{};  // at most 6 characters as read
    Strings<50> Name{};
    Longs<50> Price_1{}, Price_2{}, Price_3{};
};

// Rows 1 to 300 in the column order of the material-price file.
struct Material_Price_Table_Record {
    Strings<300> Code{}, Name{}, Spec{};
    Longs<300> Diameter{}, Unit{};
    Strings<300> Price_1{}, Price_2{}, Price_3{};
    Strings<300> Page_1{}, Page_2{};
    Strings<300> Daily_Qty{};
};

struct Price_Counts_Record {
    std::int16_t Labour_Count = 0;    // rows of Unit_Price_Table
    std::int16_t Material_Count = 0;  // rows of Material_Price_Table
};

// ---------------------------------------------------------------------------------------------------------
// The result entry being written.

// A list of a ticked item the estimator left unchosen that an entry is priced by, as the end of the run tells
// it: what it took, in the words of the list ("片岸・両岸が未選択のため「両岸」の歩掛 SEKEE-01.bug").
struct Unchosen_List_Note {
    std::string took;
    std::string form;  // where it was typed, as the end of the run shows it ("（入力画面「条件入力」）")
    // The list chose the labour table (or its folder) the entry is read from: an entry whose table cannot be
    // read is named by the list, never as a table missing.
    bool chooses_table = false;
    // A list of the domain's conditions that every entry of the domain is read by (its labour-table set):
    // told once, for the domain named here ("測量業務"), not for each entry.
    std::string domain;
    // As it is told of an entry written: "…で計算しました（入力画面「…」）".
    std::string Text() const { return took + "で計算しました" + form; }
    bool operator==(const Unchosen_List_Note&) const = default;
};

struct Calc_Item_Record {
    std::string Label_13;
    std::string Sheet_Title;
    double Base_Qty = 0;
    double Value_16 = 0;
    std::string Base_Unit;
    Strings<15> Corr_Labels{};  // correction pairs 1 to 15: label and rate
    Doubles<15> Corr_Rates{};
    double Value_48 = 0;
    std::string Text_49;
    double Value_50 = 0;
    std::string Domain_Code;  // "$K001" to "$K008"
    std::int16_t Domain_No = 0;
    std::string Domain_Name;
    std::string Row_Code;
    std::int16_t Row_No = 0;
    std::string Row_Name;
    std::string Type_Code;  // "$T000" for an entry without a breakdown
    std::int16_t Block_Mode = 0;
    std::int16_t Line_Flag = 0;
    std::int16_t Spare_10 = 0;
    // Lists of a ticked item the estimator left unchosen that this entry is priced by, each as what it took
    // (Note_Unchosen_List): told with the entry's name once the entry is written, dropped with the other
    // per-entry members when it is not, unless the list chose the table the entry could not be read from.
    std::vector<Unchosen_List_Note> Unchosen_Lists;
};

inline constexpr int Max_Lines = 30;
inline constexpr int Max_Heads = 10;
inline constexpr int Max_Content = 10;

struct Line_Block_Record {
    std::int16_t Line_Count = 0;  // 0 to 30
    Strings<Max_Lines> Name{}, Spec{};
    Doubles<Max_Lines> Qty{};
    std::int16_t Breakdown_Count = 0;  // 0 to 30
    Strings<Max_Lines> Breakdown_Codes{}, Breakdown_Names{};
    // [value 1..10][row 1..30]
    std::array<Doubles<Max_Lines>, Max_Heads + 1> Breakdown_Values{};
    Strings<Max_Heads> Head_Names{};
    std::int16_t Head_Count = 0;  // 1 to 10 when a breakdown is written
    Doubles<Max_Heads> Head_Values{};
    Doubles<Max_Lines> Breakdown_Amounts{};  // working amounts of the breakdown rows, never written
    Strings<Max_Lines> Unit{};
    Doubles<Max_Lines> Unit_Price{}, Amount{};
    Strings<Max_Lines> Remark{}, Spec_2{};
    double Value_51 = 0;
    std::int16_t Spare_52 = 0;
    std::int16_t Spare_2 = 0;
    std::string Ref_Text;
    std::int16_t Content_Count = 0;  // 0 to 10
    Strings<Max_Content> Content{};
};

// ---------------------------------------------------------------------------------------------------------
// One labour-productivity table in memory (rows and columns from 1). The editors read a table into it, show
// it, store their controls back and write it; the engines read into parts of it.
struct Labour_Table_Buffer_Record {
    Strings<18> Crew_Names{};
    std::array<Doubles<10>, 19> Crew_Counts{};  // [row 1..18][column 1..10]
    Doubles<10> Expense_Rates{};
    double Base_Quantity = 0;
    Doubles<15> Office_Field_Flags{};
    Strings<5> Labour_Cost_Names{};
    std::array<Doubles<10>, 6> Labour_Cost_Counts{};
    Strings<15> Material_Codes{};
    std::array<Strings<5>, 16> Material_Fields{};  // name, spec (規格), unit, quantity, loss rate
    Strings<5> Machine_Codes{};
    std::array<Strings<5>, 6> Machine_Fields{};  // name, spec (規格), unit, quantity, fifth text
    double Sundries_Rate = 0;
    double Daily_Output = 0;
    double Material_Rate = 0;
    // The agricultural-surveying layout carries four work amounts; 1 and 2 are Daily_Output and
    // Material_Rate, as in the full layout.
    double Work_Amount_3 = 0;
    double Work_Amount_4 = 0;
    std::string Page_Text;
    std::string Item_Text;

    bool operator==(const Labour_Table_Buffer_Record&) const = default;
};

// ---------------------------------------------------------------------------------------------------------
// Hand-over values between the generators and the labour engines; used during a calculation run only.

struct Running_Totals_Record {
    double Item_Labour_Total = 0;  // labour amount of the item just written
    // Design engine: what the item just written comes to on the statement, less the direct expenses
    // (computer use, draughtsman) it prints: the direct personnel cost it adds to the design overheads' base.
    double Item_Personnel_Total = 0;
    double Item_Design_Total =
        0;  // magnetic exploration: design-work labour (主任技師 to 技術員) of that item
    double Item_Machine_Total = 0;  // machine-cost amount of the item just written (surveying engines)
    double Computer_Use_Total = 0;  // design statement running totals
    double Draughtsman_Total = 0;
    std::int16_t Precision_Switch = 0;  // 1: a precision-management line
    double Precision_Rate = 0;          // a fraction
    double Survey_Total = 0;            // running total of the surveying-domain item amounts
    double Survey_Travel_Total = 0;     // the part of Survey_Total that its travel entries add
    // Domain sums of the soil, sewerage, magnetic-exploration and water-supply computations.
    double Soil_Total = 0, Sewerage_Total = 0, Magnetic_Total = 0, Water_Total = 0;
};

struct Engine_Args_Record {
    std::string Table_File_Name;  // ".bug" file of the next engine call
    std::string Soil_Table_Name;  // set by the soil field-day computation
    std::int16_t Engine_Mode = 0;
    std::int16_t Table_Variant = 0;  // 1 or 2
};

struct Engine_Switches_Record {
    std::int16_t Boat_Crew_Switch = 0;  // not 0: the grade 普通船員 is among the detail heads
    Integers<5> Increment_Switches{};   // agricultural-surveying increments, each 0 or 1
    // Water supply: under the meeting rule, taken off every crew value of exactly 3 in table rows 1 to 3.
    std::int16_t Meeting_Staff_Cut = 0;
    std::int16_t Jiki_Base100_Flag = 0;  // magnetic exploration: 1 makes the table's base value 100
};

// Per-call row options of the design labour engine, set by the design-family generators.
struct Engine_Row_Options_Record {
    Strings<30> Excluded_Rows{};           // crew-row names to drop
    std::int16_t Excluded_Row_Count = 0;   // one more than the names held; the engine sets it to 0
    std::int16_t Design_Calc_Cut = 0;      // 0, or 1 to 3: cut on the rows named "設計計算"
    std::int16_t Alignment_Calc_Flag = 0;  // 1: rows named "平面・縦断線形計算" x 0.6
    std::int16_t Foundation_Flag = 0;      // 1: rows named "基礎" x 1.3
    std::int16_t Row_Mask_Flag = 0;        // 1: crew row n (1 to 5) is dropped when Row_Mask[n] is 0
    Integers<5> Row_Mask{};
};

// Switches of the soil labour engine that the soil generator sets before a call, and the sundries the soil
// engines gather over a soil run for its material closing entry.
struct Soil_Engine_Switches_Record {
    std::int16_t Crew_Block_Choice = 0;    // 0 both blocks, 1 the crew rows only, 2 the labour-cost rows only
    Integers<4> Bit_Size_Choice{};         // 1 to 3: size index of "Z003" to "Z005"; 4: of "Z007"
    double Qty_Multiplier = 1;             // labour and normal material quantities
    double Machine_Multiplier = 1;         // machine quantities (with Qty_Multiplier)
    std::int16_t Material_Mode = 0;        // 1, 2: material rows 1 to 3 from correction rates 1 to 3
    std::int16_t Sundries_Line_Label = 0;  // 1: the sundries line is specified "機械経費"
    double Sundries_Total = 0;
};

// What a calculation run could not do, gathered so the user is told once at its end.
struct Calc_Run_Notes_Record {
    std::vector<std::string> Missing_Tables;  // table files an engine could not read, each once
    // The entries each table of Missing_Tables left out, under its line there: each named once, in the order
    // they came (Entry_Name).
    std::map<std::string, std::vector<std::string>> Missing_Table_Items;
    // Rows with a quantity typed that priced nothing for want of work items (作業項目): their correction and
    // work-item dialog never confirmed, or every work item of the row cleared; each named once with why.
    std::vector<std::string> Rows_Without_Work;
    // Headings ticked with a quantity under which nothing is priced, none of their items being ticked (a
    // bridge's detailed design with its count alone, a park phase without a task); each named once.
    std::vector<std::string> Headings_Without_Items;
    // Entries a generator passed over because the input named nothing it can price (a bridge type
    // without a table, a market row without a code), each told once in the user's words.
    std::vector<std::string> Unpriced_Entries;
    // Material lines priced 0, each told once: a material no row of the material master prices (the master
    // is read whole before, so a price that is not a number is met only in prices not read from it).
    std::vector<std::string> Unpriced_Codes;
    // Labour class codes a price look-up asked for that no row of the labour master holds, each once. The
    // look-ups only read the block, so they note these through a const one; a run that noted any stops
    // before its result is put in place.
    mutable std::vector<std::string> Missing_Classes;
    // Entries priced with a list of a ticked item left unchosen, each told once with the list and what it
    // took ("設計業務 道路設計「道路予備設計（Ａ）」: 車線数（1行目）が未選択のため …").
    std::vector<std::string> Unchosen_Lists;
    // Those of them that priced nothing, the table the list chose not being there or not read: a computation
    // that needs every table (the surveying travel form's) stops at them as at a table missing.
    std::vector<std::string> Unchosen_Unread;
    // Entries whose correction factor comes to 0 (a correction of 0 typed, or so small it rounds to 0 at two
    // places), which the engines price at 1: each told once, so no factor is priced that nobody typed.
    std::vector<std::string> Factors_Priced_As_One;
    std::int16_t Result_Write_Failed = 0;  // 1: an entry or the header could not be written
};

// The result file while a calculation run builds it: the run writes the entries to a temporary file as they
// come and puts the file in place at its end, so a failed run leaves the earlier result as it was. Without a
// run's stream the writers can keep the text instead (Buffering), as the engines' own checks do.
struct Result_Output_Record {
    std::int16_t Buffering = 0;  // 1: the writers append to Text instead of the file (a Stream comes first)
    std::string Text;            // UTF-8
    // The run's file while it is written, when the run has one (not owned): the writers record on its tape.
    common::Tape_File_Stream* Stream = nullptr;
};

struct Work_Mode_Flags_Record {
    std::int16_t Sekou_Calc_Mode = 0;  // site technical work: 1 per time, 2 per month, 3 overtime, 4 van
    std::int16_t Row2_Cut_Flag = 0;    // water supply
    double Closing_Tech_Rate = 0;      // water supply: technical-expense rate of a closing group, a fraction
    // Magnetic exploration: what the correction rates 1 to 3 hand to the engine (0 none, 1 gasoline, van and
    // area, 3 crane hours in rate 1, 4 crane hours in rate 2), and 1 while the material-percentage line is
    // named 諸雑費.
    double Jiki_Calc_Mode = 0;
    std::int16_t Jiki_Shozatu_Flag = 0;
    Doubles<3> Jiki_Kikai_Costs{};  // magnetic machine prices of K205 to K207, worked out once a run
    // What working out each of them could not read or price (1 to 3), told only when an entry prices with it.
    std::array<Calc_Run_Notes_Record, 4> Jiki_Kikai_Notes{};
};

// The detailed-design groups of a sewerage run that closed with an overhead entry: the final overhead takes
// the rate of the group with the largest direct personnel cost.
struct Gesui_Group_Row {
    double Personnel_Cost = 0;
    double Tech_Rate = 0;  // a fraction
};
struct Gesui_Group_Table_Record {
    std::array<Gesui_Group_Row, 11> Rows{};  // rows 1 to 10
    std::int16_t Count = 0;                  // reset at each start of the sewerage generator
};

// ---------------------------------------------------------------------------------------------------------

// About 170 KB: the program keeps one on the heap for its whole run and hands it out by reference.
struct Global_Block {
    // --- Calculation hand-over values (no file holds them) ---
    std::int16_t Engine_Given_Flag = 0;  // 1: the next engine call takes the handed-in base quantity
    Doubles<3> Soku_Generator_Values{};  // cleared by the surveying generator at its start
    double Van_Day_Cost = 0;             // daily cost of the light van
    // What working out the van's daily cost could not read or price, told only when an entry prices a van.
    Calc_Run_Notes_Record Van_Day_Cost_Notes;
    Doubles<12> Soku_Generator_Sums{};
    std::vector<double> Domain_Totals;    // sized 1..10 by each generator (element 0 unused)
    std::vector<double> Domain_Totals_2;  // second set of group sums
    Integers<2> Generator_Counters{};
    Running_Totals_Record Running_Totals;
    Variant Item_Written_Mark;              // Integer 0 before the generators run, 1 once an entry is out
    std::vector<double> Field_Days_Office;  // first Field_Days array, sized 1..10
    std::vector<double> Field_Days;         // second Field_Days array: field person-days per grade column
    Work_Mode_Flags_Record Work_Mode_Flags;
    std::string Koen_Generator_Text;        // hand-over of the parks generator
    std::int16_t Multiply_Corrections = 0;  // 1: correction rates joined as a product, 0: as a sum
    std::string Page_Prefix;                // from "page.ini"
    std::string Correction_Text;
    // --- Design estimate ---
    // The conditions' rank posting switch as the design generators took it at their start; the design
    // domain's closing reads it. Not stored in the project file.
    std::int16_t Rank_Posting_Saved = 0;
    // --- End of design estimate ---
    Strings<3> Drive_Paths{};  // the three lines of "Drive.ini"

    // --- Dialog values and small switches ---
    std::int16_t Road_Correction_Row = 0;  // row of the road-design correction dialog
    Integers<7> Waterway_Corrections{};    // results of the seven waterway correction dialogs
    Integers<7> Waterworks_Row_Index{};    // per channel kind: the row its correction dialog edits
    // How many times Project_Clear has run: a window left open from one project tells it from the next.
    std::uint32_t Project_Clears = 0;
    std::int16_t Menu_Switch = 0;  // set by three menu commands, read by nothing
    std::string Buka_Folder;       // table folder chosen by the calculation driver
    std::int16_t Properties_List_Choice = 0;
    std::int16_t Database_Mode = 0;  // always 0: the File commands use the new-project form
    // Travel tables of the travel-cost forms. Travel_Observation: day and crew-size pairs gathered by the
    // surveying engines; Travel_Amount / Travel_Crew / Travel_Text (the soil forms call them
    // Travel_Amounts, Travel_Quantities, Travel_Texts): per crew class, used from element 0.
    Doubles<10> Travel_Observation{};
    std::int16_t Travel_Form_Switch = 0;  // set to 1 by the surveying conditions form
    std::int16_t Editor_Running = 0;      // 1 when the last process walk found an editor
    Doubles<6> Travel_Amount{};
    Doubles<6> Travel_Crew{};
    Strings<6> Travel_Text{};
    std::int16_t Mon_Hosei_Index = 0;   // 0-based portal-frame row of its correction dialog
    std::int16_t Hako_Hosei_Index = 0;  // 0-based box-culvert row
    float Soil_Day_Total = 0;           // soil travel-cost hand-over
    float Soil_Meeting_Count = 0;
    std::int16_t Hosei_Index = 0;  // row of the retaining-wall correction dialogs

    // --- Project contract data ---
    Contract_Data Contract_Record;

    // --- Calculation switches and the labour table in memory ---
    std::int16_t Hosei_Row_Index = 0;  // water open-cut: the row being corrected
    Integers<5> Hosei_Work_Items{};    // water open-cut: last confirmed work steps, elements 0 to 5
    Engine_Switches_Record Engine_Switches;
    std::int16_t Breakdown_Type_Copy = 0;  // copy of option 10 made by the calculation driver
    Labour_Table_Buffer_Record Labour_Table_Buffer;
    Engine_Args_Record Engine_Args;

    // --- Navigation state and work-item tables ---
    std::int16_t Project_State = 0;  // 2 while a project is open or new
    Integers<2> Item_Counter{};      // section and item number within a domain of the result file
    double Form_Left = 0;            // left edge of data-entry forms: the tree window's width
    double About_Left = 0;
    std::string Current_Form_Code;  // Work_Item_Key of the open data-entry form
    // The data-entry forms that stored their records since the project was made or opened: a record that
    // holds nothing but a stored 0 is theirs as stored, not new.
    std::set<std::string, std::less<>> Stored_Form_Keys;
    std::string Project_Path;
    std::array<std::int16_t, 201> Work_Item_Flags{};  // 0 to 200; flags 1 to 80 are stored
    std::int16_t Round_Digits_Setting = 0;            // 100 or 1000, derived from option 7
    // "syoki.ini" holds values that were not read (Syoki_Read told which): it is not written over with the
    // values in memory without the estimator's word.
    bool Syoki_Unread_Values = false;
    Strings<200> Work_Item_Keys{};
    Integers<200> Work_Item_Flag_Index{};
    std::int16_t Agri_Set_Flag = 0;

    // --- Price tables and the result entry ---
    Unit_Price_Table_Record Unit_Price_Table;
    Material_Price_Table_Record Material_Price_Table;
    Calc_Item_Record Calc_Item;
    Line_Block_Record Line_Block;
    Price_Counts_Record Price_Counts;
    std::string Price_File_Name;

    // --- The project ---
    Doubles<2> Project_Version{};  // "$HEAD"
    Project_Header_Record Project_Header;

    // Surveying.
    Survey_Conditions_Record JYOKEN;
    Record_IDD<5, 62, 10> SOKU_KIJYUN_1;
    Record_IDID<8, 58, 6, 49> SOKU_SUIJYUN;
    Record_ID<2, 19> SOKU_HEIBAN;
    Record_ID<15, 22> SOKU_ROSEN;
    Record_ID<15, 22> SOKU_ROSEN1;
    Record_ID<15, 22> SOKU_ROSEN2;
    Record_ID<11, 18> SOKU_KASEN;
    Record_IDD<23, 12, 25> SOKU_YOUCHI;
    Record_ID<5, 10> SOKU_KOKYOU;
    Record_ID<5, 10> SOKU_YOUCHI_KAGOSHIMA;
    Record_ID<5, 10> SOKU_YOUCHI_MIYAGI;
    Record_ID<10, 15> SOKU_SINSAN;
    SOKU_RYOHI_Record SOKU_RYOHI;

    // Design (the design conditions record is Design_Conditions_Record to the design forms).
    Conditions_Record<5, 4, 10, 4> SEKI_JYOKEN_1;
    std::string Drive_Prefix;          // put before the project path and the price-file paths; empty in use
    Record_IDD<8, 77, 77> SEKI_DOU_1;  // also "$SEKI_DOU" (the leading part)
    Record_IDD<7, 12, 10> SEKI_KOSA_1;
    Record_ID<2, 7> SEKI_HODO;
    Record_ID<3, 8> SEKI_SONO;
    SEKI_MON_3_Record SEKI_MON_3;
    SEKI_YOU2_Record SEKI_YOU2;
    Record_ID<3, 21> SEKI_NORI;
    Record_ID<3, 15> SEKI_KISO;
    Record_ID<15, 29> SEKI_KYODAI1;
    Record_ID<12, 36> SEKI_KYAKU;
    Record_ID<6, 16> SEKI_YOBIKYODAI1;
    Record_ID<17, 31> SEKI_KYODO;   // also the agricultural reference-material form (Norin_Sankou_Record)
    Record_ID<45, 45> SEKI_DENKYO;  // also "$SEKI_ZOUSEI" (Seki_Zousei_Record), which stores the whole
    Record_ID<60, 60> SEKI_KASETU;  // also "$SEKI_HOJYOU", which stores the whole
    Record_ID<35, 35> SEKI_KASEN;   // the file stores Integers 1-6 and Doubles 1-13
    Record_ID<30, 30> SEKI_SABOU;   // also "$NSEKI_EINOU" (Nseki_Einou_Record), which stores the whole
    Record_ID<6, 90> SEKI_KJYOUBU;
    Record_ID<10, 55> SEKI_KASEKOU;  // also "$SEKI_YOUSUIKEI" (Seki_Yousuikei_Record)
    Record_ID<10, 60> SEKI_HOKYOU;   // also "$SEKI_KAISUIRO" (Seki_Kaisuiro_Record)
    Record_ID<20, 40> SEKI_TIKA;
    Record_ID<10, 30> SEKI_RAKU1;
    Record_ID<10, 20> SEKI_KYUKEI;
    Record_ID<15, 20> SEKI_TONNERU;
    Record_ID<6, 20> SEKI_HIMON;
    Record_ID<6, 20> SEKI_HAISUI;
    Record_ID<15, 20> SEKI_RYUBOKU;
    Record_ID<15, 20> SEKI_RYURO;

    // Soil investigation.
    Conditions_Record<4, 8, 10, 8> DOSI_JYOKEN_2;
    Record_ID<15, 100> DOSI_BOLING2;
    Record_ID<15, 15> DOSI_ASIETC1;
    DOSI_SIKEN1_Record DOSI_SIKEN1;
    Record_ID<20, 20> DOSI_NANJYAKU;
    Record_ID<25, 35> DOSI_SUBERI_1;
    DOSI_SIJYOU1_1_Record DOSI_SIJYOU1_1;
    Record_ID<25, 40> DOSI_SIJYOU2;
    Record_ID<20, 20> DOSI_DANSEIHA;
    DOSI_RYOHI_Record DOSI_RYOHI;

    // Sewerage.
    Conditions_Record<4, 4, 10, 4> GESUI_JYOKEN_1;
    Record_ID<5, 20> GESUI_KIHON;
    Record_IDD<5, 60, 60> GESUI_SYOSAI1;
    Record_ID<5, 15> GESUI_JITUSI;

    // Parks.
    Conditions_Record<4, 4, 10, 4> KOEN_JYOKEN_1;
    Record_ID<5, 37> KOEN_INPUT1;

    // Agricultural surveying (the agricultural forms call the arrays Sel, Val, Val2: I1, D1, D2 here).
    Record_IDD<5, 62, 10> NSOKU_KIJYUN_1;
    Record_IDID<8, 58, 6, 49> NSOKU_SUIJYUN;
    Record_ID<2, 19> NSOKU_HEIBAN;
    Record_ID<15, 22> NSOKU_ROSEN;
    Record_ID<15, 22> NSOKU_ROSEN1;
    Record_ID<15, 22> NSOKU_ROSEN2;
    Record_IDD<30, 12, 25> NSOKU_YOUCHI;
    Record_ID<15, 22> NSOKU_YOUCHI1;
    Record_ID<10, 10> NSOKU_KOKYOU;

    // Agricultural design. The waterway records ("$NSEKI_HAISUIRO1" ... "$NSEKI_HAIROSEN") are the
    // Waterworks_Records: I1 the row flags, D1.. one row each.
    Record_ID<8, 77> NSEKI_DOU;
    Record_IDD<35, 35, 35> NSEKI_KANGAI_1;
    Record_IDDD<10, 30, 30, 30> NSEKI_HAISUIRO1;
    Record_IDD<10, 30, 30> NSEKI_PIPROSEN1;
    Record_IDD<55, 50, 50> NSEKI_KANGAI11;
    Record_IDD<35, 30, 30> NSEKI_KANGAI21;
    Record_ID<30, 30> NSEKI_EINOU1;
    Record_IDD<60, 65, 65> NSEKI_HOJYOU;
    Record_IDD<50, 50, 50> NSEKI_HOJYOU1_2;
    Record_IDDD<10, 25, 25, 25> NSEKI_KAISUIRO;
    Record_IDDD<10, 30, 30, 30> NSEKI_TONNERU;
    Record_IDDD<10, 30, 30, 30> NSEKI_PIP;
    Record_IDDD<10, 30, 30, 30> NSEKI_YOUROSEN;
    Record_IDDD<10, 30, 30, 30> NSEKI_HAIROSEN;
    // The older agricultural design forms that no menu, tree node or sequence reaches keep their entries here
    // for the session only: the project-file sections of their names are written from general design
    // records, which a visit to an older form must not overwrite with values of other meanings.
    struct Older_Design_Records {
        Record_ID<10, 10> Norin_Sankou_Record;
        Record_ID<45, 45> Seki_Zousei_Record;
        Record_ID<30, 30> Nseki_Einou_Record;
        Record_ID<30, 30> Nseki_Einou1_Record;
        Record_ID<10, 55> Seki_Yousuikei_Record;
        Record_ID<10, 60> Seki_Kaisuiro_Record;
        Record_ID<3, 54> Norin_Tonneru_Record;
        Record_ID<3, 72> Norin_Haisuiro_Record;
        Record_ID<2, 38> Norin_Piprosen_Record;
    } Older_Design;

    // Magnetic exploration.
    Conditions_Record<5, 4, 10, 4> JIKI_JYOKEN;
    Record_ID<15, 20> JIKI_SUIHEI;
    Record_ID<15, 20> JIKI_ENTYOKU;
    Record_ID<15, 20> JIKI_SUIHEI_KO;
    Record_ID<15, 20> JIKI_SUIHEI_OK;

    // Compensation.
    Conditions_Record<5, 4, 10, 4> HOSYOU_JYOKEN;
    Record_ID<15, 20> HOSYOU_TATE;

    // Water supply.
    Suido_Conditions_Record SUIDO_JYOKEN;
    SUIDO_KAISAKU2_Record SUIDO_KAISAKU2;
    Record_IDD<10, 25, 20> SUIDO_SUISIN;
    Record_IDD<10, 25, 20> SUIDO_SHILD;
    Record_IDD<10, 25, 20> SUIDO_HAISUI;
    Record_IDD<10, 25, 20> SUIDO_HAISUI_RC;
    Record_IDD<10, 25, 20> SUIDO_HAISUI_PC;
    Record_IDD<10, 25, 20> SUIDO_HAISUI_KO;
    Record_IDD<10, 25, 20> SUIDO_PUMP_KI;
    Record_IDD<10, 25, 20> SUIDO_PUMP_SY;

    // Site technical work.
    Conditions_Record<5, 4, 10, 4> GENBA_JYOKEN;
    Record_ID<15, 25> GENBA;

    // --- Calculation members of the shared labour engines ---
    Engine_Row_Options_Record Engine_Row_Options;
    std::int16_t Vehicle_Used_Flag = 0;      // 1 once an engine priced a light-van line (machine "K113")
    std::int16_t Material_Label_Switch = 0;  // 2: material lines are named "消耗品費"
    Soil_Engine_Switches_Record Soil_Switches;
    Calc_Run_Notes_Record Calc_Run_Notes;
    Result_Output_Record Result_Output;

    // --- Sewerage and parks ---
    std::int16_t Syosai_Hosei_Row = 0;  // pipe run (0 to 2) of the detailed design's correction dialog
    double Gesui_Tech_Rate = 0;         // rate of the sewerage overhead entry about to be written, a fraction
    Gesui_Group_Table_Record Gesui_Group_Table;

    // --- Settings ---
    Initial_Settings_Record Initial_Settings;
    Outline_Settings_Record Outline_Settings;

    // --- Not saved ---
    Integers<2> Print_Cursor{};      // Y and X in millimetres of the input-data sheet printer
    Integers<2> Scratch_Counters{};  // loop counters; no value passes between procedures through them

    // The nine Job_Title slots, in the order surveying, design, soil, sewerage, parks, magnetic exploration,
    // compensation, water supply, site technical work. They hold the same subject title.
    std::array<std::string*, 9> Job_Titles();
    // The Technical_Expense_Rate (percent) of the five conditions records that have one: design, soil
    // investigation, parks, magnetic exploration, compensation.
    std::array<double*, 5> Technical_Expense_Rates();
};

}  // namespace valkaro
