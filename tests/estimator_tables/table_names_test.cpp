// File names, table folders and the unit list.
#include "estimator/tables/table_names.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>

#include "common/paths.h"
#include "estimator/tables/table_run_cache.h"
#include "support/temp_folder.h"

using namespace valkaro::tables;

TEST(Table_Names, FileNameOfEachDomain) {
    const struct {
        Table_Domain domain;
        int work_type, kind, content;
        const char* name;
    } cases[] = {
        {Table_Domain::Soku, 6, 0, 10, "SOKUA-010.bug"},
        {Table_Domain::Soku, 0, 2, 1, "SOKUK-21.bug"},
        {Table_Domain::Soku, 4, 0, 21, "SOKUY-021.bug"},
        {Table_Domain::Dositu, 9, 1, 0, "DOSIL-10.bug"},
        {Table_Domain::Dositu, 7, 0, 13, "DOSIN-013.bug"},
        {Table_Domain::Dositu, 8, 6, 3, "DOSIJ-63.bug"},
        {Table_Domain::Sekkei, 7, 6, 17, "SEKEK-617.bug"},
        {Table_Domain::Sekkei, 7, 6, 1, "SEKEK-61.bug"},
        {Table_Domain::Sekkei, 14, 10, 0, "SEKEM-100.bug"},
        {Table_Domain::Sekkei, 14, 11, 0, "SEKEM-110.bug"},
        {Table_Domain::Sekkei, 12, 0, 11, "SEKEG-011.bug"},
        {Table_Domain::Sekkei, 6, 0, 0, "SEKEU-00.bug"},
        {Table_Domain::Gesui, 5, 1, 33, "GESUIF-133.bug"},
        {Table_Domain::Gesui, 5, 1, 9, "GESUIF-19.bug"},
        {Table_Domain::Gesui, 1, 2, 12, "GESUIB-212.bug"},
        {Table_Domain::Koen, 4, 1, 5, "KOENE-15.bug"},
        {Table_Domain::Koen, 5, 0, 0, "KOENF-00.bug"},
        {Table_Domain::Suido, 5, 2, 0, "SUIDOG-20.bug"},
        {Table_Domain::Suido, 3, 0, 0, "SUIDOE-00.bug"},
        {Table_Domain::Suido, 14, 1, 3, "SUIDOP-13.bug"},
        {Table_Domain::Jiki, 0, 4, 0, "JIKIA-40.bug"},
        {Table_Domain::Hosyou, 0, 0, 0, "HOSYOA-00.bug"},
        {Table_Domain::Norin_Sekkei, 1, 1, 45, "NORIN_SEKEB-145.bug"},
        {Table_Domain::Norin_Sekkei, 22, 0, 0, "NORIN_SEKEW-00.bug"},
        {Table_Domain::Norin_Dositu, 7, 0, 13, "NORIN_DOSIH-013.bug"},
        {Table_Domain::Norin_Soku, 6, 2, 10, "NORIN_SOKUG-210.bug"},
        {Table_Domain::Norin_Soku, 5, 0, 0, "NORIN_SOKUF-00.bug"},
        // Outside the letters, or before any choice: no name.
        {Table_Domain::Soku, 8, 0, 0, ""},
        {Table_Domain::Sekkei, -1, 0, 0, ""},
        {Table_Domain::Suido, 15, 0, 0, ""},
        {Table_Domain::Koen, 0, -1, 0, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Table_File_Name(c.domain, c.work_type, c.kind, c.content), c.name)
            << c.work_type << "," << c.kind << "," << c.content;
}

TEST(Table_Names, EveryDomainHasItsRowAndLayout) {
    for (const Domain_Info& info : Domains) EXPECT_EQ(&Domain_Of(info.domain), &info);
    EXPECT_EQ(Domain_Of(Table_Domain::Dositu).format.layout, Table_Layout::Full);
    EXPECT_EQ(Domain_Of(Table_Domain::Norin_Dositu).format.version, 1);
    EXPECT_EQ(Domain_Of(Table_Domain::Hosyou).format.crew_rows, 18);
    EXPECT_EQ(Domain_Of(Table_Domain::Suido).letters.find('D'), std::string_view::npos);
    EXPECT_EQ(Short_18_Format.Crew_Rows_Of(0), 15);
    EXPECT_EQ(Short_18_Format.Crew_Rows_Of(1), 18);
    EXPECT_EQ(Short_15_Format.Crew_Rows_Of(0), 15);
}

TEST(Table_Names, TableFolders) {
    EXPECT_EQ(Table_Set_Suffix(0, 17), "17");
    EXPECT_EQ(Table_Set_Suffix(0, 9), "9");
    EXPECT_EQ(Table_Set_Suffix(0, 123), "12");
    EXPECT_EQ(Table_Set_Suffix(0, -5), "5");
    EXPECT_EQ(Table_Set_Suffix(2, 17), "2");
    EXPECT_EQ(Table_Set_Suffix(-1, 17), "");
    EXPECT_EQ(Engine_Table_Suffix(0, 17), "17");
    EXPECT_EQ(Engine_Table_Suffix(1, 17), "1");
    EXPECT_EQ(Engine_Table_Suffix(2, 17), "2");
    EXPECT_EQ(Engine_Table_Suffix(7, 17), "3");
    EXPECT_EQ(Engine_Table_Suffix(-1, 17), "3");
    EXPECT_EQ(Engine_Table_Suffix(0, 123), "123");  // the whole edition, where the editors take two digits
    EXPECT_EQ(Edition_Suffix(123), "12");
    EXPECT_EQ(Table_File_Path("/p", "17", "SEKEK-617.bug"), std::filesystem::path("/p/roro17/SEKEK-617.bug"));
    EXPECT_EQ(Table_File_Path("/p", "", "DOSIB-06.bug"), std::filesystem::path("/p/roro/DOSIB-06.bug"));
}

// Within a run the folders and the paths the engines read are worked out once and kept: the answers are
// those outside a run (the folder found without regard to letter case, the file's name as given), one kept
// path is handed to every item, the three questions on the same folder keep apart, and a folder made during
// the run is found by the next run.
TEST(Table_Names, RunKeepsFoldersAndReadPaths) {
    namespace fs = std::filesystem;
    test_support::Temp_Folder temp;
    const fs::path p = temp.Path();
    fs::create_directories(p / "RORO17");
    fs::path scratch;
    const fs::path& plain = Table_Read_Path(p, "17", "sekeu-01.bug", scratch);
    EXPECT_EQ(&plain, &scratch);
    EXPECT_EQ(plain, p / "RORO17" / "sekeu-01.bug");
    EXPECT_EQ(Table_Folder(p, "17"), p / "RORO17");
    {
        Table_Run_Scope run;
        for (int item = 0; item < 2; ++item) {
            fs::path first_scratch, second_scratch;
            const fs::path& first = Table_Read_Path(p, "17", "sekeu-01.bug", first_scratch);
            const fs::path& again = Table_Read_Path(p, "17", "sekeu-01.bug", second_scratch);
            EXPECT_EQ(first, plain);
            EXPECT_EQ(&first, &again);
            EXPECT_NE(&first, &first_scratch);
            EXPECT_EQ(Table_Folder(p, "17"), p / "RORO17");
            EXPECT_EQ(Table_File_Path(p, "17", "sekeu-02.bug"), p / "RORO17" / "sekeu-02.bug");
            // The run's own copy of a file's path, the same one for every item.
            const fs::path& file = Table_File_Path(p, "17", "sekeu-02.bug", first_scratch);
            EXPECT_EQ(file, p / "RORO17" / "sekeu-02.bug");
            EXPECT_EQ(&Table_File_Path(p, "17", "sekeu-02.bug", second_scratch), &file);
            EXPECT_NE(&file, &first_scratch);
            EXPECT_EQ(Table_File_Path(p, "17", "SEKEU-03.bug", first_scratch), p / "RORO17" / "SEKEU-03.bug");
            EXPECT_EQ(Table_Read_Path(p, "17", "SEKEU-02.bug", first_scratch), p / "RORO17" / "SEKEU-02.bug");
            EXPECT_EQ(Table_Read_Path(p, "3", "sekeu-01.bug", first_scratch), p / "roro3" / "sekeu-01.bug");
            EXPECT_EQ(Table_Folder(p, "3"), p / "roro3");
            // Looked up once per run: a folder made now is not looked for again in this run.
            if (item == 0) fs::create_directories(p / "Roro3");
        }
    }
    const fs::path& outside = Table_File_Path(p, "3", "sekeu-01.bug", scratch);
    EXPECT_EQ(&outside, &scratch);
    EXPECT_EQ(outside, p / "Roro3" / "sekeu-01.bug");
    Table_Run_Scope next;
    EXPECT_EQ(Table_Folder(p, "3"), p / "Roro3");
    EXPECT_EQ(Table_Read_Path(p, "3", "sekeu-01.bug", scratch), p / "Roro3" / "sekeu-01.bug");
}

// The data folder (the price files, the result file) is looked for once per run, as the table folders are,
// in the program folder of the moment: a folder renamed during a run is found again by the next run, and
// outside a run at once.
TEST(Table_Names, RunLooksForTheDataFolderOnce) {
    namespace fs = std::filesystem;
    test_support::Temp_Folder temp;
    const fs::path p = temp.Path();
    const fs::path other = p / "other";
    fs::create_directories(p / "data");
    fs::create_directories(other / "DATA");
    common::Set_Program_Folder(p);
    {
        Table_Run_Scope run;
        EXPECT_EQ(common::Data_Folder(), p / "data");
        fs::rename(p / "data", p / "Data");
        EXPECT_EQ(common::Data_Folder(), p / "data");
        common::Set_Program_Folder(other);
        EXPECT_EQ(common::Data_Folder(), other / "DATA");
        common::Set_Program_Folder(p);
    }
    EXPECT_EQ(common::Data_Folder(), p / "Data");
    {
        Table_Run_Scope next;
        EXPECT_EQ(common::Data_Folder(), p / "Data");
        fs::rename(p / "Data", p / "data");
    }
    EXPECT_EQ(common::Data_Folder(), p / "data");
    common::Set_Program_Folder({});
}

// Within a run a table folder is listed once for every name not written as stored: each name still finds
// what common::Find_Existing finds (the name as stored, the exact spelling before another case, a missing
// folder or file as missing), and a table added, renamed or removed between two runs is seen by the next.
TEST(Table_Names, RunFindsTablesAsTheFileSystemHasThem) {
    namespace fs = std::filesystem;
    test_support::Temp_Folder temp;
    const fs::path p = temp.Path();
    temp.Write("RORO17/SOKUA-010.bug", "a");
    temp.Write("RORO17/sokua-011.bug", "b");
    temp.Write("RORO17/Sokua-012.BUG", "c");
    temp.Write("RORO17/SOKUA-013.bug", "d");
    temp.Write("RORO17/sokua-013.bug", "e");
    temp.Write("RORO17/sub/SOKUB-01.bug", "f");
    fs::create_symlink(p / "RORO17" / "nowhere.bug", p / "RORO17" / "Dangling.bug");
    const fs::path asked[] = {
        p / "RORO17" / "SOKUA-010.bug",  p / "roro17" / "sokua-010.bug", p / "Roro17" / "SOKUA-011.BUG",
        p / "roro17" / "sokua-012.bug",  p / "roro17" / "SOKUA-013.bug", p / "roro17" / "sokua-013.bug",
        p / "roro17" / "Sokua-013.bug",  p / "roro17" / "SUB" / "sokub-01.BUG",
        p / "roro17" / "sokua-099.bug",  p / "roro3" / "sokua-010.bug",   p / "roro17" / "dangling.bug",
        p / "roro17" / "sokua-010.bug" / "x", p / "roro17" / "",
        fs::path(p.string() + "/roro17//SOKUA-011.bug"), p / "roro17" / "." / "SOKUA-011.bug",
        p / "roro17" / "..", p / "RORO17" / "sub" / ".." / "sokua-010.bug",
    };
    auto agree = [&](const char* when) {
        for (const fs::path& path : asked) {
            SCOPED_TRACE(std::string(when) + " " + path.string());
            const std::optional<fs::path> plain = common::Find_Existing(path);
            EXPECT_EQ(Find_Table_Path(path), plain);
            EXPECT_EQ(Find_Table_Path(path), plain);  // and again from what the run kept
        }
    };
    {
        Table_Run_Scope run;
        agree("first run");
    }
    fs::rename(p / "RORO17" / "sokua-011.bug", p / "RORO17" / "SOKUA-099.BUG");
    fs::remove(p / "RORO17" / "Sokua-012.BUG");
    temp.Write("RORO17/SOKUA-012.bug", "g");
    fs::remove(p / "RORO17" / "sokua-013.bug");
    temp.Write("roro3/SOKUA-010.bug", "h");
    {
        Table_Run_Scope next;
        agree("next run");
        EXPECT_EQ(Find_Table_Path(p / "roro17" / "sokua-099.bug"), p / "RORO17" / "SOKUA-099.BUG");
        EXPECT_EQ(Find_Table_Path(p / "roro17" / "sokua-011.bug"), std::nullopt);
        EXPECT_EQ(Find_Table_Path(p / "roro17" / "sokua-012.bug"), p / "RORO17" / "SOKUA-012.bug");
        EXPECT_EQ(Find_Table_Path(p / "roro17" / "Sokua-013.bug"), p / "RORO17" / "SOKUA-013.bug");
        EXPECT_EQ(Find_Table_Path(p / "roro3" / "sokua-010.bug"), p / "roro3" / "SOKUA-010.bug");
    }
}

// A folder that has settled answers from its listing whether a name is stored as written: every name still
// finds what common::Find_Existing finds (a file, a folder, a link to nothing, another case, nothing), run
// after run.
TEST(Table_Names, ASettledFolderAnswersForEveryNameAsTheFileSystemDoes) {
    namespace fs = std::filesystem;
    struct Settled_At_Once {
        Settled_At_Once() { Set_Settle_Time(0); }
        ~Settled_At_Once() { Set_Settle_Time(2'000'000'000); }
    } const settled;
    test_support::Temp_Folder temp;
    const fs::path p = temp.Path();
    temp.Write("roro17/SOKUA-010.bug", "a");
    temp.Write("roro17/sokua-011.bug", "b");
    temp.Write("roro17/SOKUA-013.bug", "d");
    temp.Write("roro17/sokua-013.bug", "e");
    temp.Write("roro17/sub/SOKUB-01.bug", "f");
    fs::create_symlink(p / "roro17" / "nowhere.bug", p / "roro17" / "Dangling.bug");
    fs::create_symlink(p / "roro17" / "SOKUA-010.bug", p / "roro17" / "link.bug");
    const fs::path folder = p / "roro17";
    const fs::path asked[] = {
        folder / "SOKUA-010.bug", folder / "sokua-010.bug", folder / "SOKUA-011.BUG",
        folder / "SOKUA-013.bug", folder / "sokua-013.bug", folder / "Sokua-013.bug",
        folder / "sub",           folder / "SUB",           folder / "sokua-099.bug",
        folder / "Dangling.bug",  folder / "dangling.bug",  folder / "link.bug",
        folder / "LINK.bug",      folder / ".",             folder / "..",
    };
    for (int run_number = 0; run_number < 2; ++run_number) {
        Table_Run_Scope run;
        for (const fs::path& path : asked) {
            SCOPED_TRACE("run " + std::to_string(run_number) + " " + path.string());
            const std::optional<fs::path> plain = common::Find_Existing(path);
            EXPECT_EQ(Find_Table_Path(path), plain);
            EXPECT_EQ(Find_Table_Path(path), plain);
        }
    }
}

// A run takes where the tables are from the run before only while every folder those answers came from is
// as it was: a table added, removed or renamed, in any letter case or as a link, a table folder replaced (by
// another, another case or a link), removed or added is found by the next run as the file system has it.
TEST(Table_Names, ARunFindsTablesAsTheFileSystemHasThemAfterARunThatKeptItsAnswers) {
    namespace fs = std::filesystem;
    struct Settled_At_Once {
        Settled_At_Once() { Set_Settle_Time(0); }
        ~Settled_At_Once() { Set_Settle_Time(2'000'000'000); }
    } const settled;
    const char* const names[] = {"SOKUA-010.bug", "sokua-010.bug", "sokua-011.bug", "SOKUA-011.BUG",
                                 "sokua-012.bug", "SOKUA-099.bug", "sokua-099.bug", "SOKUA-013.bug"};
    struct Change {
        const char* what;
        std::function<void(const test_support::Temp_Folder&)> make;
    };
    const Change changes[] = {
        {"nothing", [](const auto&) {}},
        {"a table added", [](const auto& t) { t.Write("roro17/SOKUA-099.bug", "x"); }},
        {"a table added in another case", [](const auto& t) { t.Write("roro17/sokua-099.BUG", "x"); }},
        {"a table removed", [](const auto& t) { fs::remove(t.Path() / "roro17" / "SOKUA-010.bug"); }},
        {"a table renamed",
         [](const auto& t) {
             fs::rename(t.Path() / "roro17" / "sokua-011.bug", t.Path() / "roro17" / "SOKUA-013.bug");
         }},
        {"a table renamed to another case",
         [](const auto& t) {
             fs::rename(t.Path() / "roro17" / "SOKUA-010.bug", t.Path() / "roro17" / "sokua-010.bug");
         }},
        {"a link to a table added",
         [](const auto& t) {
             fs::create_symlink(t.Path() / "other" / "T.bug", t.Path() / "roro17" / "SOKUA-099.bug");
         }},
        {"a link to nothing added",
         [](const auto& t) {
             fs::create_symlink(t.Path() / "nowhere.bug", t.Path() / "roro17" / "SOKUA-099.bug");
         }},
        {"the table folder replaced",
         [](const auto& t) {
             fs::rename(t.Path() / "roro17", t.Path() / "old17");
             t.Write("roro17/SOKUA-099.bug", "z");
         }},
        {"the table folder replaced in another case",
         [](const auto& t) {
             fs::rename(t.Path() / "roro17", t.Path() / "RORO17");
             t.Write("RORO17/sokua-013.bug", "z");
         }},
        {"the table folder replaced by a link",
         [](const auto& t) {
             fs::rename(t.Path() / "roro17", t.Path() / "old17");
             t.Write("other/SOKUA-099.bug", "z");
             fs::create_symlink(t.Path() / "other", t.Path() / "roro17");
         }},
        {"the table folder removed", [](const auto& t) { fs::remove_all(t.Path() / "roro17"); }},
        {"a table folder added as written", [](const auto& t) { t.Write("roro3/SOKUA-010.bug", "w"); }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        test_support::Temp_Folder temp;
        const fs::path p = temp.Path();
        temp.Write("roro17/SOKUA-010.bug", "a");
        temp.Write("roro17/sokua-011.bug", "b");
        temp.Write("roro17/Sokua-012.BUG", "c");
        temp.Write("RORO3/SOKUA-010.bug", "d");
        temp.Write("other/T.bug", "e");
        // Folders last changed long ago: whatever a change does to one moves its times.
        for (const char* folder : {"", "roro17", "RORO3", "other"})
            fs::last_write_time(p / folder, fs::last_write_time(p / folder) - std::chrono::hours(1));
        auto agree = [&](const char* when) {
            Table_Run_Scope run;
            for (const char* suffix : {"17", "3"}) {
                const fs::path folder = common::Resolve_In(p, std::string("roro") + suffix);
                EXPECT_EQ(Table_Folder(p, suffix), folder) << when;
                for (const char* name : names) {
                    SCOPED_TRACE(std::string(when) + " " + suffix + " " + name);
                    for (int item = 0; item < 2; ++item) {
                        fs::path scratch;
                        EXPECT_EQ(Table_File_Path(p, suffix, name), common::Resolve_In(folder, name));
                        EXPECT_EQ(Table_Read_Path(p, suffix, name, scratch), folder / name);
                        EXPECT_EQ(Find_Table_Path(folder / name), common::Find_Existing(folder / name));
                    }
                }
            }
        };
        agree("first run");
        agree("run that takes the answers");
        change.make(temp);
        agree("after the change");
        agree("and the run after");
    }
}

TEST(Table_Names, AgriculturalSurveyingLayoutByEdition) {
    EXPECT_TRUE(Uses_Agri_Survey_Layout("NORIN_SOKUA-00.bug", 16));
    EXPECT_FALSE(Uses_Agri_Survey_Layout("NORIN_SOKUA-00.bug", 17));
    EXPECT_TRUE(Uses_Agri_Survey_Layout("NORIN_SOKUF-00.bug", 17));
    EXPECT_TRUE(Uses_Agri_Survey_Layout("norin_sokuf-00.bug", 30));
}

TEST(Table_Names, UnitList) {
    ASSERT_EQ(Unit_List.size(), 18u);
    EXPECT_EQ(Unit_Text(0), "人");
    EXPECT_EQ(Unit_Text(1), "ｍ");
    EXPECT_EQ(Unit_Text(6), "㍑");
    EXPECT_EQ(Unit_Text(8), "㎏");
    EXPECT_EQ(Unit_Text(12), "試料");
    EXPECT_EQ(Unit_Text(16), "t");
    EXPECT_EQ(Unit_Text(17), "巻");
    EXPECT_EQ(Unit_Text(18), "");
    EXPECT_EQ(Unit_Text(-1), "");
}
