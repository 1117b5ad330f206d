// The stamp beside the data folder's result: it reads back as written, tells nothing where it is damaged,
// another user's, of an earlier form, or marked for a result coming, and it knows a version given up by
// 変更を破棄 as it stood, but not the same adjustment made again.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <string>

#include "editor/model/estimate_reader.h"
#include "editor/model/estimate_writer.h"
#include "estimator/project/project_file.h"
#include "estimator/result_owner/result_owner.h"
#include "estimator/result_owner/result_stamp.h"
#include "support/other_user.h"
#include "support/open_project.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
namespace owner = valkaro::result_owner;

// The stamp reads back as written: a project file with a path of blanks, its entries saved or not, the file
// Ｅｄｉｔで開く copied, the run's mark, the heading, the unedited forms, a version given up, the mark of a
// result coming. What cannot be kept on its line (a path with a line break) is left out.
TEST(ResultStamp, ReadsBackAsWritten) {
    test_support::Temp_Folder temp;
    const fs::path result = temp / "orsen_calc.dat";
    temp.Write("業務 A.ork", "業務");
    owner::Result_Stamp stamp;
    stamp.project = owner::See_File(temp / "業務 A.ork");
    ASSERT_TRUE(stamp.project.digest);
    stamp.opened = temp / "業務 A.dat";
    stamp.key = owner::New_Project_Key();
    stamp.heading = owner::Heading_Digest(owner::Heading_Of("業務A", {"$K003", "$K001", "$K001"}));
    stamp.unedited = {common::Digest_Of("a"), common::Digest_Of("b")};
    stamp.entries = {common::Digest_Of("entries as taken"), common::Digest_Of("entries as left")};
    stamp.held_edit = owner::Edit_Known::Yes;
    stamp.given_up = owner::Given_Up_Result{common::Replace_File_Whole(result, "計算結果\r\n").version,
                                            common::Digest_Of("c")};
    stamp.coming = true;
    for (const bool saved : {true, false}) {
        SCOPED_TRACE(saved ? "entries saved" : "entries never saved");
        if (!saved) stamp.project.digest.reset();
        ASSERT_TRUE(owner::Write_Result_Stamp(result, stamp).ok);
        const owner::Stamp_Read read = owner::Read_Result_Stamp(result);
        ASSERT_EQ(read.state, owner::Stamp_Read::State::Read);
        EXPECT_EQ(read.stamp, stamp);
        EXPECT_FALSE(read.Tells());  // a command was putting another result there
    }
    EXPECT_EQ(owner::Read_Result_Stamp(temp / "none.dat").state, owner::Stamp_Read::State::Absent);
    // The heading's domains are a set: given in any order, twice, they are the same heading.
    EXPECT_EQ(owner::Heading_Of("業務A", {"$K001", "$K003"}),
              owner::Heading_Of("業務A", {"$K003", "$K001", "$K001"}));
    // A stamp of the form before, which named no entries and no edit held, reads as telling nothing of them.
    owner::Result_Stamp earlier;
    earlier.key = owner::New_Project_Key();
    earlier.unedited = {common::Digest_Of("a")};
    std::string earlier_text = owner::Result_Stamp_Text(earlier);
    earlier_text.replace(0, earlier_text.find('\r'), "valkaro-result-stamp 2");
    const auto read_earlier = owner::Result_Stamp_From_Text(earlier_text);
    ASSERT_TRUE(read_earlier);
    EXPECT_EQ(*read_earlier, earlier);
    EXPECT_TRUE(read_earlier->entries.empty());
    EXPECT_EQ(read_earlier->held_edit, owner::Edit_Known::Unknown);
    // A path that holds a line break cannot be kept on its line: it is left out, the rest read back.
    owner::Result_Stamp broken;
    broken.opened = temp / "a\nb.dat";
    broken.unedited = {common::Digest_Of("a")};
    const auto again = owner::Result_Stamp_From_Text(owner::Result_Stamp_Text(broken));
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->opened.empty());
    EXPECT_EQ(again->unedited, broken.unedited);
}

