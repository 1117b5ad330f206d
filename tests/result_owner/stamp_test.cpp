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

}  // namespace
