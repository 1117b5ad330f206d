// A print to a PDF file in a process of its own, as the programs print when the user chooses a file instead
// of a printer: `pdf_print_program page|sheets <file> [other-user] [limit=<bytes>]`. "page" draws three
// pages of lines on the page printer (Valkaro's prints), "sheets" prints a workbook's statement sheet
// (nimboEdit's and brevak's). "other-user" prints as the user nobody, "limit=" lets no file grow past that
// size (a disk that fills while the document is written). Prints the message of a failed print and exits 1;
// exits 0 when printed, 125 when it could not become the other user. For the tests of what another user may
// put at the chosen file's name, and of a print that must end whatever stands there.
#include <grp.h>
#include <unistd.h>

#include <QApplication>
#include <QPrinter>
#include <cstdio>
#include <optional>
#include <string>

#include "platform/printer/page_printer.h"
#include "platform/workbook/workbook.h"
#include "platform/workbook_view/sheet_view.h"
#include "support/file_size_limit.h"
#include "support/other_user.h"

namespace {

using namespace valkaro;

int Told(bool printed, const std::string& message) {
    std::printf("%s\n", message.c_str());
    std::fflush(stdout);
    return printed ? 0 : 1;
}

int Print_Pages(const QString& file) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    const platform::Print_Result result = platform::Print_Document(printer, [](platform::Page_Printer& page) {
        for (int p = 1; p <= 3; ++p) {
            for (int line = 1; line <= 40; ++line)
                page.Print_Line(QStringLiteral("%1 頁 %2 行目　単価データ一覧").arg(p).arg(line), 10);
            page.Line(0, 0, 150, 0);
            if (p < 3) page.New_Page();
        }
    });
    return Told(result.outcome == platform::Print_Outcome::Printed, result.message.toStdString());
}

int Print_Statement(const std::string& file) {
    workbook::Workbook book;
    workbook::Sheet* sheet = nullptr;
    book.Add_Sheet("計算書", &sheet);
    for (int row = 1; row <= 60; ++row) {
        sheet->Set_Text(row, 1, "測量作業 " + std::to_string(row));
        sheet->Set_Number(row, 2, 1234.5 * row);
    }
    const workbook::Status status = workbook_view::Print_To_Pdf(book, {"計算書"}, file);
    return Told(status.ok, status.message);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return 2;
    const std::string kind = argv[1];
    const std::string file = argv[2];
    std::optional<rlim_t> limit;
    for (int i = 3; i < argc; ++i) {
        const std::string word = argv[i];
        if (word == "other-user") {
            if (::setgroups(0, nullptr) != 0 || ::setgid(test_support::Nobody) != 0 ||
                ::setuid(test_support::Nobody) != 0)
                return 125;
        } else if (word.starts_with("limit=")) {
            limit = std::stoull(word.substr(6));
        }
    }
    QApplication app(argc, argv);
    std::optional<test_support::File_Size_Limit> no_more;
    if (limit) no_more.emplace(*limit);
    if (kind == "page") return Print_Pages(QString::fromStdString(file));
    if (kind == "sheets") return Print_Statement(file);
    return 2;
}
