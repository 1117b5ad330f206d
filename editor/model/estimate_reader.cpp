#include "editor/model/estimate_reader.h"

#include <optional>
#include <utility>

#include "common/code_page.h"
#include "common/cp932_file.h"
#include "common/file_limits.h"
#include "common/regular_file.h"
#include "editor/model/field_scanner.h"
#include "editor/model/stretch_reader.h"

namespace editor {

Read_Report Read_Error_Report(const std::string& path_text, std::string detail, bool ends_early) {
    return {false, path_text + "にエラーがありました。終了します。", "入力データチェック", std::move(detail),
            ends_early};
}

Read_Report Handed_Replaced_Report(std::string message) {
    return {false, std::move(message), "入力データチェック", {}, false};
}

namespace {

// The largest result file read: far above any statement.
constexpr std::uintmax_t Max_File_Bytes = 256u << 20;
constexpr const char* Out_Of_Memory = "ファイルを読むためのメモリが足りません";
constexpr const char* Cut_In_Last_Value = "ファイルが途中で切れています（最後の値の途中で終わっています）";
// A file of this size or more is checked for CP932 on a thread of its own while it is read; below it, a
// thread would cost more than it saves.
constexpr std::size_t Check_Beside_From = std::size_t{1} << 20;
// A file of this size or more is read into memory mapped for it alone, on huge pages
// (common::Read_File_Mapped). The heap maps a block this large afresh every time (glibc's mmap threshold
// goes no higher), a 4 KB page fault at a time; a smaller file mostly reads into memory the heap holds.
constexpr std::uintmax_t Map_From = std::uintmax_t{32} << 20;

// The reading of a text: UTF-8, or the file's CP932 bytes found good when `cp932` (`decoded_size` is the
// length of the text decoded, which the limits count by). `give_back` as Text_Reading takes it. With a
// `check` of the bytes going on beside, nothing is read into the model, and `not_cp932` is set, when it finds
// them bad. With `read_again` the records of a text whose memory is given back may be read in stretches;
// where that fails after memory was given back, nothing is read into the model and `read_again` is set.
Read_Report Read_Text(std::string_view text, bool cp932, std::size_t decoded_size, bool give_back,
                      const std::string& path_text, Estimate_Model& model, const Reader_Settings& settings,
                      Cp932_Check* check = nullptr, bool* not_cp932 = nullptr, bool* read_again = nullptr) {
    Read_State state;
    state.head_blocks = model.Head_Blocks;
    state.statement_head = model.Statement_Head;
    state.work_path = model.Work_Path;
    // A text of 2 GB or more never comes from a file (see Max_File_Bytes): it is refused as too large.
    if (decoded_size >= 0x7FFFFFFFu) return Read_Error_Report(path_text, Out_Of_Memory);
    Read_Report cut;
    // Every value the calculation and the editor write ends its line: a file that does not end with a line
    // end was cut inside its last value (a name cut short would otherwise read as a whole one). Where a
    // file cut short is kept, it is read up to its last line end.
    if (!text.empty() && text.back() != '\n' && text.back() != '\r') {
        if (!settings.keep_cut_short) return Read_Error_Report(path_text, Cut_In_Last_Value, true);
        const std::size_t last = text.find_last_of("\r\n");
        text = last == std::string_view::npos ? std::string_view() : text.substr(0, last + 1);
        if (cp932)
            decoded_size = common::Cp932_Utf8_Size(text).value_or(0);
        else
            decoded_size = text.size();
        cut.detail = Cut_In_Last_Value;
        cut.cut_short = true;
    }
    std::optional<Read_Report> failed;
    try {
        Read_Result_Text({.text = text,
                          .cp932 = cp932,
                          .decoded_size = decoded_size,
                          .give_back = give_back,
                          .check = check,
                          .read_again = read_again != nullptr,
                          .dialect = &settings.dialect,
                          .keep_cut_short = settings.keep_cut_short,
                          .stretch_from = settings.stretch_from},
                         state);
    } catch (const Read_Again&) {
        // Only after the check found the bytes good.
        *read_again = true;
        return {};
    } catch (const Not_Cp932&) {
        // The check, asked below, says so.
    } catch (const Read_Failure& failure) {
        // A file cut short in the filling pass has its lists sized and filled as far as it goes.
        if (!(settings.keep_cut_short && failure.end_of_file && state.filling)) {
            failed = Read_Error_Report(path_text, failure.detail, failure.ends_early);
        } else {
            cut.detail = failure.detail;
            cut.cut_short = true;
        }
    } catch (const std::bad_alloc&) {
        failed = Read_Error_Report(path_text, Out_Of_Memory);
    }
    if (check && !check->Result()) {
        *not_cp932 = true;
        return {};
    }
    if (failed) return *failed;
    model.Estimate_Tables = std::move(state.tables);
    model.Head_Blocks = state.head_blocks;
    model.Statement_Head = state.statement_head;
    model.Corr15_Flag = state.corr15_flag;
    model.Progress_Scale = state.progress_scale;
    model.Grand_Total = 0;
    model.Totals_Valid = false;  // the totals are those of the statement read before
    return cut;
}

// The file's bytes read as Read_Text reads them: bytes that are not CP932 fail as the decoding of the whole
// file fails, with the codec's message.
Read_Report Read_Bytes(std::string_view bytes, bool give_back, const std::string& path_text,
                       Estimate_Model& model, const Reader_Settings& settings, bool* read_again = nullptr) {
    // A large file is checked beside its reading; one that does not end its last line is checked first, as
    // its reading measures again what comes before its last line end. Three bytes of UTF-8 at most for each
    // byte keep the length decoded below what Read_Text refuses.
    if (bytes.size() >= Check_Beside_From && bytes.size() < 0x7FFFFFFFu / 3 &&
        (bytes.back() == '\n' || bytes.back() == '\r')) {
        Cp932_Check check(bytes);
        bool not_cp932 = false;
        Read_Report report = Read_Text(bytes, true, bytes.size(), give_back, path_text, model, settings,
                                       &check, &not_cp932, read_again);
        if (!not_cp932) return report;
    } else if (const std::optional<std::size_t> decoded_size = common::Cp932_Utf8_Size(bytes)) {
        return Read_Text(bytes, true, *decoded_size, give_back, path_text, model, settings, nullptr, nullptr,
                         read_again);
    }
    common::Read_Result decoded;
    try {
        decoded = common::Decode_Cp932_Bytes(std::filesystem::path(path_text), bytes);
    } catch (const std::bad_alloc&) {
        return Read_Error_Report(path_text, Out_Of_Memory);
    }
    if (!decoded.ok) return Read_Error_Report(path_text, decoded.message);
    return Read_Text(decoded.text, false, decoded.text.size(), false, path_text, model, settings);
}

}  // namespace

Read_Report Estimate_Text_Read(std::string_view text, const std::string& path_text, Estimate_Model& model,
                               const Reader_Settings& settings) {
    return Read_Text(text, false, text.size(), false, path_text, model, settings);
}

Read_Report Estimate_Bytes_Read(std::string_view bytes, const std::string& path_text, Estimate_Model& model,
                                const Reader_Settings& settings) {
    return Read_Bytes(bytes, false, path_text, model, settings);
}

Read_Report Estimate_File_Read(const std::filesystem::path& path, Estimate_Model& model,
                               const Reader_Settings& settings) {
    const std::string path_text = path.string();
    // `again` as Read_Bytes takes `read_again`.
    auto read = [&](bool* again) -> Read_Report {
        if (auto problem = common::Whole_File_Problem(path, Max_File_Bytes))
            return Read_Error_Report(path_text, *problem);
        // A very large file is read into memory of its own: on huge pages it costs a few page faults where
        // the heap would fault once every 4 KB, and a fault costs more than reading the 4 KB.
        std::error_code size_error;
        const std::uintmax_t size = std::filesystem::file_size(path, size_error);
        if (!size_error && size >= Map_From) {
            common::Mapped_Read_Result mapped =
                common::Read_File_Mapped(path, common::Default_Max_File_Bytes, settings.handed);
            if (mapped.replaced) return Handed_Replaced_Report(std::move(mapped.message));
            if (!mapped.ok) return Read_Error_Report(path_text, mapped.message);
            const std::string_view bytes = mapped.bytes.View();
            return Read_Bytes(bytes, bytes.size() >= settings.give_back_from, path_text, model, settings,
                              again);
        }
        common::Read_Result file;
        try {
            file = common::Read_File_Bytes(path, common::Default_Max_File_Bytes, settings.handed);
        } catch (const std::bad_alloc&) {
            return Read_Error_Report(path_text, Out_Of_Memory);
        }
        if (file.replaced) return Handed_Replaced_Report(std::move(file.message));
        if (!file.ok) return Read_Error_Report(path_text, file.message);
        // The bytes are this reading's own: for a large statement the filling pass gives back what it has
        // passed, so that memory stays within a few times the file. Below that size the pages given back
        // would only be faulted in again by the next allocation: a smaller file is read faster whole.
        return Read_Bytes(file.text, file.text.size() >= settings.give_back_from, path_text, model, settings,
                          again);
    };
    // A large statement's records are read in stretches side by side, each giving back what it has passed;
    // where they could not be read apart once memory was given back, the file is read again in one go.
    bool again = false;
    Read_Report report = read(&again);
    return again ? read(nullptr) : report;
}

}  // namespace editor