// A stamp that is damaged (cut, or another text), another user's, or of the earlier form (which named no
// run's mark and no heading) tells nothing, and says why where it did not read.
TEST(ResultStamp, WhatDoesNotReadTellsNothing) {
    test_support::Temp_Folder temp;
    const fs::path result = temp / "orsen_calc.dat", file = owner::Result_Stamp_File(result);
    owner::Result_Stamp stamp;
    stamp.key = owner::New_Project_Key();
    stamp.unedited = {common::Digest_Of("a")};
    const std::string whole = owner::Result_Stamp_Text(stamp);
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"cut inside a line", whole.substr(0, whole.size() - 10)},
        {"another text", "壊れた記録\r\n"},
        {"the earlier form",
         "valkaro-result-stamp 1\r\nunedited " + common::Digest_Text(common::Digest_Of("a")) + "\r\n"},
        {"a key that is no mark", "valkaro-result-stamp 2\r\nkey 業務\r\n"},
        {"three digests of entries", "valkaro-result-stamp 3\r\nentries " + common::Digest_Text(common::Digest_Of("1")) +
                                         "\r\nentries " + common::Digest_Text(common::Digest_Of("2")) +
                                         "\r\nentries " + common::Digest_Text(common::Digest_Of("3")) + "\r\n"},
        {"an edit held that is neither", "valkaro-result-stamp 3\r\nheld-edit maybe\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test_support::Write_Bytes(file, c.text);
        const owner::Stamp_Read read = owner::Read_Result_Stamp(result);
        EXPECT_EQ(read.state, owner::Stamp_Read::State::Damaged);
        EXPECT_EQ(read.message, file.string() + " は計算結果の持ち主の記録として読めません。");
        EXPECT_FALSE(read.Tells());
    }
    if (!test_support::Other_User_Available()) {
        std::cout << "[ SKIPPED  ] another user's stamp: needs root to act as a second user\n";
        return;
    }
    test_support::Write_Bytes(file, whole);
    ASSERT_EQ(::chown(file.c_str(), test_support::Nobody, test_support::Nobody), 0);
    const owner::Stamp_Read read = owner::Read_Result_Stamp(result);
    EXPECT_EQ(read.state, owner::Stamp_Read::State::Damaged);
    EXPECT_EQ(read.message, file.string() + " はこのユーザーのファイルではないため、読みません。");
}

// A result given up by 変更を破棄 loses nothing as it stands, nor written back unchanged; the same adjustment
// made again in nimboEdit since is new work, saved nowhere, and its project takes it back. A command stopped
// between its mark and its stamp leaves the result there untold: asked about, never taken back.
TEST(ResultStamp, AVersionGivenUpAndMadeAgainIsANewEdit) {
    test_support::Temp_Folder temp;
    const fs::path data = temp / "data", result = data / "orsen_calc.dat", project_file = data / "P.ork";
    fs::create_directories(data);
    auto g = std::make_unique<valkaro::Global_Block>();
    g->Project_Header.Job_Name = "サンプル農林測量業務";
    g->Work_Item_Flags[101] = 1;
    g->Project_Path = project_file.string();
    ASSERT_TRUE(common::Write_Cp932_File(project_file, valkaro::Project_Text(*g)).ok);
    const auto project = [&] {
        return test_support::Open_Project_Of(*g, owner::See_File(project_file), false, "0123456789abcdef", false);
    };
    const std::string calculated = test_support::Read_Bytes(fs::path(VALKARO_FIXTURES_DIR) /
                                                            "domain_soku_calc" / "agri_sample_summary.dat");
    const auto adjust = [&](std::int64_t amount) {
        editor::Estimate_Model model;
        ASSERT_TRUE(editor::Estimate_File_Read(result, model).ok);
        model.Statement_Head.Adjust_Amount = amount;
        ASSERT_TRUE(editor::Estimate_File_Write(result, model).ok);
    };
    const auto standing = [&] {
        return owner::Standing_Of(owner::Read_Facts(result, temp.Path(), project()));
    };
    test_support::Note_Calculated(result, temp.Path(), project(),
                                  common::Replace_File_Whole(result, calculated).version);
    ASSERT_EQ(standing(), owner::Standing::Own_Calculated);
    ASSERT_NO_FATAL_FAILURE(adjust(345679));
    const std::string adjusted = test_support::Read_Bytes(result);
    ASSERT_EQ(standing(), owner::Standing::Own_Edited);
    // Let go by 変更を破棄.
    owner::Note_Let_Go(owner::Read_Facts(result, temp.Path(), project()), true);
    EXPECT_EQ(standing(), owner::Standing::Given_Up);
    // Made again: the same bytes in another version of the file.
    ASSERT_NO_FATAL_FAILURE(adjust(0));
    ASSERT_NO_FATAL_FAILURE(adjust(345679));
    ASSERT_EQ(test_support::Read_Bytes(result), adjusted);
    EXPECT_EQ(standing(), owner::Standing::Own_Edited);
    // A command marked the stamp and was stopped before it wrote its own.
    ASSERT_TRUE(owner::Before_Result_Put(result).go);
    EXPECT_EQ(standing(), owner::Standing::Cannot_Tell);
}

