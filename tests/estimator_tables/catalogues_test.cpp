// The editors' catalogues: their sizes, texts that are easy to get wrong, and the files their entries name.
#include "estimator/tables/catalogues.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using namespace valkaro::tables;

// Walks each catalogue by index and collects the names File_Name builds, so the totals, the index
// ranges and the uniqueness of the names are checked against one another.
TEST(Catalogues, EachNamesItsNumberOfTablesAndEveryNameOnce) {
    const struct {
        const Catalogue* catalogue;
        int work_types;
        // Tables summed over the kinds of all work types, which is what Content_Count is compared
        // with.
        int tables;
    } cases[] = {
        {&Dositu_Catalogue, 10, 90}, {&Soku_Catalogue, 8, 79}, {&Sekkei_Catalogue, 15, 217},
        {&Gesui_Catalogue, 6, 202},  {&Koen_Catalogue, 6, 84}, {&Suido_Catalogue, 15, 68},
        {&Jiki_Catalogue, 5, 35},    {&Hosyou_Catalogue, 1, 6},
        {&Norin_Soku_Catalogue, 7, 65}, {&Norin_Soku17_Catalogue, 7, 66},
        {&Norin_Dositu_Catalogue, 9, 79}, {&Norin_Sekkei_Catalogue, 23, 1070},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Domain_Of(c.catalogue->domain).prefix);
        EXPECT_EQ(static_cast<int>(c.catalogue->work_types.size()), c.work_types);
        EXPECT_EQ(c.catalogue->Content_Count(), c.tables);
        // File names carry a letter per work type, as the B in DOSIB-06.bug, so there must be at
        // least as many letters as work types; spare letters are allowed.
        EXPECT_GE(Domain_Of(c.catalogue->domain).letters.size(), c.catalogue->work_types.size());
        // The set starts empty for each catalogue. Both agricultural surveying catalogues build
        // names beginning NORIN_SOKU, so a set shared between them could merge names and spoil the
        // count.
        std::set<std::string> names;
        for (std::size_t w = 0; w < c.catalogue->work_types.size(); ++w) {
            auto kinds = c.catalogue->Kinds(static_cast<int>(w));
            for (std::size_t k = 0; k < kinds.size(); ++k)
                for (std::size_t n = 0; n < kinds[k].contents.size(); ++n)
                    names.insert(c.catalogue->File_Name(static_cast<int>(w), static_cast<int>(k),
                                                        static_cast<int>(n)));
        }
        // A set drops repeats, so two entries with the same name would leave fewer names than
        // tables. This matters because kind and content are joined without a separator: kind 1
        // with content 10 and kind 11 with content 0 both read 110.
        EXPECT_EQ(static_cast<int>(names.size()), c.tables);
        // File_Name answers an index out of range with an empty name. One such answer would still
        // count as a distinct name above, so it is ruled out separately.
        EXPECT_EQ(names.count(""), 0u);
    }
    // The number of tables alone would not notice a kind split in two or merged with its
    // neighbour, so the design catalogue's kinds are counted as well.
    int kinds = 0;
    for (const auto& w : Sekkei_Catalogue.work_types) kinds += static_cast<int>(w.kinds.size());
    EXPECT_EQ(kinds, 56);
}

