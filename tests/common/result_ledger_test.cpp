// Whose the data folder's result is and whether it is saved, read from what the files hold now: the stamp
// beside the result, the copies saved, and nimboEdit's notes only for who wrote the version there now. Bytes
// nimboEdit wrote there that no copy holds and that the stamp does not know as its command put them there
// are an adjustment saved nowhere, whose owner the stamp names; where no stamp tells, that is said.
#include "common/result_ledger.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/result_notes.h"
#include "support/temp_folder.h"

namespace {
namespace fs = std::filesystem;
using namespace common;

struct Ledger : ::testing::Test {
    test_support::Temp_Folder temp;
    fs::path result = temp / "orsen_calc.dat";
    fs::path notes = temp / "notes";
    fs::path ledger = temp / "ledger";
    fs::path project = temp / "P.ork";

    void SetUp() override { temp.Write("P.ork", "業務 P の入力内容\r\n"); }
    // The result written anew; its version.
    File_Version Put(std::string_view bytes) {
        const Write_Result w = Replace_File_Whole(result, bytes);
        EXPECT_TRUE(w.ok) << w.message;
        return w.version;
    }
    // The result put there by a command of P's, and stamped as Valkaro stamps it.
    File_Version Put_Stamped(std::string_view bytes) {
        Mark_Result_Coming(result);
        const File_Version put = Put(bytes);
        Result_Stamp stamp;
        stamp.project = See_File(project);
        stamp.unedited = {Digest_Of(bytes)};
        EXPECT_TRUE(Write_Result_Stamp(result, stamp).ok);
        return put;
    }
    // The result written over as nimboEdit writes it, and noted.
    File_Version Edit(std::string_view bytes) {
        const File_Version read = Version_Of(result);
        const File_Version written = Put(bytes);
        EXPECT_TRUE(Note_Result_Written(notes, read, written).ok);
        return written;
    }
    // P saved with the result as it stands beside it.
    void Save_Copy() {
        const std::string bytes = Read_File_Bytes(result).text;
        ASSERT_TRUE(Replace_File_Whole(temp / "P.dat", bytes).ok);
        ASSERT_TRUE(Note_Copy_Saved(ledger, temp / "P.dat", bytes).ok);
    }
    std::optional<Unsaved_Result> Unsaved(bool lasting = true) {
        return Unsaved_Result_Now(result, notes, ledger, lasting);
    }
};

// A fresh user (no stamp, no ledger) has nothing to protect. The calculation's result, stamped, is none; what
// nimboEdit writes over it is an adjustment of P's, however many times it wrote and from whatever version its
// notes start (a look in nimboEdit after the notes went starts a new chain from the adjusted version), until a
// copy holds it. Bytes another program put there while nimboEdit's notes stand are none, and a result written
// back to the bytes the calculation wrote is none either. (Whose it was followed nimboEdit's chain of notes
// from the version Valkaro put there: a chain begun after a logout named no owner, and P did not take its
// adjustment back.)
TEST_F(Ledger, WhatNimboEditWroteIsPsAdjustmentUntilACopyHoldsIt) {
    Put("計算結果\r\n");
    EXPECT_FALSE(Unsaved());
    Put_Stamped("計算結果\r\n");
    EXPECT_FALSE(Unsaved());
    Edit("調整した計算結果\r\n");
    const auto adjusted = Unsaved();
    ASSERT_TRUE(adjusted);
    EXPECT_EQ(adjusted->version, Version_Of(result));
    ASSERT_TRUE(adjusted->owner);
    EXPECT_EQ(adjusted->owner->project.path, project);
    EXPECT_EQ(adjusted->ledger, Ledger_Read::State::Absent);

    // The session's notes gone, and nimboEdit started again only to look: its notes start from the adjusted
    // version now, and lead from nothing Valkaro put there.
    fs::remove(notes);
    Edit("調整した計算結果\r\n");
    Edit("調整した計算結果\r\n");
    ASSERT_TRUE(Unsaved());
    ASSERT_TRUE(Unsaved()->owner);
    EXPECT_EQ(Unsaved()->owner->project.path, project);

    Save_Copy();
    EXPECT_FALSE(Unsaved());
    Edit("もう一度調整した計算結果\r\n");
    ASSERT_TRUE(Unsaved());
    // Another program's bytes while nimboEdit's notes stand: no edit of P's result.
    Put("ほかの計算結果\r\n");
    EXPECT_FALSE(Unsaved());
    // Written back to the bytes the calculation wrote: nothing to lose.
    Edit("計算結果\r\n");
    EXPECT_FALSE(Unsaved());
}

// A copy counts while its file holds the bytes: beside the project the stamp names, or where the ledger says
// one was saved under another name. Written over since, it holds them no more. Kept where the end of the
// session empties it (not lasting), an absent ledger may have lost copies saved under other names, and the
// adjustment says so; whose it is the stamp still tells.
TEST_F(Ledger, ACopyCountsWhileItsFileHoldsTheResult) {
    Put_Stamped("計算結果\r\n");
    Edit("調整した計算結果\r\n");
    const fs::path elsewhere = temp / "別名.dat";
    ASSERT_TRUE(Replace_File_Whole(elsewhere, "調整した計算結果\r\n").ok);
    ASSERT_TRUE(Note_Copy_Saved(ledger, elsewhere, "調整した計算結果\r\n").ok);
    EXPECT_FALSE(Unsaved());
    ASSERT_TRUE(Replace_File_Whole(elsewhere, "ほかの計算結果\r\n").ok);
    ASSERT_TRUE(Unsaved());
    ASSERT_TRUE(Replace_File_Whole(temp / "P.dat", "調整した計算結果\r\n").ok);
    EXPECT_FALSE(Unsaved());
    fs::remove(temp / "P.dat");

    fs::remove(ledger);
    const auto not_lasting = Unsaved(false);
    ASSERT_TRUE(not_lasting);
    ASSERT_TRUE(not_lasting->owner);
    EXPECT_EQ(not_lasting->ledger, Ledger_Read::State::Damaged);
    EXPECT_EQ(not_lasting->ledger_message,
              "計算結果の記録を、ログアウトや再起動のあとも残るフォルダに置けません。");
}

// A version given up by 変更を破棄 is nothing to lose as it stands, and neither is an unedited result given
// up and written back unchanged; the same bytes made again by nimboEdit are a new edit. (A version once given
// up was known for good: made again, it went unasked.)
TEST_F(Ledger, AVersionGivenUpAndMadeAgainIsANewEdit) {
    struct Case {
        const char* name;
        bool edited;  // the result given up was an edit; else as the calculation wrote it
        bool written_again;
        bool asked;
    };
    const Case cases[] = {
        {"an edit given up, as it stands", true, false, false},
        {"an edit given up, made again", true, true, true},
        {"the calculation's given up, written back unchanged", false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(notes);
        Put_Stamped("計算結果\r\n");
        const std::string given_up = c.edited ? "調整した計算結果\r\n" : "計算結果\r\n";
        const File_Version version = Edit(given_up);
        Stamp_Read read = Read_Result_Stamp(result);
        ASSERT_EQ(read.state, Stamp_Read::State::Read);
        read.stamp.given_up = Given_Up_Result{version, Digest_Of(given_up)};
        ASSERT_TRUE(Write_Result_Stamp(result, read.stamp).ok);
        if (c.written_again) Edit(given_up);
        EXPECT_EQ(Unsaved().has_value(), c.asked);
    }
}

// Where no stamp tells (none, damaged, another user's, or a command stopped between its mark and its stamp),
// bytes no copy holds are asked about as what cannot be told: no owner, and why the stamp did not read. A
// stamp marked for a result coming still tells of the bytes it knew. Nothing is asked where nothing was ever
// known here. A damaged ledger says why; the next copy noted begins it anew.
TEST_F(Ledger, WhereNoStampTellsNothingIsSaidOfWhoseOrWhetherEdited) {
    Put_Stamped("計算結果\r\n");
    Save_Copy();
    Put("調整した計算結果\r\n");
    const fs::path stamp = Result_Stamp_File(result);
    const std::string heading = "valkaro-result-stamp 1\r\n";
    const std::string digest = Digest_Text(Digest_Of("計算結果\r\n"));
    const struct {
        const char* name;
        std::string text;
    } damaged[] = {
        {"empty", ""},
        {"no heading", "unedited " + digest + "\r\n"},
        {"a line that does not read", heading + "unedited xyz\r\n"},
        {"cut short in a digest", heading + "unedited " + digest.substr(0, 40)},
        {"a project without its path", heading + "project - 0 -\r\n"},
        {"two projects", heading + "project - 0 - A.ork\r\nproject - 0 - B.ork\r\n"},
        {"given up without a version", heading + "given-up " + digest + "\r\n"},
    };
    for (const auto& d : damaged) {
        SCOPED_TRACE(d.name);
        temp.Write("orsen_calc.stamp", d.text);
        const auto unsaved = Unsaved();
        ASSERT_TRUE(unsaved);
        EXPECT_FALSE(unsaved->owner);
        EXPECT_EQ(unsaved->stamp_message, stamp.string() + " は計算結果の持ち主の記録として読めません。");
    }
    fs::remove(stamp);
    ASSERT_TRUE(Unsaved());
    EXPECT_FALSE(Unsaved()->owner);
    EXPECT_TRUE(Unsaved()->stamp_message.empty());
    fs::remove(ledger);
    EXPECT_FALSE(Unsaved());

    // A command stopped after its mark: the bytes the stamp knew are still none, others cannot be told.
    Put_Stamped("計算結果\r\n");
    Mark_Result_Coming(result);
    EXPECT_FALSE(Unsaved());
    Put("次の計算結果\r\n");
    ASSERT_TRUE(Unsaved());
    EXPECT_FALSE(Unsaved()->owner);

    temp.Write("ledger", "壊れた記録\r\n");
    ASSERT_TRUE(Unsaved());
    EXPECT_EQ(Unsaved()->ledger, Ledger_Read::State::Damaged);
    EXPECT_EQ(Unsaved()->ledger_message, ledger.string() + " は計算結果の記録として読めません。");
    ASSERT_TRUE(Note_Copy_Saved(ledger, temp / "P.dat", "計算結果\r\n").ok);
    EXPECT_EQ(Read_Result_Ledger(ledger).state, Ledger_Read::State::Read);
}

// The stamp reads back as written: a project file with a path of blanks, its entries saved or not, the file
// Ｅｄｉｔで開く copied, the unedited forms, a version given up, the mark of a result coming. The ledger keeps
// the newest copies, a copy saved again becoming the newest; one of the earlier form reads as knowing none.
TEST_F(Ledger, TheStampAndTheLedgerReadBackAsWritten) {
    temp.Write("業務 A.ork", "業務");
    Result_Stamp stamp;
    stamp.project = See_File(temp / "業務 A.ork");
    ASSERT_TRUE(stamp.project.digest);
    stamp.opened = temp / "業務 A.dat";
    stamp.unedited = {Digest_Of("a"), Digest_Of("b")};
    stamp.given_up = Given_Up_Result{Put("計算結果\r\n"), Digest_Of("c")};
    stamp.coming = true;
    for (const bool saved : {true, false}) {
        if (!saved) stamp.project.digest.reset();
        ASSERT_TRUE(Write_Result_Stamp(result, stamp).ok);
        const Stamp_Read read = Read_Result_Stamp(result);
        ASSERT_EQ(read.state, Stamp_Read::State::Read);
        EXPECT_EQ(read.stamp, stamp);
    }
    EXPECT_EQ(Read_Result_Stamp(temp / "none.dat").state, Stamp_Read::State::Absent);

    for (std::size_t n = 0; n < Max_Known_Results; ++n)
        ASSERT_TRUE(Note_Copy_Saved(ledger, temp / (std::to_string(n) + ".dat"), std::to_string(n)).ok);
    ASSERT_TRUE(Note_Copy_Saved(ledger, temp / "0.dat", "0").ok);
    ASSERT_TRUE(Note_Copy_Saved(ledger, temp / "new.dat", "new").ok);
    const Ledger_Read read = Read_Result_Ledger(ledger);
    ASSERT_EQ(read.state, Ledger_Read::State::Read);
    ASSERT_EQ(read.ledger.copies.size(), Max_Known_Results);
    EXPECT_EQ(read.ledger.copies.front().path, temp / "2.dat");
    EXPECT_EQ(read.ledger.copies[Max_Known_Results - 2].digest, Digest_Of("0"));
    EXPECT_EQ(read.ledger.copies.back().path, temp / "new.dat");
    Result_Ledger full = read.ledger;
    full.copies.push_back({Digest_Of("more"), temp / "more.dat"});
    EXPECT_FALSE(Result_Ledger_From_Text(Result_Ledger_Text(full)));
    EXPECT_EQ(Result_Ledger_From_Text("valkaro-result-ledger 1\r\nknown " + Digest_Text(Digest_Of("x")) + "\r\n"),
              Result_Ledger{});
    // With no folder of the user's own, nothing can be noted, and nothing is read.
    EXPECT_FALSE(Note_Copy_Saved({}, temp / "P.dat", "x").ok);
    EXPECT_EQ(Read_Result_Ledger({}).state, Ledger_Read::State::Absent);
}

}  // namespace
