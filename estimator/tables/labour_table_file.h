// Labour_Table_File: one labour-productivity table ("*.bug") in its short, full or agricultural-surveying
// layout, read into and written from Labour_Table_Buffer. Every reader of table files goes through here.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "estimator/project/global_block.h"
#include "estimator/tables/table_names.h"

namespace valkaro::tables {

using Labour_Table_Buffer = Labour_Table_Buffer_Record;

// Where a figure stands: the place of its member within Labour_Table_Buffer, the same in every table, so that
// what is noted of a figure of one table finds that figure in a copy of it.
using Figure_Place = std::size_t;
Figure_Place Place_Of(const Labour_Table_Buffer& table, const double& figure);
Figure_Place Place_Of(const Labour_Table_Buffer& table, const std::string& figure);

// A figure the table does not hold as the file wrote it, or holds but nothing is priced from: one that did
// not read as a number (its member keeps what it held), or one that prices a line and does not price it
// (blank, held as 0; below 0; a quantity or loss rate that is not a number as written). `text` is the
// figure as the file wrote it, byte for byte; `where` names it by its section, row and place ("KIJYUN の値",
// "ROUMUHI 1行目「足場設置・撤去」の 2 番目の値", "ZAIRYOU 1行目「足場材」の数量").
struct Written_Figure {
    Figure_Place place = 0;
    std::string text;
    std::string where;
    bool operator==(const Written_Figure&) const = default;
};
// Such figures of one table, in file order.
using Figures_As_Written = std::vector<Written_Figure>;
// The figure at `place`, or null.
const Written_Figure* Find_Figure(const Figures_As_Written& figures, Figure_Place place);

// Outcome of a read. `message` names what went wrong and where (file, line, field); empty when ok.
struct Table_Read_Result {
    bool ok = false;
    bool missing = false;  // the file (or its folder) does not exist
    bool cut_short = false;  // the file was read but ends before its last field: the table holds what it had
    // Every field was read, but a figure does not read (a text that is not a number, or one beyond every
    // number): the table holds the others, and that one as it was. Nothing is priced from such a table.
    bool bad_figures = false;
    bool changing = false;  // the file kept changing and was not read
    // Every field of the layout was read, at a version that reads: the table holds the whole file, but for
    // the figures of `as_written` (so `ok`, or `bad_figures` or `unpriced` with its version read). A table
    // editor writes back no table that was not read whole: what it did not read would be lost.
    bool whole = false;
    // Every figure reads, but one that prices a line does not price it (or a priced row's unit position
    // names no unit): the first, in file order, named by its section, its row (with the row's name) and the
    // figure as written; empty when there is none (see Parse_Labour_Table). Buka_Read does not take such a
    // table as read: nothing is priced from it.
    std::string unpriced;
    double version = 0;  // as read; 0 when the read stopped before it
    // Every figure read that did not read, or prices no line, as written (none from a read within a run):
    // what a table editor shows and writes back of them unless the estimator types another.
    Figures_As_Written as_written;
    std::string message;
    // Why the table was not read, without the words "歩掛ファイル" (what a run's report says after the file's
    // name): a file that could not be opened or is not there, as the file's reader says it (with its path:
    // "… がありません。"), or what is wrong inside it; empty when ok.
    std::string reason;
};

struct Table_Write_Result {
    bool ok = false;
    std::string message;  // why it failed
    std::string notice;   // of a write that went through, as Write_Result's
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
//
// A table read whole is held to one rule besides, by every reader of a table: a figure that prices a line
// is a number as written, 0 or more. Those figures are the ones an engine multiplies into a line's amount
// or prices a line by, in every layout: the person-days of "BUKAKARI" and "ROUMUHI", the "HIMOKU" rates,
// the base quantity of "KIJYUN" (blank it would be the item's own quantity, below 0 it would price the whole
// entry below 0), the "ZATUHIN" rate, the materials or sundry-equipment rate (the second "SAGYOURYOU"
// value), and the quantity of a "ZAIRYOU" or "KIKAI" row and, in the full layout, a material's loss rate
// (texts, which the engines take by their leading number). Blank (for a loss rate: no loss, as the shipped
// tables write it), not a number as written ("1.2.3", "１", "abc", too large) or below 0, such a figure is
// named in `unpriced`, and the parse still reads the table as written (`ok` says only that every field was
// read and every figure is a number): the table editors show it so. So is the unit position of a row with
// a code or a name, which the engines print the unit of, where it is not a whole number of the unit list
// as written (blank, "1.5", "１", "abc", beyond Unit_List); "-1" is no unit chosen. A row of neither code
// nor name prices nothing, and the flags ("GAINAI" -1: not set), the daily output and the work amounts
// nothing is priced by, the sixth text of a machine row and the page block are no such figures: they read
// as they stand. Every figure that does not read, and every one these rules name, goes into `as_written`
// with its text as written.
Table_Read_Result Parse_Labour_Table(std::string_view text, const Table_Format& format,
                                     Labour_Table_Buffer& table);

// How a message names the figure at `place` of `table` in `format`'s layout, as a read names it ("KIJYUN の
// 値", "BUKAKARI 3行目「観測」の 2 番目の値", "ZAIRYOU 1行目「足場材」の数量"); empty where no figure stands.
std::string Figure_Name(const Labour_Table_Buffer& table, const Table_Format& format, Figure_Place place);

// The file text of `table` in `format`'s layout and version, UTF-8 with CR LF. Every row is written,
// whatever part of it an editor shows; a text that holds "," is written inside double quotes, so it reads
// back as it was, and a line break becomes a blank. A number figure of `as_written` is written as the file
// wrote it, whatever its member holds, so that it reads back as the same text: a figure an editor could not
// read is never written back as a number it does not hold (a blank as 0).
std::string Compose_Labour_Table(const Labour_Table_Buffer& table, const Table_Format& format,
                                 const Figures_As_Written& as_written = {});

// Buka_Read: the file at `path` (found without regard to letter case), CP932, parsed as above. A message
// names the file and what is wrong. A table with a figure that prices no line is not read (`unpriced`,
// the reason that figure): outside a run (the table editors) `table` holds it as written, every figure
// in it; within a run nothing of it is assigned, and the run notes it among the tables it could not read.
Table_Read_Result Buka_Read(const std::filesystem::path& path, const Table_Format& format,
                            Labour_Table_Buffer& table);

// Within a calculation run, the table a whole read of the file gives a new table, read and parsed once for
// the run and shared by every item that prices from it: the same values as a new Labour_Table_Buffer after
// Buka_Read. Null outside a run, or when Buka_Read would not read it (and then says why);
// `result` is Buka_Read's otherwise. The table lives until the run ends or a table is written.
const Labour_Table_Buffer* Run_Table(const std::filesystem::path& path, const Table_Format& format,
                                     Table_Read_Result& result);

// Buka_Write: replaces the file at `path` whole with `table` in `format`'s layout (the figures of
// `as_written` as Compose_Labour_Table writes them); a failed write leaves the old file as it was and says
// why.
Table_Write_Result Buka_Write(const std::filesystem::path& path, const Table_Format& format,
                              const Labour_Table_Buffer& table, const Figures_As_Written& as_written = {});

}  // namespace valkaro::tables
