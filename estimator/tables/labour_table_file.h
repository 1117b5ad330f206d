// Labour_Table_File: one labour-productivity table ("*.bug") in its short, full or agricultural-surveying
// layout, read into and written from Labour_Table_Buffer. Every reader of table files goes through here.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "estimator/project/global_block.h"
#include "estimator/tables/table_names.h"

namespace valkaro::tables {

using Labour_Table_Buffer = Labour_Table_Buffer_Record;

// Outcome of a read. `message` names what went wrong and where (file, line, field); empty when ok.
struct Table_Read_Result {
    bool ok = false;
    bool missing = false;  // the file (or its folder) does not exist
    bool cut_short = false;  // the file was read but ends before its last field: the table holds what it had
    // Every field was read, but a figure does not read (a text that is not a number, or one beyond every
    // number): the table holds the others, and that one as it was. Nothing is priced from such a table.
    bool bad_figures = false;
    bool changing = false;  // the file kept changing and was not read
    double version = 0;    // as read; 0 when the read stopped before it
    std::string message;
    // Why the table was not read, without the file's name (what a run's report says after it); empty when
    // ok and for a missing file.
    std::string reason;
};

struct Table_Write_Result {
    bool ok = false;
    std::string message;  // why it failed, or a character the code page could not hold
    std::string notice;   // of a write that went through: who can no longer write the table (Write_Result)
};

// Reads the fields of `format`'s layout from a decoded text into `table`, in file order. Tags are taken
// and not compared. The version read decides the optional blocks: short layout, page block from 2 (and
// 15 crew rows in a design-family file of version 0); full layout, the material rate and four empty lines
// from 1 and the page block from 2; agricultural-surveying layout, SAGYOURYOU values 2 to 4 and two empty
// lines only at version 1 (values 1 to 4 go to Daily_Output, Material_Rate, Work_Amount_3 and
// Work_Amount_4). The read stops at the first field that is missing; `table` then holds what was read before
// it and keeps its other values. Every figure is a number as list input writes one (a sign, digits with
// one point, an exponent), or empty (0). A figure that is not is named with
// its line and row (`bad_figures`), and the read goes on with the next.
Table_Read_Result Parse_Labour_Table(std::string_view text, const Table_Format& format,
                                     Labour_Table_Buffer& table);

// The file text of `table` in `format`'s layout and version, UTF-8 with CR LF. Every row is written,
// whatever part of it an editor shows; a text that holds "," is written inside double quotes, so it reads
// back as it was, and a line break becomes a blank.
std::string Compose_Labour_Table(const Labour_Table_Buffer& table, const Table_Format& format);

// Buka_Read: the file at `path` (found without regard to letter case), CP932, parsed as above. A message
// names the file and what is wrong.
Table_Read_Result Buka_Read(const std::filesystem::path& path, const Table_Format& format,
                            Labour_Table_Buffer& table);

// The first crew figure below 0 of `table`, in file order: a figure that counts what one base quantity
// takes and that the engines multiply into a line's amount (the person-days of "BUKAKARI" and "ROUMUHI",
// the quantity of a "ZAIRYOU" or "KIKAI" row), named by its section, row, the row's name and the figure as
// written, or a figure a line is priced by (a rate of "HIMOKU", the base quantity of "KIJYUN", the rate of
// "ZATUHIN", the materials or sundry-equipment rate of "SAGYOURYOU"), named by its section and the figure;
// empty when there is none. Such a figure prices no line: the engines would drop the line without a word,
// or price it (or the whole entry, over a base below 0) below 0. A calculation run does not price from a
// table that holds one, and says this; the table editors read and keep it as written. Flags ("GAINAI" -1:
// not set), a unit position ("-1": none chosen), the work amounts nothing is priced by and the page block
// are no such figures and read as they are.
std::string Crew_Figure_Below_Zero(const Labour_Table_Buffer& table);

// Within a calculation run, the table a whole read of the file gives a new table, read and parsed once for
// the run and shared by every item that prices from it: the same values as a new Labour_Table_Buffer after
// Buka_Read. Null outside a run, or when the file is missing or stops early (Buka_Read then says how);
// `result` is Buka_Read's otherwise. The table lives until the run ends or a table is written.
const Labour_Table_Buffer* Run_Table(const std::filesystem::path& path, const Table_Format& format,
                                     Table_Read_Result& result);

// Buka_Write: replaces the file at `path` whole with `table` in `format`'s layout; a failed write leaves
// the old file as it was and says why.
Table_Write_Result Buka_Write(const std::filesystem::path& path, const Table_Format& format,
                              const Labour_Table_Buffer& table);

}  // namespace valkaro::tables
