/*
 * Holds the work-item tree as constant tables and answers lookups on them. A node row gives key,
 * caption and parent key; a slot row ties a slot number to a node key and to the index of the
 * in-use flag that marks it. The fill functions spread the slot rows into the caller's arrays,
 * indexed by slot as Mark_Tree reads them, and Mark_Tree asks Slot_Root for the top node of a
 * slot. Keys are the link between the tables, so renaming one means changing its node row, its
 * children's parent keys, its slot rows and Slot_Root together.
 */
#include "estimator/app/core/work_item_tree.h"

#include <array>

namespace valkaro::app {

namespace {

// A parent's row stands above those of its children; Mark_Tree needs this order for a child in use
// to restore its parent's mark. An empty parent key makes a root. Captions repeat, as "条件入力" does,
// so only the key identifies a node.
constexpr std::array<Tree_Node, Tree_Node_Count> Nodes = {{
    {"koku", "◇国土交通省", ""},
    {"norin", "◇農林水産省", ""},
    {"tisi", "◇地質調査", ""},
    {"jikitan", "◇磁気探査", ""},
    {"hosyou", "◇補償調査", ""},
    {"suidou", "◇水道業務", ""},
    {"genba", "◇現場技術業務", ""},
    {"soku", "◇測量業務", "koku"},
    {"as1", "条件入力", "soku"},
    {"as2", "基準点測量", "soku"},
    {"s3", "水準測量", "soku"},
    {"as3", "水準測量観測", "s3"},
    {"as31", "水準点設置", "s3"},
    {"as4", "平板測量", "soku"},
    {"s5", "路線測量", "soku"},
    {"as51", "路線測量１", "s5"},
    {"as52", "路線測量２", "s5"},
    {"as53", "路線測量３", "s5"},
    {"as7", "河川測量", "soku"},
    {"as8", "深桟測量", "soku"},
    {"s6", "用地測量", "soku"},
    {"as61", "用地測量", "s6"},
    {"as62", "公共用地", "s6"},
    {"seke", "◇設計業務", "koku"},
    {"ae1", "条件入力", "seke"},
    {"ae2", "道路設計", "seke"},
    {"ae3", "交差点設計", "seke"},
    {"ae4", "歩道詳細設計・道路休憩施設", "seke"},
    {"ae5", "道路設計その他", "seke"},
    {"e6", "一般構造物設計", "seke"},
    {"ae61", "門型ﾗｰﾒﾝ・箱型函渠", "e6"},
    {"ae62", "擁壁補強土", "e6"},
    {"ae63", "法面工", "e6"},
    {"ae64", "基礎工", "e6"},
    {"ae65", "落石防止柵・雪崩予防施設", "e6"},
    {"e7", "橋梁設計", "seke"},
    {"ae71", "橋梁予備設計", "e7"},
    {"ae72", "橋台工・橋台基礎工", "e7"},
    {"ae73", "橋脚工・橋脚基礎工", "e7"},
    {"ae74", "上部工", "e7"},
    {"ae75", "架設工", "e7"},
    {"ae76", "横断歩道橋詳細", "e7"},
    {"ae13", "地下横断歩道設計", "seke"},
    {"ae8", "トンネル設計・共同溝設計", "seke"},
    {"ae9", "電線共同溝詳細設計", "seke"},
    {"ae10", "仮設構造物詳細設計", "seke"},
    {"ae11", "河川構造物設計", "seke"},
    {"ae12", "砂防施設設計", "seke"},
    {"at1", "条件入力", "tisi"},
    {"at3", "市場単価 機械ﾎﾞｰﾘﾝｸﾞ・ｻﾝﾌﾟﾘﾝｸﾞ・ｻﾗｳﾃﾞｨﾝｸﾞ及び原位置試験・現場内小運搬", "tisi"},
    {"at4", "市場単価 足場仮設・その他間接調査費・解析等調査業務", "tisi"},
    {"at2", "機械ﾎﾞｰﾘﾝｸﾞ・ｻﾝﾌﾟﾘﾝｸﾞ・ｻﾗｳﾃﾞｨﾝｸﾞ及び原位置試験・現場内小運搬", "tisi"},
    {"at5", "足場仮設・その他間接調査費・解析等調査業務", "tisi"},
    {"at10", "弾性波探査・軟弱地盤技術解析業務", "tisi"},
    {"at11", "地すべり調査", "tisi"},
    {"at9", "ＣＢＲ試験・土質試験", "tisi"},
    {"gesu", "◇下水道業務", "koku"},
    {"ag1", "条件入力", "gesu"},
    {"ag2", "下水道基本計画", "gesu"},
    {"ag3", "実施設計（基本計画）", "gesu"},
    {"ag4", "実施設計（詳細設計）", "gesu"},
    {"koen", "◇公園業務", "koku"},
    {"ak1", "条件入力", "koen"},
    {"ak2", "公園種別", "koen"},
    {"nsoku", "◇測量業務", "norin"},
    {"nseke", "◇設計業務", "norin"},
    {"as1n", "条件入力", "nsoku"},
    {"as2n", "基準点測量", "nsoku"},
    {"ns3", "水準測量", "nsoku"},
    {"as3n", "水準測量観測", "ns3"},
    {"as31n", "水準点設置", "ns3"},
    {"as4n", "平板測量", "nsoku"},
    {"ns5", "路線測量", "nsoku"},
    {"as51n", "路線測量１", "ns5"},
    {"as52n", "路線測量２", "ns5"},
    {"as53n", "路線測量３", "ns5"},
    {"as6n", "用地測量", "nsoku"},
    {"ae1n", "条件入力", "nseke"},
    {"ae2n", "道路計画", "nseke"},
    {"ae3n", "水路工", "nseke"},
    {"e11n", "畑地かんがい施設", "nseke"},
    {"ae11n1", "構想設計", "e11n"},
    {"ae11n2", "基本設計", "e11n"},
    {"ae11n3", "実施設計", "e11n"},
    {"e12n", "ほ場整備", "nseke"},
    {"ae12n1", "基本設計", "e12n"},
    {"ae12n2", "実施設計", "e12n"},
    {"aj1", "条件入力", "jikitan"},
    {"aj2", "水平・鉛直探査", "jikitan"},
    {"ah1", "条件入力", "hosyou"},
    {"ah2", "補償調査・立竹木", "hosyou"},
    {"ad1", "条件入力", "suidou"},
    {"ad2", "開削工法", "suidou"},
    {"ad3", "推進工法", "suidou"},
    {"ad4", "シールド工法", "suidou"},
    {"ad5", "配水池 基本設計", "suidou"},
    {"ad6", "配水池 詳細設計", "suidou"},
    {"ad7", "ポンプ場設計", "suidou"},
    {"ab1", "条件入力", "genba"},
    {"ab2", "現場技術", "genba"},
}};

// Rows ascend by slot, with gaps. Below 100 the slot and flag numbers differ (slot 34 reads flag
// 41); from 100 up they are equal. A group node can have several slots: "s6" stands at slot 13 for
// flag 6 and at slot 14 for flag 7. With flag 6 set and flag 7 clear, Mark_Tree under its default
// rules checks "s6" at slot 13, unchecks it at 14, and checks it again on reaching the child
// "as61".
constexpr std::array<Tree_Slot, Tree_Slot_Count> Slots = {{
    {1, "soku", 0},       {2, "seke", 20},      {3, "tisi", 40},       {4, "gesu", 60},
    {5, "koen", 70},      {6, "as1", 1},        {7, "as2", 2},         {8, "s3", 3},
    {9, "as4", 4},        {10, "s5", 5},        {11, "as61", 6},       {12, "as62", 7},
    {13, "s6", 6},        {14, "s6", 7},        {15, "ae1", 21},       {16, "ae2", 22},
    {17, "ae3", 23},      {18, "ae4", 24},      {19, "ae5", 25},       {20, "ae61", 26},
    {21, "ae62", 27},     {22, "ae63", 28},     {23, "ae64", 29},      {24, "e6", 26},
    {25, "e6", 27},       {26, "e6", 28},       {27, "e6", 29},        {28, "ae71", 30},
    {29, "ae72", 31},     {30, "ae73", 32},     {31, "e7", 30},        {32, "e7", 31},
    {33, "e7", 32},       {34, "at1", 41},      {35, "at2", 42},       {36, "at3", 43},
    {37, "at4", 44},      {38, "at8", 45},      {39, "at5", 46},       {40, "at6", 47},
    {41, "at7", 48},      {42, "ag1", 61},      {43, "ag2", 62},       {44, "ag3", 63},
    {45, "ag4", 64},      {46, "ak1", 71},      {47, "ak2", 72},       {48, "at9", 49},
    {49, "at10", 50},     {50, "ae8", 33},      {51, "ae9", 34},       {52, "ae10", 35},
    {53, "ae11", 36},     {54, "ae12", 37},     {55, "ae74", 38},      {56, "ae75", 39},
    {57, "ae76", 80},     {58, "as7", 8},       {59, "as8", 9},        {60, "at11", 51},
    {61, "ae13", 81},     {65, "ae65", 85},     {66, "e6", 85},        {67, "as51", 90},
    {68, "as52", 91},     {69, "as53", 92},     {70, "s5", 90},        {71, "s5", 91},
    {72, "s5", 92},       {73, "as3", 93},      {74, "as31", 94},      {100, "nsoku", 100},
    {101, "as1n", 101},   {102, "as2n", 102},   {103, "ns3", 103},     {104, "as3n", 104},
    {105, "as31n", 105},  {106, "as4n", 106},   {107, "ns5", 107},     {108, "as51n", 108},
    {109, "as52n", 109},  {110, "as53n", 110},  {111, "as6n", 111},    {120, "nseke", 120},
    {121, "ae1n", 121},   {122, "ae2n", 122},   {123, "e11n", 123},    {124, "ae11n1", 124},
    {125, "ae11n2", 125}, {126, "ae11n3", 126}, {127, "e12n", 127},    {128, "ae12n1", 128},
    {129, "ae12n2", 129}, {130, "ae3n", 130},   {150, "jikitan", 150}, {151, "aj1", 151},
    {152, "aj2", 152},    {160, "hosyou", 160}, {161, "ah1", 161},     {162, "ah2", 162},
    {180, "suidou", 180}, {181, "ad1", 181},    {182, "ad2", 182},     {183, "ad3", 183},
    {184, "ad4", 184},    {185, "ad5", 185},    {186, "ad6", 186},     {187, "ad7", 187},
    {190, "genba", 190},  {191, "ab1", 191},    {192, "ab2", 192},
}};

// Keys of the other node table are reused here for other items: "ae9" is 農地造成 here but 電線共同溝詳細設計
// there, so rows of the two must not be mixed. "soku" and "seke" are roots, and there is no
// "koku", so that answer of Slot_Root matches no node of this table.
constexpr std::array<Tree_Node, 21> Older_Agri_Nodes = {{
    {"soku", "◇測量業務", ""},
    {"seke", "◇設計業務", ""},
    {"as1", "条件入力", "soku"},
    {"as2", "基準点測量", "soku"},
    {"s3", "水準測量", "soku"},
    {"as3", "水準測量観測", "s3"},
    {"as31", "水準点設置", "s3"},
    {"as4", "平板測量", "soku"},
    {"s5", "路線測量", "soku"},
    {"as51", "路線測量１", "s5"},
    {"as52", "路線測量２", "s5"},
    {"as53", "路線測量３", "s5"},
    {"ae1", "条件入力", "seke"},
    {"e3", "水路工", "seke"},
    {"ae31", "用水路路線計画", "e3"},
    {"ae9", "農地造成", "seke"},
    {"ae10", "ほ場整備", "seke"},
    {"ae11", "畑地かんがい施設", "seke"},
    {"ae12", "営農飲雑用水施設", "seke"},
    {"ae2", "道路計画・トンネル", "seke"},
    {"ae8", "積算参考資料作成", "seke"},
}};

}  // namespace

std::span<const Tree_Node> Work_Item_Tree_Nodes() {
    return Nodes;
}
std::span<const Tree_Slot> Work_Item_Slots() {
    return Slots;
}
std::span<const Tree_Node> Older_Agri_Tree_Nodes() {
    return Older_Agri_Nodes;
}

// The bounds are slot numbers, not flag numbers: slot 42 is "ag1" under "koku", although flag 42
// belongs to "at2" under "tisi".
std::string_view Slot_Root(int slot) {
    // Tested first, because these slots also lie below 100 and would otherwise fall to "koku".
    if (slot == 3 || (slot >= 34 && slot <= 41) || slot == 48 || slot == 49 || slot == 60) return "tisi";
    if (slot < 100) return "koku";
    // From here the first bound above the slot decides: 130 gives "norin", 152 "jikitan", and 190
    // or more "genba".
    if (slot < 150) return "norin";
    if (slot < 160) return "jikitan";
    if (slot < 180) return "hosyou";
    if (slot < 190) return "suidou";
    return "genba";
}

void Fill_Slot_Tables(const Slot_Tables& tables) {
    for (const auto& s : Slots) {
        // Both arrays are checked before either is written, so a slot gets its key and its flag
        // index together or neither.
        if (static_cast<std::size_t>(s.slot) >= tables.keys.size() ||
            static_cast<std::size_t>(s.slot) >= tables.flag_index.size())
            continue;
        tables.keys[s.slot] = std::string(s.key);
        tables.flag_index[s.slot] = static_cast<std::int16_t>(s.flag_index);
    }
}

// Slots above 74 are left as they were, including entries from an earlier Fill_Slot_Tables.
void Fill_Older_Agri_Slot_Tables(const Slot_Tables& tables) {
    for (const auto& s : Slots) {
        // Ending the walk here is right only while the rows ascend by slot.
        if (s.slot > 74) break;
        if (static_cast<std::size_t>(s.slot) >= tables.keys.size() ||
            static_cast<std::size_t>(s.slot) >= tables.flag_index.size())
            continue;
        // Slot 8 with flag 3 goes to "as3" instead of its group "s3", which then has no slot and
        // is marked through its children "as3" and "as31".
        tables.keys[s.slot] = s.slot == 8 ? std::string("as3") : std::string(s.key);
        tables.flag_index[s.slot] = static_cast<std::int16_t>(s.flag_index);
    }
}

}  // namespace valkaro::app
