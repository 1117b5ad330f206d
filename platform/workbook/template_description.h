// Workbook templates written as readable text, one line per cell or per range property, so that a template
// can be reviewed and diffed; the build turns the text into the template's .xlsx content.
//
// The text is UTF-8 (a byte-order mark is skipped), lines end with LF or CR LF. A line holds a keyword and
// its arguments separated by blanks; a line whose first non-blank character is # is a comment, and blank
// lines are skipped. An argument is a word without blanks, or a text in double quotes ("" stands for one
// quote; a backslash is an ordinary character, so "\\#,##0;" is the yen format). Rows and columns are
// written as the sheet names them: 5, 5:24, B, B:D, B5, B5:J24.
//
//   style NAME PROPS...        a named set of cell properties, for "style NAME" in later lines
//   sheet NAME                 adds a sheet; the lines below describe it, up to the next "sheet"
//   active                     this sheet is the workbook's active sheet (otherwise the first one)
//   default-row-height PT      default-column-width CHARS
//   column COLS [width CHARS] [hidden] [PROPS...]   width in characters; PROPS become the column format
//   row ROWS [height PT] [hidden]
//   cell REF VALUE             VALUE: a number (12.5), a "text", or a formula: everything from "=" to the
//                              end of the line. On a range, every cell gets the value; a formula is filled
//                              in with its relative references moved, as a selection filled at once.
//                              In a text or a formula, ${NAME} stands for the value the build gives NAME
//                              (Description_Values), so that a figure the code holds is written in one place.
//   format RANGE PROPS...      properties laid over what the cells have
//   merge RANGE [rows]         rows: each row of the range is merged on its own (B5:D7 rows is B5:D5,
//                              B6:D6 and B7:D7)
//   comment REF "text"
//   page orientation portrait|landscape
//   page paper A4|A3|A5|B4|B5|B4-ISO|B5-ISO|Letter|... or the file format's paper code
//   page scale PERCENT         page fit WIDE TALL (0 = as many as needed)
//   page margins [left N] [right N] [top N] [bottom N] [header N] [footer N]   inches, or centimetres
//                              with "cm" after the number (1.9cm)
//   page center horizontal|vertical|both
//   page print-area RANGE      page breaks ROW...  (a page ends after each row)
//   page header "&C&P"         page footer "..."   (the file format's header and footer codes)
//
// PROPS, applied in order: style NAME | font NAME | size PT | bold | italic | underline | plain (none of
// the three) | align general|left|center|right|fill|justify|center-continuous|distributed |
// valign top|center|bottom|justify|distributed | wrap | shrink | format "CODE" | era-date (the format
// Era_Date_Format, which the workbook builders write too) |
// border SIDES none|thin|medium|dashed|dotted|thick|double|hair | fill RRGGBB|none.
// SIDES: left, right, top, bottom or all of every cell; on a "format" line also outline (the edges of the
// range) and inside (the edges between its cells).
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/workbook/workbook.h"

namespace workbook {

// One description text and the name its errors give (the file name).
struct Description_Source {
    std::string name;
    std::string text;
};

// The workbook a description builds, or why it could not be built: "<file>:<line>: <reason>: 「<token>」".
struct Description_Result {
    std::unique_ptr<Workbook> book;
    std::string message;
    bool ok() const { return book != nullptr; }
};

// The values a build gives the names a description writes as ${NAME}; a name it does not give is an error.
using Description_Values = std::map<std::string, std::string, std::less<>>;

// Builds one workbook from the sources in order; sheets and named styles of one source carry on into the
// next. The first error stops the build.
Description_Result Build_From_Description(const std::vector<Description_Source>& sources,
                                          const Description_Values& values = {});
// The same from files.
Description_Result Build_From_Description_Files(const std::vector<std::filesystem::path>& files,
                                                const Description_Values& values = {});

}  // namespace workbook
