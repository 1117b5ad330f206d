// Why a file could not be read or written, in Japanese words for the user: the system's reasons and the
// estimate reader's refusals. nimboEdit and brevak read the same result file and say the same of it.
#pragma once

#include <filesystem>
#include <string>

namespace common {

// The reason of a file failure in Japanese words (the system's reasons named in the text), or the text
// as it is when it names none of them.
std::string Japanese_Reason(const std::string& reason);

// Where and why the estimate reader refused a file (its report's `detail`), in Japanese words:
// "12 行目：…". A detail that is already Japanese comes back as it is.
std::string Read_Detail_Text(const std::string& detail);

// What a write that went through tells (the `notice` of Write_Result and of the reports built on it), in
// Japanese, one sentence a line, each naming the file: a text it changed because the file cannot hold one of
// its characters, somebody who could write the file it replaced and cannot write the new one. Every window
// that writes shows it once the write is done, as it shows a failure's message.

// The notice of a text written with a character the code page cannot hold turned into "?".
std::string Replaced_Characters_Notice(const std::filesystem::path& path);
// Adds a sentence to a notice, on a line of its own.
void Add_Notice(std::string& notice, const std::string& said);

}  // namespace common