// The one writer: each event leaves in the stamp what its row of the table says, from the event, carried on
// from the stamp that stands, or cleared; an event that needs a stamp that tells writes nothing over one that
// does not, and one that reads the result writes nothing where another stands there than the version it put.
// What a later event carries on is never worked out again: a save names the file as written, and keeps the
// entries the result was calculated from.
TEST(ResultStamp, EachEventLeavesWhatItsRowOfTheTableSays) {
    test_support::Temp_Folder temp;
    const fs::path result = temp / "orsen_calc.dat";
    const std::string calculated = test_support::Read_Bytes(fs::path(VALKARO_FIXTURES_DIR) / "domain_soku_calc" /
                                                            "agri_sample_summary.dat");
    temp.Write("P.ork", "P");
    temp.Write("Q.ork", "Q");
    const owner::File_Seen p = owner::See_File(temp / "P.ork"), q = owner::See_File(temp / "Q.ork");
    const common::Digest entries_a = common::Digest_Of("entries A"), entries_b = common::Digest_Of("entries B");
    const std::string key = owner::New_Project_Key(), other_key = owner::New_Project_Key();
    const auto read = [&] { return owner::Read_Result_Stamp(result); };
    const auto put = [&](const std::string& bytes) { return common::Replace_File_Whole(result, bytes).version; };

    // Calculated: whose, from what, by which run, as written, no edit held; whatever stood before is gone.
    owner::Result_Stamp before;
    before.opened = temp / "X.dat";
    before.given_up = owner::Given_Up_Result{put("x"), common::Digest_Of("x")};
    ASSERT_TRUE(owner::Write_Result_Stamp(result, before).ok);
    owner::Stamp_Event calc;
    calc.event = owner::Event::Calculated;
    calc.version = put(calculated);
    calc.project = p;
    calc.entries = {entries_a, entries_b};
    calc.key = key;
    calc.held_edit = owner::Edit_Known::No;
    ASSERT_TRUE(owner::Note(result, temp.Path(), calc).ok);
    owner::Stamp_Read now = read();
    ASSERT_TRUE(now.Tells());
    EXPECT_EQ(now.stamp.project, p);
    EXPECT_EQ(now.stamp.entries, calc.entries);
    EXPECT_EQ(now.stamp.key, key);
    EXPECT_EQ(now.stamp.held_edit, owner::Edit_Known::No);
    EXPECT_TRUE(now.stamp.opened.empty());
    EXPECT_FALSE(now.stamp.given_up);
    const owner::Result_Content content(calculated, temp.Path());
    EXPECT_TRUE(owner::Is_One_Of(content, now.stamp.unedited));
    ASSERT_TRUE(now.stamp.heading);
    EXPECT_EQ(*now.stamp.heading, owner::Heading_Digest(content.Heading()));
    const owner::Result_Stamp calculated_stamp = now.stamp;

    // Coming: everything kept, marked; the stamp tells nothing until the next put.
    ASSERT_TRUE(owner::Note(result, temp.Path(), owner::Stamp_Event{}).ok);
    now = read();
    EXPECT_FALSE(now.Tells());
    owner::Result_Stamp unmarked = now.stamp;
    unmarked.coming = false;
    EXPECT_EQ(unmarked, calculated_stamp);
    // Taken back and saved need a stamp that tells: nothing is written over the mark.
    const std::string marked = test_support::Read_Bytes(owner::Result_Stamp_File(result));
    owner::Stamp_Event taken;
    taken.event = owner::Event::Taken_Back;
    taken.key = other_key;
    ASSERT_TRUE(owner::Note(result, temp.Path(), taken).ok);
    EXPECT_EQ(test_support::Read_Bytes(owner::Result_Stamp_File(result)), marked);
    ASSERT_TRUE(owner::Write_Result_Stamp(result, calculated_stamp).ok);

    // Taken back: the run's mark alone changes.
    ASSERT_TRUE(owner::Note(result, temp.Path(), taken).ok);
    owner::Result_Stamp expected = calculated_stamp;
    expected.key = other_key;
    EXPECT_EQ(read().stamp, expected);
    // Saved: whose it is and the mark change; what it was calculated from stays.
    owner::Stamp_Event saved;
    saved.event = owner::Event::Saved;
    saved.project = q;
    saved.key = key;
    saved.entries = {common::Digest_Of("what the disk holds")};
    ASSERT_TRUE(owner::Note(result, temp.Path(), saved).ok);
    expected.project = q;
    expected.key = key;
    EXPECT_EQ(read().stamp, expected);
    // Given up: the version as it stands.
    owner::Stamp_Event given_up;
    given_up.event = owner::Event::Given_Up;
    given_up.version = common::Version_Of(result);
    ASSERT_TRUE(owner::Note(result, temp.Path(), given_up).ok);
    expected.given_up = owner::Given_Up_Result{given_up.version, content.Bytes_Digest()};
    EXPECT_EQ(read().stamp, expected);

    // Opened: no run's mark, the file opened; and a copy put back carries what its note said of an edit held.
    owner::Stamp_Event opened;
    opened.event = owner::Event::Opened;
    opened.version = put(calculated);
    opened.opened = temp / "P.dat";
    opened.held_edit = owner::Edit_Known::Yes;
    ASSERT_TRUE(owner::Note(result, temp.Path(), opened).ok);
    now = read();
    EXPECT_TRUE(now.stamp.key.empty());
    EXPECT_EQ(now.stamp.opened, temp / "P.dat");
    EXPECT_EQ(now.stamp.held_edit, owner::Edit_Known::Yes);
    EXPECT_TRUE(now.stamp.project.path.empty());
    EXPECT_FALSE(now.stamp.given_up);

    // A result put there by another since the version the event names: nothing is written.
    const std::string standing = test_support::Read_Bytes(owner::Result_Stamp_File(result));
    calc.version = put(calculated);
    put("another program's result");
    ASSERT_TRUE(owner::Note(result, temp.Path(), calc).ok);
    EXPECT_EQ(test_support::Read_Bytes(owner::Result_Stamp_File(result)), standing);
}

}  // namespace