// Pins single entries by their zero-based positions, together with the three texts shown for them
// and the file they lead to. An entry inserted or removed in a list moves the ones behind it and
// so changes their files, which these cases would reveal.
TEST(Catalogues, EntriesNameTheirFiles) {
    const struct {
        const Catalogue* catalogue;
        // The digits after the hyphen are kind and then content, the latter without padding: kind
        // 0, content 6 gives 06, kind 0, content 12 gives 012, and kind 11, content 0 gives 110.
        int work_type, kind, content;
        const char* work_type_text;
        const char* kind_text;
        // Compared exactly, blanks included: design work type 4 has "現地踏査 " with a trailing blank
        // under kind 0 and "現地踏査" without one under kind 4.
        const char* content_text;
        const char* file;
    } cases[] = {
        {&Dositu_Catalogue, 0, 0, 6, "機械ボーリング", "機械ボーリング", "硬岩", "DOSIB-06.bug"},
        {&Dositu_Catalogue, 8, 5, 5, "地すべり調査", "解　　析", "打合せ協議", "DOSIJ-55.bug"},
        {&Dositu_Catalogue, 8, 1, 2, "地すべり調査", "伸縮計による調査", "資料整理", "DOSIJ-12.bug"},
        {&Dositu_Catalogue, 8, 6, 2, "地すべり調査", "自記水位系", "観  測(携帯用触針水位観測)",
         "DOSIJ-62.bug"},
        {&Dositu_Catalogue, 9, 4, 0, "弾性波探査業務", "打合せ協議", "打合せ協議", "DOSIL-40.bug"},
        {&Dositu_Catalogue, 7, 0, 12, "軟弱地盤技術解析業務", "軟弱地盤技術解析業務", "照　　査",
         "DOSIN-012.bug"},
        {&Dositu_Catalogue, 4, 0, 0, "その他間接調査費", "その他管阿設調査費", "準備及び跡片付け",
         "DOSIK-00.bug"},
        {&Soku_Catalogue, 4, 0, 21, "用地測量", "用地測量", "土地調書作成", "SOKUY-021.bug"},
        {&Soku_Catalogue, 6, 0, 10, "河川測量", "河川測量", "打合せ協議", "SOKUA-010.bug"},
        {&Soku_Catalogue, 7, 0, 1, "深桟測量", "深桟測量", "ダム・貯水池深桟測量 ", "SOKUB-01.bug"},
        {&Soku_Catalogue, 0, 4, 4, "基準点測量", "基準点設置", "10点ｺﾝｸﾘｰﾄ杭設置", "SOKUK-44.bug"},
        {&Sekkei_Catalogue, 7, 6, 17, "橋梁設計", "コンクリート上部工",
         "(PC)３径間連続箱桁橋(65～225m)予備あり", "SEKEK-617.bug"},
        {&Sekkei_Catalogue, 14, 11, 0, "トンネル設計", "換気検討", "換気検討", "SEKEM-110.bug"},
        {&Sekkei_Catalogue, 12, 0, 11, "地下横断歩道", "地下横断歩道設計", "打合せ協議", "SEKEG-011.bug"},
        {&Sekkei_Catalogue, 10, 1, 3, "河川構造物設計", "樋門・樋管設計", "空　欄", "SEKEE-13.bug"},
        {&Sekkei_Catalogue, 4, 0, 5, "一般構造物", "門型ラーメン・箱型函渠", "現地踏査 ", "SEKET-05.bug"},
        {&Sekkei_Catalogue, 4, 4, 1, "一般構造物", "落石防護柵", "現地踏査", "SEKET-41.bug"},
        {&Sekkei_Catalogue, 9, 0, 0, "電線共同溝(C・C・BOX)", "電線共同溝予備設計", "予備設計",
         "SEKEB-00.bug"},
        {&Gesui_Catalogue, 5, 1, 33, "管渠実施設計", "詳細設計", "吐　口", "GESUIF-133.bug"},
        {&Gesui_Catalogue, 5, 1, 0, "管渠実施設計", "詳細設計", "開削工法(内径1200㎜未満）", "GESUIF-10.bug"},
        {&Gesui_Catalogue, 1, 2, 12, "全体計画", "全体計画Ｃ", "計画協議", "GESUIB-212.bug"},
        {&Gesui_Catalogue, 4, 5, 0, "認可図書の作成", "認可申請図書作成Ｆ", "都市計画事業認可図書作成Ｆ",
         "GESUIE-50.bug"},
        {&Koen_Catalogue, 4, 1, 5, "運動公園", "基本設計", "鳥瞰図及び透視図の作成", "KOENE-15.bug"},
        {&Koen_Catalogue, 5, 0, 0, "打合せ設計協議", "打合せ設計協議", "打合せ設計協議", "KOENF-00.bug"},
        {&Suido_Catalogue, 5, 2, 0, "ＲＣ配水池実施設計（詳細設計）", "場内整備", "土木設計",
         "SUIDOG-20.bug"},
        {&Suido_Catalogue, 2, 0, 8, "シールド工法", "シールド工法", "審査", "SUIDOC-08.bug"},
        {&Suido_Catalogue, 11, 5, 3, "ポンプ場実施設計（詳細設計）", "ポンプ場施設設計", "電　気",
         "SUIDOM-53.bug"},
        {&Suido_Catalogue, 3, 0, 0, "配水管設計協議", "設計協議", "設計協議", "SUIDOE-00.bug"},
        {&Norin_Soku_Catalogue, 0, 3, 0, "基準点測量", "４級基準点測量", "４級基準点測量", "NORIN_SOKUA-30.bug"},
        {&Norin_Soku_Catalogue, 0, 5, 0, "基準点測量", "３級、４級基準点設置", "３級、４級基準点設置",
         "NORIN_SOKUA-50.bug"},
        {&Norin_Soku_Catalogue, 6, 0, 23, "用地測量", "用地測量", "打合せ協議", "NORIN_SOKUG-023.bug"},
        {&Norin_Soku_Catalogue, 6, 2, 10, "用地測量", "登記資料収集", "合筆登記資料収集", "NORIN_SOKUG-210.bug"},
        {&Norin_Soku_Catalogue, 5, 0, 0, "ライトバン", "ライトバン", "ライトバン", "NORIN_SOKUF-00.bug"},
        {&Norin_Soku_Catalogue, 3, 0, 8, "路線測量", "路線測量", "伐　採", "NORIN_SOKUD-08.bug"},
        {&Norin_Soku17_Catalogue, 0, 2, 1, "基準点測量", "３級基準点測量", "３級基準点測量 永久標識設置なし ",
         "NORIN_SOKUA-21.bug"},
        {&Norin_Dositu_Catalogue, 0, 0, 2, "機械ボーリング", "機械ボーリング", "磯混じり土砂", "NORIN_DOSIA-02.bug"},
        {&Norin_Dositu_Catalogue, 2, 5, 4, "サウンディング及び現位置試験", "現場透水試験", "注水法",
         "NORIN_DOSIC-54.bug"},
        {&Norin_Dositu_Catalogue, 2, 3, 0, "サウンディング及び現位置試験", "オランダ式二重勘コーン貫入試験",
         "オランダ式二重勘コーン貫入試験", "NORIN_DOSIC-30.bug"},
        {&Norin_Dositu_Catalogue, 4, 0, 3, "その他間接調査費", "その他管阿設調査費", "調査孔閉塞",
         "NORIN_DOSIE-03.bug"},
        {&Norin_Dositu_Catalogue, 7, 0, 13, "軟弱地盤技術解析業務", "軟弱地盤技術解析業務", "打合せ協議",
         "NORIN_DOSIH-013.bug"},
        {&Norin_Dositu_Catalogue, 8, 5, 5, "地すべり調査", "解　　析", "打合せ協議", "NORIN_DOSII-55.bug"},
        {&Norin_Sekkei_Catalogue, 2, 0, 0, "その他打合せ", "打合せ協議", "その他打合せ", "NORIN_SEKEC-00.bug"},
        {&Norin_Sekkei_Catalogue, 3, 1, 12, "ほ場整備", "実施設計", "排水路水理計算", "NORIN_SEKED-112.bug"},
        {&Norin_Sekkei_Catalogue, 1, 1, 45, "畑地かんがい", "基本設計", "点検照査とりまとめ", "NORIN_SEKEB-145.bug"},
        {&Norin_Sekkei_Catalogue, 0, 0, 0, "農道-道路計画", "構想設計", "現地踏査", "NORIN_SEKEA-00.bug"},
        {&Norin_Sekkei_Catalogue, 3, 0, 0, "ほ場整備", "基本設計", "現地踏査", "NORIN_SEKED-00.bug"},
        {&Norin_Sekkei_Catalogue, 22, 2, 18, "パイプライン（２≦Ｑ＜１５m3/Ｓ）", "実施設計", "点検とりまとめ",
         "NORIN_SEKEW-218.bug"},
        {&Norin_Sekkei_Catalogue, 12, 2, 16, "水路トンネル（１０≦Ｑ＜１５m3/Ｓ）", "実施設計", "照査",
         "NORIN_SEKEM-216.bug"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // ASSERT rather than EXPECT, because the next line indexes with this value. A failure
        // leaves the whole test, so the cases after it are not run.
        ASSERT_LT(static_cast<std::size_t>(c.work_type), c.catalogue->work_types.size());
        EXPECT_EQ(c.catalogue->work_types[static_cast<std::size_t>(c.work_type)].name, c.work_type_text);
        auto kinds = c.catalogue->Kinds(c.work_type);
        ASSERT_LT(static_cast<std::size_t>(c.kind), kinds.size());
        EXPECT_EQ(kinds[static_cast<std::size_t>(c.kind)].name, c.kind_text);
        auto contents = c.catalogue->Contents(c.work_type, c.kind);
        ASSERT_LT(static_cast<std::size_t>(c.content), contents.size());
        EXPECT_EQ(contents[static_cast<std::size_t>(c.content)], c.content_text);
        EXPECT_EQ(c.catalogue->File_Name(c.work_type, c.kind, c.content), c.file);
    }
    // Content 33 is the last of this kind, named in the cases above, so 34 is the first position
    // past the end and must give an empty name instead of a file that belongs to no entry.
    EXPECT_EQ(Gesui_Catalogue.File_Name(5, 1, 34), "");
    // The water catalogue has 15 work types, 0 to 14. Asking for number 15 must give an empty
    // list, not read past the end.
    EXPECT_TRUE(Suido_Catalogue.Contents(15, 0).empty());
}

// Every magnetic table in the order of the lists, and the compensation tables.
TEST(Catalogues, MagneticAndCompensationFileNamesInListOrder) {
    const std::vector<std::string> magnetic = {
        "JIKIA-00.bug", "JIKIA-10.bug", "JIKIA-20.bug", "JIKIA-30.bug", "JIKIA-40.bug", "JIKIA-50.bug",
        "JIKIA-60.bug", "JIKIA-70.bug", "JIKIB-00.bug", "JIKIB-10.bug", "JIKIB-20.bug", "JIKIB-30.bug",
        "JIKIB-40.bug", "JIKIB-50.bug", "JIKIB-60.bug", "JIKIB-70.bug", "JIKIB-80.bug", "JIKIB-90.bug",
        "JIKIB-91.bug", "JIKIB-92.bug", "JIKIC-00.bug", "JIKIC-10.bug", "JIKIC-20.bug", "JIKIC-30.bug",
        "JIKIC-40.bug", "JIKIC-50.bug", "JIKIC-60.bug", "JIKID-00.bug", "JIKID-01.bug", "JIKIE-00.bug",
        "JIKIE-10.bug", "JIKIE-20.bug", "JIKIE-30.bug", "JIKIE-40.bug", "JIKIE-50.bug"};
    const std::vector<std::string> compensation = {"HOSYOA-00.bug", "HOSYOA-01.bug", "HOSYOA-02.bug",
                                                   "HOSYOA-03.bug", "HOSYOA-04.bug", "HOSYOA-10.bug"};
    for (const auto& [catalogue, expected] :
         {std::pair{&Jiki_Catalogue, magnetic}, std::pair{&Hosyou_Catalogue, compensation}}) {
        // A vector, unlike the set used for uniqueness, keeps order and repeats, so the comparison
        // below also fails when two entries change places or one appears twice.
        std::vector<std::string> names;
        for (std::size_t w = 0; w < catalogue->work_types.size(); ++w) {
            auto kinds = catalogue->Kinds(static_cast<int>(w));
            for (std::size_t k = 0; k < kinds.size(); ++k)
                for (std::size_t n = 0; n < kinds[k].contents.size(); ++n)
                    names.push_back(
                        catalogue->File_Name(static_cast<int>(w), static_cast<int>(k), static_cast<int>(n)));
        }
        EXPECT_EQ(names, expected);
    }
    // Texts whose full-width blanks belong to them.
    EXPECT_EQ(Jiki_Catalogue.Contents(0, 0)[0], "伐　　採");
    // Kind 9 of this work type, checked below, is the one whose files run from JIKIB-90 to
    // JIKIB-92.
    EXPECT_EQ(Jiki_Catalogue.Contents(1, 6)[0], "探　　査");
    EXPECT_EQ(Jiki_Catalogue.Contents(3, 0)[1], "ロータリー式　探査");
    EXPECT_EQ(Jiki_Catalogue.Contents(1, 9)[0], "ボーリング機械経費");
    EXPECT_EQ(Hosyou_Catalogue.Contents(0, 0)[4], "苗木（植木畑）");
}

// The rows a soil grid shows and the rows it stores are separate numbers and either can be larger:
// 9/0/0 shows six and stores five, while 0/0/6 shows none and still stores one.
TEST(Catalogues, SoilGridRowsByContent) {
    const struct {
        // Content matters as well as kind: under work type 7, kind 0, content 0 stores one row and
        // content 13 stores three.
        int work_type, kind, content, shown, stored;
    } cases[] = {
        {5, 0, 4, 3, 3}, {5, 0, 3, 0, 1}, {7, 0, 0, 3, 1}, {7, 0, 13, 3, 3}, {8, 5, 5, 3, 3},
        {8, 1, 2, 0, 1}, {9, 4, 0, 3, 3}, {9, 0, 0, 6, 5}, {9, 2, 0, 0, 1},  {0, 0, 6, 0, 1},
    };
    for (const auto& c : cases) {
        Soil_Grid g = Dositu_Grid(c.work_type, c.kind, c.content);
        // The three indices are printed without separators, so the case 7, 0, 13 appears as 7013
        // in a failure.
        EXPECT_EQ(g.shown_rows, c.shown) << c.work_type << c.kind << c.content;
        EXPECT_EQ(g.stored_rows, c.stored) << c.work_type << c.kind << c.content;
    }
}

TEST(Catalogues, AgriculturalSurveyingContentsPerKind) {
    // Contents of each kind, work type by work type; from 17 on the third-order control points have two.
    const std::vector<std::vector<int>> before = {{1, 1, 1, 1, 1, 1}, {7}, {1}, {9}, {1}, {1}, {24, 5, 11}};
    // Both catalogues are held against the same table, so whatever the later one does not change
    // must stay equal. The counts add up to 65, and the one extra table makes 66.
    for (const auto* catalogue : {&Norin_Soku_Catalogue, &Norin_Soku17_Catalogue}) {
        for (std::size_t w = 0; w < before.size(); ++w) {
            auto kinds = catalogue->Kinds(static_cast<int>(w));
            // The inner loop indexes before[w] by kind, so a differing number of kinds has to stop
            // the test here.
            ASSERT_EQ(kinds.size(), before[w].size()) << w;
            for (std::size_t k = 0; k < kinds.size(); ++k) {
                // The single difference is work type 0, kind 2: one content in the earlier
                // catalogue, two in the later one.
                const int expected = catalogue == &Norin_Soku17_Catalogue && w == 0 && k == 2 ? 2 : before[w][k];
                EXPECT_EQ(static_cast<int>(kinds[k].contents.size()), expected) << w << " " << k;
            }
        }
    }
    for (int k = 0; k < 4; ++k)  // the control points of each order have one table named as the kind
        EXPECT_EQ(Norin_Soku_Catalogue.Contents(0, k)[0], Norin_Soku_Catalogue.Kinds(0)[static_cast<std::size_t>(k)].name);
    EXPECT_EQ(Norin_Soku_Catalogue.Contents(1, 0)[6], "水準点設置（永久標識以外）");
    EXPECT_EQ(Norin_Soku_Catalogue.Contents(6, 0)[9], "墓地管理者等調査");
}

TEST(Catalogues, AgriculturalDesignListsAndTheEditionDependentCheck) {
    // 66 pairs of work type and kind over 21 distinct lists, each of its own size.
    std::set<const std::string_view*> lists;
    int pairs = 0;
    for (const auto& w : Norin_Sekkei_Catalogue.work_types)
        for (const auto& k : w.kinds) {
            // Lists are told apart by the address of their first element, not by their texts.
            // Pairs that share an array count once; a copy with the same texts would count as
            // another list and raise the 21.
            lists.insert(k.contents.data());
            ++pairs;
        }
    EXPECT_EQ(pairs, 66);
    EXPECT_EQ(lists.size(), 21u);
    // Lengths are checked through selected pairs. Several of them are equal, so a matching length
    // does not show that two pairs use the same list; the address count above covers the sharing.
    const struct {
        int work_type, kind;
        std::size_t size;
    } sizes[] = {{0, 0, 18}, {0, 2, 19}, {1, 0, 28}, {1, 1, 46}, {1, 2, 28}, {2, 0, 1},   {3, 0, 53},
                 {3, 1, 41}, {4, 2, 12}, {7, 0, 15}, {9, 2, 16}, {10, 0, 14}, {11, 1, 15}, {12, 2, 18},
                 {13, 0, 12}, {16, 0, 16}, {18, 1, 17}, {19, 2, 11}, {21, 0, 15}, {22, 1, 18}, {21, 2, 19}};
    for (const auto& c : sizes)
        EXPECT_EQ(Norin_Sekkei_Catalogue.Contents(c.work_type, c.kind).size(), c.size) << c.work_type << " " << c.kind;
    EXPECT_EQ(Norin_Sekkei_Catalogue.Kinds(3)[0].name, "基本設計");  // ほ場整備 has no 構想設計
    // Work type 2 has a single kind, so kind numbers 1 and 2 do not exist for every work type.
    EXPECT_EQ(Norin_Sekkei_Catalogue.Kinds(2).size(), 1u);
    // This list has 53 entries, as checked above, so the positions up to 49 used below are within
    // it.
    auto list_7 = Norin_Sekkei_Catalogue.Contents(3, 0);
    // The same text stands at five positions, so a text does not identify an entry here and a
    // search by text could not find the right one.
    for (std::size_t at : {30u, 33u, 35u, 39u, 41u}) EXPECT_EQ(list_7[at], "数量計算") << at;
    EXPECT_EQ(list_7[49], "添付素面着色");
    // The name comes from the position: 33 is one of the five entries with equal text, and its
    // file is still its own.
    EXPECT_EQ(Norin_Sekkei_Catalogue.File_Name(3, 0, 33), "NORIN_SEKED-033.bug");
    // The checking task of B2 and D1 follows the edition; the file stays the same.
    EXPECT_EQ(Norin_Sekkei_Content(1, 2, 24, 17), "照査");
    // The last argument is the edition. Entry 24 reads "照査" for 17 and this longer text for 1.
    EXPECT_EQ(Norin_Sekkei_Content(1, 2, 24, 1), "点検照査とりまとめ");
    EXPECT_EQ(Norin_Sekkei_Content(3, 1, 32, 1), "点検照査とりまとめ");
    EXPECT_EQ(Norin_Sekkei_Content(12, 2, 16, 1), "照査");  // not edition-dependent
    // The entry right after the changing one keeps its own text, so the edition replaces a single
    // text and does not shift the list.
    EXPECT_EQ(Norin_Sekkei_Content(1, 2, 25, 1), "かんがい方式の検討");
    // The list has 28 entries, 0 to 27, so position 28 is the first past the end and gives an
    // empty text.
    EXPECT_EQ(Norin_Sekkei_Content(1, 2, 28, 17), "");
    // File_Name takes no edition, so both wordings of entry 24 lead to this file.
    EXPECT_EQ(Norin_Sekkei_Catalogue.File_Name(1, 2, 24), "NORIN_SEKEB-224.bug");
}
