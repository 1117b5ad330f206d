#include "common/tape_file_stream.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <filesystem>
#include <future>
#include <mutex>
#include <string>

#include "common/code_page.h"
#include "common/file_replace.h"
#include "common/seq_file.h"
#include "common/worker_threads.h"
#include "support/file_size_limit.h"
#include "support/temp_folder.h"

namespace {
namespace fs = std::filesystem;
using common::Tape_File_Stream;

// Entries of a result file: several texts and numbers a line, among them a text with a comma, a line break
// and a character CP932 cannot hold. `Writer` is a Seq_Writer or a stream's tape.
template <class Writer>
void Write_Entries(Writer& w, int first, int count) {
    for (int i = first; i < first + count; ++i) {
        w.String("$K001");
        w.Integer(i);
        w.Row_String(i % 7 == 0 ? "測量,補正" : "直接人件費");
        w.Row_String(i % 11 == 0 ? "改\r\n行" : "主任技師");
        w.Row_Double(i * 0.25);
        w.Row_Integer(-i);
        w.End_Row();
        if (i % 97 == 0) w.String("絵文字😀");
        w.Double(47800.5 + i);
    }
}

template <class Stream>
void Record(Stream& stream, int count) {
    for (int i = 0; i < count; ++i) {
        Write_Entries(stream.Tape(), i, 1);
        stream.Piece_Done();
    }
}

std::string Expected_Bytes(const std::string& head, int count) {
    common::Seq_Writer w;
    w.Raw(head);
    Write_Entries(w, 0, count);
    return common::Utf8_To_Cp932_Lossy(w.Text()).text;
}

std::size_t Files_In(const fs::path& folder) {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

class Tape_Stream : public ::testing::Test {
  protected:
    test_support::Temp_Folder temp;
    const fs::path file = temp.Path() / "kekka.dat";
};

TEST_F(Tape_Stream, WritesTheBytesOfOneWriterConvertedWhateverItsSize) {
    // From a file that never hands a tape over, through ones that hand over the first, small tapes only,
    // to one of many pieces, each cut into parts that several threads make at once.
    for (const int count : {0, 1, 50, 600, 1500, 20000, 60000}) {
        test_support::Write_Bytes(file, "old");
        {
            Tape_File_Stream stream(file);
            ASSERT_TRUE(stream.Ok());
            stream.Tape().Raw("$HEAD1\r\n");
            Record(stream, count);
            const common::Write_Result r = stream.Finish();
            ASSERT_TRUE(r.ok) << r.message;
        }
        const std::string bytes = test_support::Read_Bytes(file);
        EXPECT_TRUE(bytes == Expected_Bytes("$HEAD1\r\n", count)) << count << " entries";
        EXPECT_EQ(Files_In(temp.Path()), 1u) << count << " entries";
    }
}

TEST_F(Tape_Stream, TheCallerFinishesAloneWhileEveryWorkerIsBusy) {
    // Every worker thread held by a job of its own: the caller makes the file, the text of every piece
    // handed over and of the last tape, and puts the file in place, rather than wait for a worker.
    std::promise<void> release;
    const std::shared_future<void> released = release.get_future().share();
    std::mutex mutex;
    std::condition_variable started_cv;
    std::size_t started = 0;
    const std::size_t workers = common::Worker_Thread_Count();
    for (std::size_t i = 0; i < workers; ++i) {
        ASSERT_TRUE(common::Run_On_Worker([&, released] {
            {
                std::lock_guard lock(mutex);
                ++started;
            }
            started_cv.notify_all();
            released.wait();
        }));
    }
    {
        std::unique_lock lock(mutex);
        started_cv.wait(lock, [&] { return started == workers; });
    }
    test_support::Write_Bytes(file, "old");
    // More pieces than the stream holds waiting: the caller makes room for the next one itself.
    constexpr int Count = 100000;
    auto finished = std::async(std::launch::async, [this] {
        Tape_File_Stream stream(file);
        stream.Tape().Raw("$HEAD1\r\n");
        Record(stream, Count);
        return stream.Finish();
    });
    const bool alone = finished.wait_for(std::chrono::seconds(20)) == std::future_status::ready;
    release.set_value();
    const common::Write_Result r = finished.get();
    common::Wait_For_Workers();
    EXPECT_TRUE(alone) << "the stream waited for a worker thread";
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_TRUE(test_support::Read_Bytes(file) == Expected_Bytes("$HEAD1\r\n", Count));
    EXPECT_EQ(Files_In(temp.Path()), 1u);
}

TEST_F(Tape_Stream, AStreamNotFinishedLeavesTheOldFile) {
    // Dropped at once, while its temporary file may still be being made, and after many pieces.
    for (const int count : {0, 30000}) {
        test_support::Write_Bytes(file, "old");
        {
            Tape_File_Stream stream(file);
            Record(stream, count);
        }
        EXPECT_EQ(test_support::Read_Bytes(file), "old");
        EXPECT_EQ(Files_In(temp.Path()), 1u);
    }
}

TEST_F(Tape_Stream, FailuresKeepTheOldFileAndSayWhy) {
    // No folder to make the temporary file in.
    {
        Tape_File_Stream stream(temp.Path() / "missing" / "kekka.dat");
        EXPECT_FALSE(stream.Ok());
        Record(stream, 30000);
        const common::Write_Result r = stream.Finish();
        EXPECT_FALSE(r.ok);
        EXPECT_NE(r.message.find("kekka.dat"), std::string::npos);
    }
    // A write that fails part way, on one of the threads (the file-size limit stands in for a full disk).
    test_support::Write_Bytes(file, "old");
    common::Write_Result r;
    {
        const test_support::File_Size_Limit limit(100000);
        ASSERT_TRUE(limit.Set());
        Tape_File_Stream stream(file);
        Record(stream, 60000);
        r = stream.Finish();
    }
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.message.find("kekka.dat"), std::string::npos);
    EXPECT_EQ(test_support::Read_Bytes(file), "old");
    EXPECT_EQ(Files_In(temp.Path()), 1u);
}

TEST_F(Tape_Stream, AFileReplacementTakesItsBytesInPieces) {
    test_support::Write_Bytes(file, "old");
    {
        common::File_Replacement dropped(file);
        dropped.Append("never");
    }
    EXPECT_EQ(test_support::Read_Bytes(file), "old");
    EXPECT_EQ(Files_In(temp.Path()), 1u);
    common::File_Replacement replacement(file);
    replacement.Append("first,");
    const int flush_fd = replacement.Duplicate_Descriptor();
    ASSERT_GE(flush_fd, 0);
    EXPECT_EQ(::fdatasync(flush_fd), 0);
    ::close(flush_fd);
    replacement.Append("second");
    ASSERT_TRUE(replacement.Commit().ok);
    EXPECT_EQ(test_support::Read_Bytes(file), "first,second");
    EXPECT_EQ(Files_In(temp.Path()), 1u);
}

}  // namespace
