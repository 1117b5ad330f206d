// What Valkaro knows of the data folder's result, on disk, and the rule it gives: bytes nimboEdit wrote
// there that no save, bring-back, 変更を破棄 or run of Valkaro's made known are an adjustment saved nowhere.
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

    // The result written anew; its version.
    File_Version Put(std::string_view bytes) {
        const Write_Result w = Replace_File_Whole(result, bytes);
        EXPECT_TRUE(w.ok) << w.message;
        return w.version;
    }
    // The result written over as nimboEdit writes it, and noted.
    File_Version Edit(std::string_view bytes) {
        const File_Version read = Version_Of(result);
        const File_Version written = Put(bytes);
        EXPECT_TRUE(Note_Result_Written(notes, read, written).ok);
        return written;
    }
    std::optional<Unsaved_Result> Unsaved() { return Unsaved_Result_Now(result, notes, ledger); }
};

// A fresh user (no notes, no ledger) has nothing to protect; the run's result, written over by nimboEdit,
// is an adjustment until its bytes are known (saved, brought back, given up), and its owner is the one whose
// put nimboEdit's notes lead from. Bytes Valkaro did not see nimboEdit write are none, and a result put back
// to known bytes is none either.
TEST_F(Ledger, WhatNimboEditWroteIsAnAdjustmentUntilItsBytesAreKnown) {
    const File_Version calculated = Put("計算結果\r\n");
    EXPECT_FALSE(Unsaved());
    ASSERT_TRUE(Note_Result_Known(ledger, "計算結果\r\n",
                                  Result_Owner{See_File(temp / "P.ork"), {}, calculated, calculated, false})
                    .ok);
    EXPECT_FALSE(Unsaved());
    Edit("調整した計算結果\r\n");
    const auto adjusted = Unsaved();
    ASSERT_TRUE(adjusted);
    EXPECT_EQ(adjusted->version, Version_Of(result));
    ASSERT_TRUE(adjusted->owner);
    EXPECT_EQ(adjusted->owner->project.path, temp / "P.ork");
    EXPECT_EQ(adjusted->ledger, Ledger_Read::State::Read);

    // Saved (its copy written): known.
    ASSERT_TRUE(Note_Result_Known(ledger, "調整した計算結果\r\n", std::nullopt).ok);
    EXPECT_FALSE(Unsaved());
    // Adjusted again: whose it is still, through the notes.
    Edit("もう一度調整した計算結果\r\n");
    ASSERT_TRUE(Unsaved());
    EXPECT_TRUE(Unsaved()->owner);
    // Another put there since that nimboEdit did not write: no adjustment, and an edit of it is no longer the
    // first owner's.
    Put("ほかの計算結果\r\n");
    EXPECT_FALSE(Unsaved());
    Edit("ほかの計算結果を調整したもの\r\n");
    ASSERT_TRUE(Unsaved());
    EXPECT_FALSE(Unsaved()->owner);
    // Written back to bytes known: nothing to lose.
    Edit("計算結果\r\n");
    EXPECT_FALSE(Unsaved());
}

// nimboEdit's notes end with the session (logging out, the machine restarted); the ledger does not. Bytes it
// does not know are then asked about whoever wrote them, as the owner Valkaro last put there's; bytes it
// knows are not, and with neither notes nor ledger nothing is, unless the ledger was kept where the end of
// the session empties it too: gone with the notes, it knows nothing, and says why. (With the notes gone, an
// adjustment was no longer one; kept in the runtime folder, the ledger went with them, and an adjustment
// was written over unasked.)
TEST_F(Ledger, AnAdjustmentOutlastsNimboEditsNotes) {
    const File_Version calculated = Put("計算結果\r\n");
    ASSERT_TRUE(Note_Result_Known(ledger, "計算結果\r\n",
                                  Result_Owner{See_File(temp / "P.ork"), {}, calculated, calculated, false})
                    .ok);
    Edit("調整した計算結果\r\n");
    fs::remove(notes);
    const auto adjusted = Unsaved();
    ASSERT_TRUE(adjusted);
    ASSERT_TRUE(adjusted->owner);
    EXPECT_EQ(adjusted->owner->project.path, temp / "P.ork");

    Put("計算結果\r\n");
    EXPECT_FALSE(Unsaved());
    Put("調整した計算結果\r\n");
    fs::remove(ledger);
    EXPECT_FALSE(Unsaved());
    const auto not_lasting = Unsaved_Result_Now(result, notes, ledger, false);
    ASSERT_TRUE(not_lasting);
    EXPECT_FALSE(not_lasting->owner);
    EXPECT_EQ(not_lasting->ledger, Ledger_Read::State::Damaged);
    EXPECT_EQ(not_lasting->ledger_message,
              "計算結果の記録を、ログアウトや再起動のあとも残るフォルダに置けません。");
    // Standing, such a ledger tells what it knows.
    ASSERT_TRUE(Note_Result_Known(ledger, "調整した計算結果\r\n", std::nullopt).ok);
    EXPECT_FALSE(Unsaved_Result_Now(result, notes, ledger, false));
}

