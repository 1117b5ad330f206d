// nimboEdit's workbook of a result-file fixture, built as its window builds it (the statement with its
// breakdown blocks, the output settings as shipped) on a copy of the shipped template, for the tests that
// look at the workbook's pages.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "editor/excel/breakdown_blocks.h"
#include "editor/excel/table_lines.h"
#include "editor/excel/workbook_build.h"
#include "editor/model/estimate_reader.h"
#include "editor/model/estimate_recalc.h"
#include "editor/model/nimbo_calc.h"
#include "support/statement_fixture.h"
#include "support/temp_folder.h"

namespace statement_fixture {

struct Fixture_Workbook {
    test_support::Temp_Folder folder;
    editor::Estimate_Model model;
    Recording_Window window;
    Excel_Context ctx;
    Fixture_Workbook() {
        fs::copy_file(Shipped(), folder.Path() / "brevak.org");
        ctx.window = &window;
        ctx.program_folder = folder.Path();
    }
    // Reads `result_file`, recalculates it and builds the workbook; a step that fails fails the test.
    void Build(const fs::path& result_file) {
        ASSERT_TRUE(editor::Estimate_File_Read(result_file, model).ok);
        editor::nimboCalc calc;
        ASSERT_TRUE(editor::Estimate_Recalc(model, calc, 0, "/w/data/orsen_calc.dat").ok);
        ASSERT_TRUE(Workbook_Build(ctx, model, editor::Output_Settings{}, Statement_Passes(Breakdown_Pass)))
            << (window.messages.empty() ? "" : window.messages[0]);
    }
};

}  // namespace statement_fixture
