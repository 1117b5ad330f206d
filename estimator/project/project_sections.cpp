// The project-file section table. Each row is a tag and its body; each run of a body names the member of
// Global_Block it fills and checks at compile time that the member has the run's type and is long enough.
#include "estimator/project/project_sections.h"

#include <algorithm>
#include <type_traits>
#include <utility>

namespace valkaro {
namespace {

// Tells Make_Run what a member is made of and how many values a run may put there. The primary
// template takes any type that is not a std::array, so a plain std::string such as
// Project_Header.Job_Name is one element of type std::string. The specialization below is the
// closer match for every std::array.
template <class T>
struct Storage {  // a single member
    using Element = T;
    // A run over a plain member can only have the count 1; I_(Project_Header.Start_Month, 2) would
    // not compile.
    static constexpr int capacity = 1;
};
// Element is the array's own element type, so the type check in Make_Run compares double with
// double and not with the whole array.
template <class T, std::size_t N>
struct Storage<std::array<T, N>> {  // an array used from element 1
    using Element = T;
    // Runs begin at element 1 (Element_1), so element 0 is never filled and does not count.
    // D_(JYOKEN.D1, 5) therefore needs an array of at least 6 elements, and a std::array<double,
    // 6> gives the capacity 5. Counting all N would let a full run reach one element past the end.
    // An array of one element has the capacity 0 and can take no run at all.
    static constexpr int capacity = static_cast<int>(N) - 1;
};

// Maps a field type of the file to the C++ type that stores it. The primary is declared but not
// defined, so a Value_Type without a specialization here stops the build at the first run that
// uses it.
template <Value_Type V>
struct Element_Of;
// Sixteen bits, so the largest value is 32767; a member that must hold more needs Long and L_.
template <>
struct Element_Of<Value_Type::Integer> {
    using type = std::int16_t;
};
// Used for the amounts of the contract record, such as Estimate_Amount and Planned_Price, which
// can reach 2147483647 here where an Integer would end at 32767.
template <>
struct Element_Of<Value_Type::Long> {
    using type = std::int32_t;
};
// Kept apart from Double although both are floating-point: an F_ run over a double member fails
// the type check, because the reader of a run goes through an untyped pointer and would step by
// the wrong element size.
template <>
struct Element_Of<Value_Type::Single> {
    using type = float;
};
template <>
struct Element_Of<Value_Type::Double> {
    using type = double;
};
// A date is stored in the same C++ type as a Double, so the type check in Make_Run cannot tell the
// two apart. Whether a field is treated as a date rests on the row using DT_ and not D_.
template <>
struct Element_Of<Value_Type::Date> {
    using type = double;
};
// A String run points at std::string objects, not at characters, so whatever fills it must assign
// to constructed strings.
template <>
struct Element_Of<Value_Type::String> {
    using type = std::string;
};

// Builds one run of a section body and checks it against the member it names. V and Member are
// template arguments because they are checked as types; the count is an ordinary argument and is
// checked by the throw. It is constexpr so that the whole Table is worked out by the compiler and
// a wrong row never gets into a running program.
template <Value_Type V, class Member>
constexpr Run Make_Run(int count, void* (*first)(Global_Block&), std::string_view member) {
    using S = Storage<std::remove_cvref_t<Member>>;
    // The run later hands out its member as void*, which loses the type. This is the one place
    // where the stated type and the real one are compared, and it must be an exact match: I_ over
    // a 32-bit member is refused even though its values would fit.
    static_assert(std::is_same_v<typename S::Element, typename Element_Of<V>::type>,
                  "the run's type differs from the member it fills");
    // A function parameter cannot be used in a static_assert, so the check is a throw: Table is
    // constexpr, and reaching a throw while it is evaluated makes the build fail. The lower bound
    // refuses empty runs. For example, "$SOKU_KIJYUN-1" asks for 62 values of D1, which passes
    // only if the array has 63 or more elements.
    if (count < 1 || count > S::capacity) throw "a run is longer than the member it fills";
    // The values go in by position, so the order must follow the members of Run. The false is the
    // years flag, which Years turns on afterwards. The cast of count is needed because braces
    // refuse to narrow an int parameter to 16 bits; the check above has already bounded it. Count
    // and capacity are both kept because they can differ: "$SEKI_YOU" takes 7 values of
    // SEKI_YOU2.I1, an array that has room for at least the 15 of "$SEKI_YOU2".
    return Run{V,     false, static_cast<std::int16_t>(count), static_cast<std::int16_t>(S::capacity),
               first, member};
}

// Gives the address where a run starts. The elements of a std::array lie next to each other, so
// the value at offset k from this address is array element k + 1: the ten Header_Texts of "$HEAD1"
// are elements 1 to 10.
template <class T, std::size_t N>
void* Element_1(std::array<T, N>& a) {
    // The start must agree with the N - 1 of Storage; changing one without the other would shift
    // every array of the file by one element or run past its end.
    return &a[1];
}
// Chosen for members that are no array. For an array both overloads fit, and the compiler takes
// the more specialized one above, so the same macro serves both kinds of member.
template <class T>
void* Element_1(T& single) {
    return &single;
}

// Short names for the rows of the table; the checks after the table use them too.
constexpr Section_Kind Current = Section_Kind::Current;
constexpr Section_Kind Older = Section_Kind::Older;

// Names the member once and uses it three ways: its declared type for the checks, a function that
// finds it in a given block, and its spelling as text, for example "JYOKEN.D1". The lambda
// captures nothing, so it converts to a plain function pointer and the table is tied to no
// particular Global_Block. The declval stands only inside decltype and is never executed.
#define RUN_(type, member, n)                                                   \
    Make_Run<Value_Type::type, decltype(std::declval<Global_Block&>().member)>( \
        n, [](Global_Block& g) -> void* { return Element_1(g.member); }, #member)
// One macro for each field type, so that a row reads as a list of type, member and count. The
// order of the runs in a row is the order of the fields in the file, so exchanging two runs
// changes the file layout even when every check still passes.
#define I_(member, n) RUN_(Integer, member, n)
#define L_(member, n) RUN_(Long, member, n)
#define F_(member, n) RUN_(Single, member, n)
#define D_(member, n) RUN_(Double, member, n)
// Takes no count because each date is a run of its own, as with Contract_Date_1 and
// Contract_Date_2.
#define DT_(member) RUN_(Date, member, 1)
#define S_(member, n) RUN_(String, member, n)

// A run of years (Year_Range).
constexpr Run Years(Run run) {
    // Works on a copy of the run and returns it, so it can wrap an I_ inside a row. Make_Run
    // leaves the flag false, so a year member gets the year range only if its row says Years, as
    // Start_Year and End_Year do; the months and days beside them do not.
    run.years = true;
    return run;
}

// A record stored under two tags appears twice; the second tag stores as many or more elements of each
// array, so a written file repeats the shorter section's values at the start of the longer one's.
constexpr std::array<Section, Current_Section_Count + Older_Section_Count> Table = {{
    {"$HEAD", Current, {D_(Project_Version, 2)}},
    {"$HEAD1",
     Current,
     {I_(Project_Header.Project_Kind, 1), S_(Project_Header.Job_Name, 1), S_(Project_Header.Work_Summary, 1),
      S_(Project_Header.Job_Location, 1), Years(I_(Project_Header.Start_Year, 1)),
      Years(I_(Project_Header.End_Year, 1)), I_(Project_Header.Start_Month, 1),
      I_(Project_Header.End_Month, 1), I_(Project_Header.Start_Day, 1), I_(Project_Header.End_Day, 1),
      S_(Project_Header.Header_Texts, 10)}},
    {"$HEAD2",
     Current,
     {S_(Contract_Record.Job_Number, 1),          I_(Contract_Record.Contract_Method, 1),
      DT_(Contract_Record.Contract_Date_1),       DT_(Contract_Record.Contract_Date_2),
      I_(Contract_Record.Client_Code, 1),         S_(Contract_Record.Client_Name, 1),
      I_(Contract_Record.Section_Code, 1),        S_(Contract_Record.Section_Text, 1),
      S_(Contract_Record.Contract_Job_Name, 1),   S_(Contract_Record.Contract_Location, 1),
      S_(Contract_Record.Contract_Summary, 1),    S_(Contract_Record.Contract_Remarks, 1),
      I_(Contract_Record.Briefing_Party_Code, 1), S_(Contract_Record.Briefing_Party_Text, 1),
      I_(Contract_Record.Bidding_Party_Code, 1),  S_(Contract_Record.Bidding_Party_Text, 1),
      L_(Contract_Record.Estimate_Amount, 1),     L_(Contract_Record.Planned_Price, 1),
      L_(Contract_Record.Spare_Long_1, 1),        I_(Contract_Record.Winner_Code, 1),
      S_(Contract_Record.Winner_Name, 1),         I_(Contract_Record.Spare_Integer_1, 1),
      I_(Contract_Record.Spare_Integer_2, 1),     L_(Contract_Record.Spare_Long_2, 1),
      I_(Contract_Record.Bidder_Codes, 15),       S_(Contract_Record.Bidder_Names, 15),
      I_(Contract_Record.Bidder_Marks, 15)}},
    {"$JYOKEN", Current, {D_(JYOKEN.D1, 5), S_(JYOKEN.Job_Title, 1), S_(JYOKEN.S1, 10)}},
    {"$JYOKEN+SOKU", Current, {D_(JYOKEN.D2, 10)}},
    {"$SOKU_KIJYUN-1",
     Current,
     {I_(SOKU_KIJYUN_1.I1, 5), D_(SOKU_KIJYUN_1.D1, 62), D_(SOKU_KIJYUN_1.D2, 10)}},
    {"$SOKU_SUIJYUN",
     Current,
     {I_(SOKU_SUIJYUN.I1, 8), D_(SOKU_SUIJYUN.D1, 58), I_(SOKU_SUIJYUN.I2, 6), D_(SOKU_SUIJYUN.D2, 49)}},
    {"$SOKU_HEIBAN", Current, {I_(SOKU_HEIBAN.I1, 2), D_(SOKU_HEIBAN.D1, 19)}},
    {"$SOKU_ROSEN", Current, {I_(SOKU_ROSEN.I1, 15), D_(SOKU_ROSEN.D1, 22)}},
    {"$SOKU_ROSEN1", Current, {I_(SOKU_ROSEN1.I1, 15), D_(SOKU_ROSEN1.D1, 22)}},
    {"$SOKU_ROSEN2", Current, {I_(SOKU_ROSEN2.I1, 15), D_(SOKU_ROSEN2.D1, 22)}},
    {"$SOKU_KASEN", Current, {I_(SOKU_KASEN.I1, 11), D_(SOKU_KASEN.D1, 18)}},
    {"$SOKU_YOUCHI", Current, {I_(SOKU_YOUCHI.I1, 23), D_(SOKU_YOUCHI.D1, 12), D_(SOKU_YOUCHI.D2, 25)}},
    {"$SOKU_KOKYOU", Current, {I_(SOKU_KOKYOU.I1, 5), D_(SOKU_KOKYOU.D1, 10)}},
    {"$SOKU_YOUCHI_KAGOSHIMA", Current, {I_(SOKU_YOUCHI_KAGOSHIMA.I1, 5), D_(SOKU_YOUCHI_KAGOSHIMA.D1, 10)}},
    {"$SOKU_YOUCHI_MIYAGI", Current, {I_(SOKU_YOUCHI_MIYAGI.I1, 5), D_(SOKU_YOUCHI_MIYAGI.D1, 10)}},
    {"$SOKU_SINSAN", Current, {I_(SOKU_SINSAN.I1, 10), D_(SOKU_SINSAN.D1, 15)}},
    {"$SOKU_RYOHI",
     Current,
     {I_(SOKU_RYOHI.I1, 10), D_(SOKU_RYOHI.D1, 25), D_(SOKU_RYOHI.D2, 30), D_(SOKU_RYOHI.D3, 50),
      D_(SOKU_RYOHI.D4, 10), S_(SOKU_RYOHI.S1, 10)}},
    {"$SEKI_JYOKEN-1",
     Current,
     {D_(SEKI_JYOKEN_1.D1, 5), S_(SEKI_JYOKEN_1.Job_Title, 1), S_(SEKI_JYOKEN_1.S1, 4),
      D_(SEKI_JYOKEN_1.D2, 10), S_(SEKI_JYOKEN_1.S2, 4)}},
    {"$SEKI_DOU", Current, {I_(SEKI_DOU_1.I1, 8), D_(SEKI_DOU_1.D1, 77)}},
    {"$SEKI_DOU-1", Current, {I_(SEKI_DOU_1.I1, 8), D_(SEKI_DOU_1.D1, 77), D_(SEKI_DOU_1.D2, 77)}},
    {"$SEKI_KOSA-1", Current, {I_(SEKI_KOSA_1.I1, 7), D_(SEKI_KOSA_1.D1, 12), D_(SEKI_KOSA_1.D2, 10)}},
    {"$SEKI_HODO", Current, {I_(SEKI_HODO.I1, 2), D_(SEKI_HODO.D1, 7)}},
    {"$SEKI_SONO", Current, {I_(SEKI_SONO.I1, 3), D_(SEKI_SONO.D1, 8)}},
    {"$SEKI_MON_3",
     Current,
     {I_(SEKI_MON_3.I1, 5), F_(SEKI_MON_3.F1, 30), F_(SEKI_MON_3.F2, 80), F_(SEKI_MON_3.F3, 80),
      F_(SEKI_MON_3.F4, 10), F_(SEKI_MON_3.F5, 10), F_(SEKI_MON_3.F6, 15), F_(SEKI_MON_3.F7, 15),
      F_(SEKI_MON_3.F8, 10)}},
    {"$SEKI_YOU2",
     Current,
     {I_(SEKI_YOU2.I1, 15), D_(SEKI_YOU2.D1, 65), D_(SEKI_YOU2.D2, 65), D_(SEKI_YOU2.D3, 65),
      D_(SEKI_YOU2.D4, 65)}},
    {"$SEKI_NORI", Current, {I_(SEKI_NORI.I1, 3), D_(SEKI_NORI.D1, 21)}},
    {"$SEKI_KISO", Current, {I_(SEKI_KISO.I1, 3), D_(SEKI_KISO.D1, 15)}},
    {"$SEKI_KYODAI1", Current, {I_(SEKI_KYODAI1.I1, 15), D_(SEKI_KYODAI1.D1, 29)}},
    {"$SEKI_KYAKU", Current, {I_(SEKI_KYAKU.I1, 12), D_(SEKI_KYAKU.D1, 36)}},
    {"$SEKI_YOBIKYODAI1", Current, {I_(SEKI_YOBIKYODAI1.I1, 6), D_(SEKI_YOBIKYODAI1.D1, 16)}},
    {"$SEKI_KYODO", Current, {I_(SEKI_KYODO.I1, 17), D_(SEKI_KYODO.D1, 31)}},
    {"$SEKI_DENKYO", Current, {I_(SEKI_DENKYO.I1, 14), D_(SEKI_DENKYO.D1, 18)}},
    {"$SEKI_ZOUSEI", Current, {I_(SEKI_DENKYO.I1, 45), D_(SEKI_DENKYO.D1, 45)}},
    {"$SEKI_KASETU", Current, {I_(SEKI_KASETU.I1, 10), D_(SEKI_KASETU.D1, 18)}},
    {"$SEKI_HOJYOU", Current, {I_(SEKI_KASETU.I1, 60), D_(SEKI_KASETU.D1, 60)}},
    {"$SEKI_KASEN", Current, {I_(SEKI_KASEN.I1, 6), D_(SEKI_KASEN.D1, 13)}},
    {"$SEKI_SABOU", Current, {I_(SEKI_SABOU.I1, 12), D_(SEKI_SABOU.D1, 20)}},
    {"$SEKI_KJYOUBU", Current, {I_(SEKI_KJYOUBU.I1, 6), D_(SEKI_KJYOUBU.D1, 90)}},
    {"$SEKI_KASEKOU", Current, {I_(SEKI_KASEKOU.I1, 10), D_(SEKI_KASEKOU.D1, 20)}},
    {"$SEKI_YOUSUIKEI", Current, {I_(SEKI_KASEKOU.I1, 10), D_(SEKI_KASEKOU.D1, 55)}},
    {"$SEKI_HOKYOU", Current, {I_(SEKI_HOKYOU.I1, 10), D_(SEKI_HOKYOU.D1, 50)}},
    {"$SEKI_KAISUIRO", Current, {I_(SEKI_HOKYOU.I1, 10), D_(SEKI_HOKYOU.D1, 60)}},
    {"$SEKI_TIKA", Current, {I_(SEKI_TIKA.I1, 20), D_(SEKI_TIKA.D1, 40)}},
    {"$SEKI_RAKU1", Current, {I_(SEKI_RAKU1.I1, 10), D_(SEKI_RAKU1.D1, 30)}},
    {"$SEKI_KYUKEI", Current, {I_(SEKI_KYUKEI.I1, 10), D_(SEKI_KYUKEI.D1, 20)}},
    {"$SEKI_TONNERU", Current, {I_(SEKI_TONNERU.I1, 15), D_(SEKI_TONNERU.D1, 20)}},
    {"$SEKI_HIMON", Current, {I_(SEKI_HIMON.I1, 6), D_(SEKI_HIMON.D1, 20)}},
    {"$SEKI_HAISUI", Current, {I_(SEKI_HAISUI.I1, 6), D_(SEKI_HAISUI.D1, 20)}},
    {"$SEKI_RYUBOKU", Current, {I_(SEKI_RYUBOKU.I1, 15), D_(SEKI_RYUBOKU.D1, 20)}},
    {"$SEKI_RYURO", Current, {I_(SEKI_RYURO.I1, 15), D_(SEKI_RYURO.D1, 20)}},
    {"$DOSI_JYOKEN-2",
     Current,
     {D_(DOSI_JYOKEN_2.D1, 4), S_(DOSI_JYOKEN_2.Job_Title, 1), S_(DOSI_JYOKEN_2.S1, 8),
      D_(DOSI_JYOKEN_2.D2, 10), S_(DOSI_JYOKEN_2.S2, 8)}},
    {"$DOSI_BOLING2", Current, {I_(DOSI_BOLING2.I1, 15), D_(DOSI_BOLING2.D1, 100)}},
    {"$DOSI_ASIETC1", Current, {I_(DOSI_ASIETC1.I1, 15), D_(DOSI_ASIETC1.D1, 15)}},
    {"$DOSI_SIKEN1", Current, {I_(DOSI_SIKEN1.I1, 14), I_(DOSI_SIKEN1.I2, 13), D_(DOSI_SIKEN1.D1, 18)}},
    {"$DOSI_NANJYAKU", Current, {I_(DOSI_NANJYAKU.I1, 20), D_(DOSI_NANJYAKU.D1, 20)}},
    {"$DOSI_SUBERI-1", Current, {I_(DOSI_SUBERI_1.I1, 25), D_(DOSI_SUBERI_1.D1, 35)}},
    {"$DOSI_SIJYOU1-1",
     Current,
     {I_(DOSI_SIJYOU1_1.I1, 20), D_(DOSI_SIJYOU1_1.D1, 50), D_(DOSI_SIJYOU1_1.D2, 50),
      D_(DOSI_SIJYOU1_1.D3, 10), D_(DOSI_SIJYOU1_1.D4, 35), D_(DOSI_SIJYOU1_1.D5, 20)}},
    {"$DOSI_SIJYOU2", Current, {I_(DOSI_SIJYOU2.I1, 25), D_(DOSI_SIJYOU2.D1, 40)}},
    {"$DOSI_DANSEIHA", Current, {I_(DOSI_DANSEIHA.I1, 20), D_(DOSI_DANSEIHA.D1, 20)}},
    {"$DOSI_RYOHI",
     Current,
     {I_(DOSI_RYOHI.I1, 10), F_(DOSI_RYOHI.F1, 25), F_(DOSI_RYOHI.F2, 30), F_(DOSI_RYOHI.F3, 50),
      F_(DOSI_RYOHI.F4, 10), S_(DOSI_RYOHI.S1, 10), F_(DOSI_RYOHI.F5, 25)}},
    {"$GESUI_JYOKEN-1",
     Current,
     {D_(GESUI_JYOKEN_1.D1, 4), S_(GESUI_JYOKEN_1.Job_Title, 1), S_(GESUI_JYOKEN_1.S1, 4),
      D_(GESUI_JYOKEN_1.D2, 10), S_(GESUI_JYOKEN_1.S2, 4)}},
    {"$GESUI_KIHON", Current, {I_(GESUI_KIHON.I1, 5), D_(GESUI_KIHON.D1, 20)}},
    {"$GESUI_SYOSAI1",
     Current,
     {I_(GESUI_SYOSAI1.I1, 5), D_(GESUI_SYOSAI1.D1, 60), D_(GESUI_SYOSAI1.D2, 60)}},
    {"$GESUI_JITUSI", Current, {I_(GESUI_JITUSI.I1, 5), D_(GESUI_JITUSI.D1, 15)}},
    {"$KOEN_JYOKEN-1",
     Current,
     {D_(KOEN_JYOKEN_1.D1, 4), S_(KOEN_JYOKEN_1.Job_Title, 1), S_(KOEN_JYOKEN_1.S1, 4),
      D_(KOEN_JYOKEN_1.D2, 10), S_(KOEN_JYOKEN_1.S2, 4)}},
    {"$KOEN_INPUT1", Current, {I_(KOEN_INPUT1.I1, 5), D_(KOEN_INPUT1.D1, 37)}},
    {"$CHTAB_CHK", Current, {I_(Work_Item_Flags, 80)}},
    {"$NSOKU_KIJYUN-1",
     Current,
     {I_(NSOKU_KIJYUN_1.I1, 5), D_(NSOKU_KIJYUN_1.D1, 62), D_(NSOKU_KIJYUN_1.D2, 10)}},
    {"$NSOKU_SUIJYUN",
     Current,
     {I_(NSOKU_SUIJYUN.I1, 8), D_(NSOKU_SUIJYUN.D1, 58), I_(NSOKU_SUIJYUN.I2, 6), D_(NSOKU_SUIJYUN.D2, 49)}},
    {"$NSOKU_HEIBAN", Current, {I_(NSOKU_HEIBAN.I1, 2), D_(NSOKU_HEIBAN.D1, 19)}},
    {"$NSOKU_ROSEN", Current, {I_(NSOKU_ROSEN.I1, 15), D_(NSOKU_ROSEN.D1, 22)}},
    {"$NSOKU_ROSEN1", Current, {I_(NSOKU_ROSEN1.I1, 15), D_(NSOKU_ROSEN1.D1, 22)}},
    {"$NSOKU_ROSEN2", Current, {I_(NSOKU_ROSEN2.I1, 15), D_(NSOKU_ROSEN2.D1, 22)}},
    {"$NSOKU_YOUCHI", Current, {I_(NSOKU_YOUCHI.I1, 30), D_(NSOKU_YOUCHI.D1, 12), D_(NSOKU_YOUCHI.D2, 25)}},
    {"$NSOKU_YOUCHI1", Current, {I_(NSOKU_YOUCHI1.I1, 15), D_(NSOKU_YOUCHI1.D1, 22)}},
    {"$NSOKU_KOKYOU", Current, {I_(NSOKU_KOKYOU.I1, 10), D_(NSOKU_KOKYOU.D1, 10)}},
    {"$NSEKI_DOU", Current, {I_(NSEKI_DOU.I1, 8), D_(NSEKI_DOU.D1, 77)}},
    {"$NSEKI_KANGAI-1",
     Current,
     {I_(NSEKI_KANGAI_1.I1, 35), D_(NSEKI_KANGAI_1.D1, 35), D_(NSEKI_KANGAI_1.D2, 35)}},
    {"$NSEKI_HAISUIRO1",
     Current,
     {I_(NSEKI_HAISUIRO1.I1, 10), D_(NSEKI_HAISUIRO1.D1, 30), D_(NSEKI_HAISUIRO1.D2, 30),
      D_(NSEKI_HAISUIRO1.D3, 30)}},
    {"$NSEKI_PIPROSEN1",
     Current,
     {I_(NSEKI_PIPROSEN1.I1, 10), D_(NSEKI_PIPROSEN1.D1, 30), D_(NSEKI_PIPROSEN1.D2, 30)}},
    {"$NSEKI_KANGAI11",
     Current,
     {I_(NSEKI_KANGAI11.I1, 55), D_(NSEKI_KANGAI11.D1, 50), D_(NSEKI_KANGAI11.D2, 50)}},
    {"$NSEKI_KANGAI21",
     Current,
     {I_(NSEKI_KANGAI21.I1, 35), D_(NSEKI_KANGAI21.D1, 30), D_(NSEKI_KANGAI21.D2, 30)}},
    {"$NSEKI_EINOU", Current, {I_(SEKI_SABOU.I1, 30), D_(SEKI_SABOU.D1, 30)}},
    {"$NSEKI_EINOU1", Current, {I_(NSEKI_EINOU1.I1, 30), D_(NSEKI_EINOU1.D1, 30)}},
    {"$NSEKI_HOJYOU", Current, {I_(NSEKI_HOJYOU.I1, 60), D_(NSEKI_HOJYOU.D1, 65), D_(NSEKI_HOJYOU.D2, 65)}},
    {"$NSEKI_HOJYOU1-2",
     Current,
     {I_(NSEKI_HOJYOU1_2.I1, 50), D_(NSEKI_HOJYOU1_2.D1, 50), D_(NSEKI_HOJYOU1_2.D2, 50)}},
    {"$NSEKI_KAISUIRO",
     Current,
     {I_(NSEKI_KAISUIRO.I1, 10), D_(NSEKI_KAISUIRO.D1, 25), D_(NSEKI_KAISUIRO.D2, 25),
      D_(NSEKI_KAISUIRO.D3, 25)}},
    {"$NSEKI_TONNERU",
     Current,
     {I_(NSEKI_TONNERU.I1, 10), D_(NSEKI_TONNERU.D1, 30), D_(NSEKI_TONNERU.D2, 30),
      D_(NSEKI_TONNERU.D3, 30)}},
    {"$NSEKI_PIP",
     Current,
     {I_(NSEKI_PIP.I1, 10), D_(NSEKI_PIP.D1, 30), D_(NSEKI_PIP.D2, 30), D_(NSEKI_PIP.D3, 30)}},
    {"$NSEKI_YOUROSEN",
     Current,
     {I_(NSEKI_YOUROSEN.I1, 10), D_(NSEKI_YOUROSEN.D1, 30), D_(NSEKI_YOUROSEN.D2, 30),
      D_(NSEKI_YOUROSEN.D3, 30)}},
    {"$NSEKI_HAIROSEN",
     Current,
     {I_(NSEKI_HAIROSEN.I1, 10), D_(NSEKI_HAIROSEN.D1, 30), D_(NSEKI_HAIROSEN.D2, 30),
      D_(NSEKI_HAIROSEN.D3, 30)}},
    {"$JIKI_JYOKEN",
     Current,
     {D_(JIKI_JYOKEN.D1, 5), S_(JIKI_JYOKEN.Job_Title, 1), S_(JIKI_JYOKEN.S1, 4), D_(JIKI_JYOKEN.D2, 10),
      S_(JIKI_JYOKEN.S2, 4)}},
    {"$JIKI_SUIHEI", Current, {I_(JIKI_SUIHEI.I1, 15), D_(JIKI_SUIHEI.D1, 20)}},
    {"$JIKI_ENTYOKU", Current, {I_(JIKI_ENTYOKU.I1, 15), D_(JIKI_ENTYOKU.D1, 20)}},
    {"$JIKI_SUIHEI_KO", Current, {I_(JIKI_SUIHEI_KO.I1, 15), D_(JIKI_SUIHEI_KO.D1, 20)}},
    {"$JIKI_SUIHEI_OK", Current, {I_(JIKI_SUIHEI_OK.I1, 15), D_(JIKI_SUIHEI_OK.D1, 20)}},
    {"$HOSYOU_JYOKEN",
     Current,
     {D_(HOSYOU_JYOKEN.D1, 5), S_(HOSYOU_JYOKEN.Job_Title, 1), S_(HOSYOU_JYOKEN.S1, 4),
      D_(HOSYOU_JYOKEN.D2, 10), S_(HOSYOU_JYOKEN.S2, 4)}},
    {"$HOSYOU_TATE", Current, {I_(HOSYOU_TATE.I1, 15), D_(HOSYOU_TATE.D1, 20)}},
    {"$SUIDO_JYOKEN",
     Current,
     {D_(SUIDO_JYOKEN.D1, 4), S_(SUIDO_JYOKEN.S1, 4), D_(SUIDO_JYOKEN.D2, 10), S_(SUIDO_JYOKEN.S2, 4)}},
    {"$SUIDO_KAISAKU2",
     Current,
     {I_(SUIDO_KAISAKU2.I1, 10), F_(SUIDO_KAISAKU2.F1, 90), F_(SUIDO_KAISAKU2.F2, 80),
      F_(SUIDO_KAISAKU2.F3, 90), D_(SUIDO_KAISAKU2.D1, 80), D_(SUIDO_KAISAKU2.D2, 80),
      D_(SUIDO_KAISAKU2.D3, 80), D_(SUIDO_KAISAKU2.D4, 80), D_(SUIDO_KAISAKU2.D5, 80)}},
    {"$SUIDO_SUISIN", Current, {I_(SUIDO_SUISIN.I1, 10), D_(SUIDO_SUISIN.D1, 25), D_(SUIDO_SUISIN.D2, 20)}},
    {"$SUIDO_SHILD", Current, {I_(SUIDO_SHILD.I1, 10), D_(SUIDO_SHILD.D1, 25), D_(SUIDO_SHILD.D2, 20)}},
    {"$SUIDO_HAISUI", Current, {I_(SUIDO_HAISUI.I1, 10), D_(SUIDO_HAISUI.D1, 25), D_(SUIDO_HAISUI.D2, 20)}},
    {"$SUIDO_HAISUI_RC",
     Current,
     {I_(SUIDO_HAISUI_RC.I1, 10), D_(SUIDO_HAISUI_RC.D1, 25), D_(SUIDO_HAISUI_RC.D2, 20)}},
    {"$SUIDO_HAISUI_PC",
     Current,
     {I_(SUIDO_HAISUI_PC.I1, 10), D_(SUIDO_HAISUI_PC.D1, 25), D_(SUIDO_HAISUI_PC.D2, 20)}},
    {"$SUIDO_HAISUI_KO",
     Current,
     {I_(SUIDO_HAISUI_KO.I1, 10), D_(SUIDO_HAISUI_KO.D1, 25), D_(SUIDO_HAISUI_KO.D2, 20)}},
    {"$SUIDO_PUMP_KI",
     Current,
     {I_(SUIDO_PUMP_KI.I1, 10), D_(SUIDO_PUMP_KI.D1, 25), D_(SUIDO_PUMP_KI.D2, 20)}},
    {"$SUIDO_PUMP_SY",
     Current,
     {I_(SUIDO_PUMP_SY.I1, 10), D_(SUIDO_PUMP_SY.D1, 25), D_(SUIDO_PUMP_SY.D2, 20)}},
    {"$GENBA_JYOKEN",
     Current,
     {D_(GENBA_JYOKEN.D1, 5), S_(GENBA_JYOKEN.Job_Title, 1), S_(GENBA_JYOKEN.S1, 4), D_(GENBA_JYOKEN.D2, 10),
      S_(GENBA_JYOKEN.S2, 4)}},
    {"$GENBA", Current, {I_(GENBA.I1, 15), D_(GENBA.D1, 25)}},

    // Older sections: each fills the leading elements of the arrays it names; the rest keep their values.
    {"$SOKU_KIJYUN", Older, {I_(SOKU_KIJYUN_1.I1, 5), D_(SOKU_KIJYUN_1.D1, 62)}},
    {"$SEKI_JYOKEN",
     Older,
     {D_(SEKI_JYOKEN_1.D1, 5), S_(SEKI_JYOKEN_1.Job_Title, 1), S_(SEKI_JYOKEN_1.S1, 4),
      D_(SEKI_JYOKEN_1.D2, 10)}},
    {"$SEKI_KOSA", Older, {I_(SEKI_KOSA_1.I1, 7), D_(SEKI_KOSA_1.D1, 12)}},
    {"$SEKI_MON", Older, {I_(SEKI_MON_3.I1, 5), F_(SEKI_MON_3.F1, 30)}},
    {"$SEKI_MON_1",
     Older,
     {I_(SEKI_MON_3.I1, 5), F_(SEKI_MON_3.F1, 30), F_(SEKI_MON_3.F2, 80), F_(SEKI_MON_3.F3, 80),
      F_(SEKI_MON_3.F4, 10), F_(SEKI_MON_3.F5, 10)}},
    {"$SEKI_MON_2",
     Older,
     {I_(SEKI_MON_3.I1, 5), F_(SEKI_MON_3.F1, 30), F_(SEKI_MON_3.F2, 80), F_(SEKI_MON_3.F3, 80),
      F_(SEKI_MON_3.F4, 10), F_(SEKI_MON_3.F5, 10), F_(SEKI_MON_3.F6, 15), F_(SEKI_MON_3.F7, 15)}},
    {"$SEKI_YOU", Older, {I_(SEKI_YOU2.I1, 7), D_(SEKI_YOU2.D1, 45)}},
    {"$SEKI_YOU1", Older, {I_(SEKI_YOU2.I1, 15), D_(SEKI_YOU2.D1, 65)}},
    {"$SEKI_KYODAI", Older, {I_(SEKI_KYODAI1.I1, 9), D_(SEKI_KYODAI1.D1, 29)}},
    {"$SEKI_RAKU", Older, {I_(SEKI_RAKU1.I1, 10), D_(SEKI_RAKU1.D1, 20)}},
    {"$DOSI_JYOKEN",
     Older,
     {D_(DOSI_JYOKEN_2.D1, 4), S_(DOSI_JYOKEN_2.Job_Title, 1), S_(DOSI_JYOKEN_2.S1, 4),
      D_(DOSI_JYOKEN_2.D2, 10)}},
    {"$DOSI_JYOKEN-1",
     Older,
     {D_(DOSI_JYOKEN_2.D1, 4), S_(DOSI_JYOKEN_2.Job_Title, 1), S_(DOSI_JYOKEN_2.S1, 4),
      D_(DOSI_JYOKEN_2.D2, 10), S_(DOSI_JYOKEN_2.S2, 4)}},
    {"$DOSI_BOLING", Older, {I_(DOSI_BOLING2.I1, 12), D_(DOSI_BOLING2.D1, 65)}},
    {"$DOSI_BOLING1", Older, {I_(DOSI_BOLING2.I1, 15), D_(DOSI_BOLING2.D1, 65)}},
    {"$DOSI_ASIETC", Older, {I_(DOSI_ASIETC1.I1, 14), D_(DOSI_ASIETC1.D1, 15)}},
    {"$DOSI_SIKEN", Older, {I_(DOSI_SIKEN1.I1, 14), D_(DOSI_SIKEN1.D1, 18)}},
    {"$DOSI_SUBERI", Older, {I_(DOSI_SUBERI_1.I1, 25), D_(DOSI_SUBERI_1.D1, 30)}},
    {"$DOSI_SIJYOU1",
     Older,
     {I_(DOSI_SIJYOU1_1.I1, 20), D_(DOSI_SIJYOU1_1.D1, 50), D_(DOSI_SIJYOU1_1.D2, 50),
      D_(DOSI_SIJYOU1_1.D3, 10), D_(DOSI_SIJYOU1_1.D4, 30), D_(DOSI_SIJYOU1_1.D5, 20)}},
    {"$GESUI_JYOKEN",
     Older,
     {D_(GESUI_JYOKEN_1.D1, 4), S_(GESUI_JYOKEN_1.Job_Title, 1), S_(GESUI_JYOKEN_1.S1, 4),
      D_(GESUI_JYOKEN_1.D2, 10)}},
    {"$GESUI_SYOSAI", Older, {I_(GESUI_SYOSAI1.I1, 5), D_(GESUI_SYOSAI1.D1, 60)}},
    {"$KOEN_JYOKEN",
     Older,
     {D_(KOEN_JYOKEN_1.D1, 4), S_(KOEN_JYOKEN_1.Job_Title, 1), S_(KOEN_JYOKEN_1.S1, 4),
      D_(KOEN_JYOKEN_1.D2, 10)}},
    {"$NSOKU_KIJYUN", Older, {I_(NSOKU_KIJYUN_1.I1, 5), D_(NSOKU_KIJYUN_1.D1, 62)}},
    {"$NSEKI_KANGAI", Older, {I_(NSEKI_KANGAI_1.I1, 35), D_(NSEKI_KANGAI_1.D1, 35)}},
    {"$NSEKI_KANGAI1", Older, {I_(NSEKI_KANGAI11.I1, 55), D_(NSEKI_KANGAI11.D1, 50)}},
    {"$NSEKI_KANGAI2", Older, {I_(NSEKI_KANGAI21.I1, 35), D_(NSEKI_KANGAI21.D1, 30)}},
    {"$NSEKI_HOJYOU1-1",
     Older,
     {I_(NSEKI_HOJYOU1_2.I1, 40), D_(NSEKI_HOJYOU1_2.D1, 40), D_(NSEKI_HOJYOU1_2.D2, 40)}},
    {"$SUIDO_KAISAKU",
     Older,
     {I_(SUIDO_KAISAKU2.I1, 10), F_(SUIDO_KAISAKU2.F1, 25), F_(SUIDO_KAISAKU2.F2, 25),
      F_(SUIDO_KAISAKU2.F3, 25), D_(SUIDO_KAISAKU2.D1, 25), D_(SUIDO_KAISAKU2.D4, 25),
      D_(SUIDO_KAISAKU2.D5, 25)}},
}};

#undef RUN_
#undef I_
#undef L_
#undef F_
#undef D_
#undef DT_
#undef S_

// Counts the rows of one kind at compile time, for the checks below. The array size fixes only the
// total: a row marked Older instead of Current leaves the total as it is but puts both counts off
// by one.
constexpr int Count_Sections(Section_Kind kind) {
    int n = 0;
    for (const Section& s : Table) n += s.kind == kind ? 1 : 0;
    return n;
}
// Adds up the fields of all sections of one kind. By its row, "$HEAD1" has 20: ten single members
// and the ten Header_Texts. A record stored under two tags counts each time, so "$SEKI_DOU" adds 8
// + 77 = 85 and "$SEKI_DOU-1" adds 8 + 77 + 77 = 162, although they share I1 and D1.
constexpr int Count_Values(Section_Kind kind) {
    int n = 0;
    for (const Section& s : Table) n += s.kind == kind ? s.body.Value_Count() : 0;
    return n;
}
// Checks that the table is split in two, with the Current rows in front and the Older ones behind,
// so that the front part alone gives the written file in its order.
constexpr bool Current_Sections_First() {
    for (std::size_t i = 0; i < Table.size(); ++i) {
        // Both sides are yes-or-no answers and must agree: a row in the front part must be Current
        // and a row behind it must not be. An Older row at index 5 gives true against false and
        // fails; so does a Current row added after the Older ones.
        if ((i < Current_Section_Count) != (Table[i].kind == Current)) return false;
    }
    return true;
}
// Find_Project_Section returns the first match, so a second row with the same tag could never be
// reached. Two tags may share a record, but not a name.
constexpr bool Tags_Unique() {
    for (std::size_t i = 0; i < Table.size(); ++i) {
        // Starting after i compares each pair once and never a row with itself. The cost grows
        // with the square of the number of rows, but it is paid by the compiler and not at run
        // time.
        for (std::size_t j = i + 1; j < Table.size(); ++j) {
            if (Table[i].tag == Table[j].tag) return false;
        }
    }
    return true;
}

// Adding or removing a section means changing the matching constant as well, since the constants
// also set the size of Table. Too many rows do not compile, but std::array accepts too few and
// fills up with default rows, so the rows are counted by kind.
static_assert(Count_Sections(Current) == Current_Section_Count);
static_assert(Count_Sections(Older) == Older_Section_Count);
// Guards the layout of the written file: changing 62 to 61 in one Current row breaks this sum,
// even though the shorter run still fits its member. The Older rows have no such total; their
// counts are held only by the capacity check in Make_Run.
static_assert(Count_Values(Current) == Current_Value_Count);
static_assert(Current_Sections_First());
static_assert(Tags_Unique());

}  // namespace

// Hands out a view of the one constant table, with the Current sections first and the Older ones
// after them. Nothing is copied, and the view stays valid for the whole run of the program. A
// caller that wants only the sections of a written file must look at the kind or stop after
// Current_Section_Count.
std::span<const Section> Project_Sections() {
    return Table;
}

// Looks a tag up among both kinds, so an older tag is found just as a current one is, and the
// caller sees from the kind which it was. The result is null when no row has the tag; otherwise it
// points into the constant table, so it must not be deleted and does not go stale.
const Section* Find_Project_Section(std::string_view tag) {
    // The whole tag must match, case and suffix included: "$SEKI_MON" finds the Older row with two
    // runs and not "$SEKI_MON_3", and "$head1" finds nothing. The search goes row by row from the
    // start, so an unknown tag costs a pass over the whole table.
    const auto it = std::find_if(Table.begin(), Table.end(), [&](const Section& s) { return s.tag == tag; });
    // The end iterator refers to no row, so it is tested before it is dereferenced; &*it then
    // turns the iterator into a plain pointer, since an array iterator need not be one.
    return it == Table.end() ? nullptr : &*it;
}

}  // namespace valkaro