// A ledger missing or damaged loses nothing: what nimboEdit wrote is asked about, and a damaged one says
// why; the next note begins it anew. One of more versions than are kept reads as damaged.
TEST_F(Ledger, AMissingOrDamagedLedgerLeavesEveryAdjustmentUnsaved) {
    Put("計算結果\r\n");
    Edit("調整した計算結果\r\n");
    ASSERT_TRUE(Unsaved());
    EXPECT_EQ(Unsaved()->ledger, Ledger_Read::State::Absent);
    const struct {
        const char* name;
        std::string text;
    } damaged[] = {
        {"empty", ""},
        {"no heading", "known " + Digest_Text(Digest_Of("x")) + "\r\n"},
        {"a line that does not read", "valkaro-result-ledger 1\r\nknown xyz\r\n"},
        {"cut short in a digest",
         "valkaro-result-ledger 1\r\nknown " + Digest_Text(Digest_Of("調整した計算結果\r\n")).substr(0, 40)},
        {"a project without an owner", "valkaro-result-ledger 1\r\nproject - 0 - P.ork\r\n"},
        {"given up without an owner", "valkaro-result-ledger 1\r\ngiven-up\r\n"},
    };
    for (const auto& d : damaged) {
        SCOPED_TRACE(d.name);
        temp.Write("ledger", d.text);
        const auto unsaved = Unsaved();
        ASSERT_TRUE(unsaved);
        EXPECT_EQ(unsaved->ledger, Ledger_Read::State::Damaged);
        EXPECT_EQ(unsaved->ledger_message, ledger.string() + " は計算結果の記録として読めません。");
    }
    ASSERT_TRUE(Note_Result_Known(ledger, "調整した計算結果\r\n", std::nullopt).ok);
    EXPECT_FALSE(Unsaved());

    Result_Ledger full;
    for (std::size_t n = 0; n <= Max_Known_Results; ++n) full.saved.push_back(Digest_Of(std::to_string(n)));
    EXPECT_FALSE(Result_Ledger_From_Text(Result_Ledger_Text(full)));
    full.saved.pop_back();
    EXPECT_TRUE(Result_Ledger_From_Text(Result_Ledger_Text(full)));
}

// The newest versions are kept, a version known again becoming the newest; the owner, with a project file,
// the file Ｅｄｉｔで開く copied, both versions and whether it was given up, reads back as it was written, a
// path with blanks too.
TEST_F(Ledger, TheNewestVersionsAndTheOwnerReadBackAsWritten) {
    for (std::size_t n = 0; n < Max_Known_Results; ++n)
        ASSERT_TRUE(Note_Result_Known(ledger, std::to_string(n), std::nullopt).ok);
    ASSERT_TRUE(Note_Result_Known(ledger, "0", std::nullopt).ok);
    temp.Write("業務 A.ork", "業務");
    const File_Version put = Put("計算結果\r\n");
    const Result_Owner owner{See_File(temp / "業務 A.ork"), temp / "業務 A.dat", put, Version_Of(result),
                             true};
    ASSERT_TRUE(Note_Result_Known(ledger, "new", owner).ok);
    const Ledger_Read read = Read_Result_Ledger(ledger);
    ASSERT_EQ(read.state, Ledger_Read::State::Read);
    ASSERT_EQ(read.ledger.saved.size(), Max_Known_Results);
    EXPECT_EQ(read.ledger.saved.front(), Digest_Of("2"));
    EXPECT_EQ(read.ledger.saved[Max_Known_Results - 2], Digest_Of("0"));
    EXPECT_EQ(read.ledger.saved.back(), Digest_Of("new"));
    EXPECT_EQ(read.ledger.owner, owner);
    ASSERT_TRUE(owner.project.digest);
    // Only the owner changes.
    const Result_Owner next{See_File(temp / "その他.ork"), {}, put, put, false};
    ASSERT_TRUE(Note_Result_Owner(ledger, next).ok);
    EXPECT_EQ(Read_Result_Ledger(ledger).ledger.owner, next);
    EXPECT_EQ(Read_Result_Ledger(ledger).ledger.saved, read.ledger.saved);
    // With no folder of the user's own, nothing can be noted, and nothing is read.
    EXPECT_FALSE(Note_Result_Owner({}, next).ok);
    EXPECT_EQ(Read_Result_Ledger({}).state, Ledger_Read::State::Absent);
}

}  // namespace
