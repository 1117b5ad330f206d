// What the data-entry protocol tests of the domains share: a form's row of key, tree path, button captions
// and neighbours; the button of a caption; what the next, back and end buttons do; and the main window over
// a copy of the fixture program folder.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QString>
#include <QWidget>
#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/paths.h"
#include "estimator/app/data_entry_form.h"
#include "estimator/app/dialogs.h"
#include "estimator/app/orsen_main.h"
#include "estimator/project/global_block.h"
#include "support/temp_folder.h"

namespace test_support {

// One form of a domain's sequence: its key, its tree path, its buttons' captions by index, and the forms
// its next and back buttons show ("" for none).
struct Form_Row {
    const char* form;
    const char* key;
    std::vector<std::string> path;
    std::vector<QString> captions;
    const char* next;
    const char* back;
};

// The index of the button captioned `caption`, or -1.
inline int Button_Index(const valkaro::app::Data_Entry_Form& f, const QString& caption) {
    for (int i = 0; i < f.Command1_Count(); ++i)
        if (f.Command1(i)->text() == caption) return i;
    return -1;
}

// The button of `role` ("next", "back" or "end") of the form `o` has open for `row`: it stores the form,
// closes it, takes its path's marks off and shows the row's neighbour; a form without that button has no
// neighbour there. False when the form has no such button.
template <class Opened>
bool Expect_Role_Click(Opened& o, const Form_Row& row, const std::string& role) {
    const int index = role == "end"    ? Button_Index(*o.form, "終　了")
                      : role == "back" ? Button_Index(*o.form, "戻　る")
                                       : std::max(Button_Index(*o.form, "次　へ"), Button_Index(*o.form, "次へ"));
    const std::string target = role == "next" ? row.next : role == "back" ? row.back : "";
    if (index < 0) {
        EXPECT_TRUE(target.empty()) << role;
        return false;
    }
    o.Click(index);
    EXPECT_FALSE(o.form) << role;
    EXPECT_EQ(o.frame.flag_updates, 1) << role;
    EXPECT_EQ(o.frame.shown, target.empty() ? std::vector<std::string>{} : std::vector<std::string>{target})
        << role;
    for (const std::string& k : row.path) EXPECT_FALSE(o.frame.marks[k]) << k;
    return true;
}

// A copy of the fixture program folder in a folder of its own, set as the program folder, removed at the
// end.
struct Fixture_Program_Folder {
    Temp_Folder temp;
    Fixture_Program_Folder() {
        std::filesystem::copy(std::filesystem::path(VALKARO_FIXTURES_DIR) / "estimator_app/program", temp.Path(),
                              std::filesystem::copy_options::recursive);
        common::Set_Program_Folder(temp.Path());
    }
};

// Valkaro's main window on `g` at `width` × `height` pixels, shown, its first events run.
inline std::unique_ptr<valkaro::app::orsen_main> Shown_Main_Window(valkaro::Global_Block& g, int width,
                                                                   int height) {
    auto w = std::make_unique<valkaro::app::orsen_main>(g, valkaro::app::Standard_Dialogs());
    w->resize(width, height);
    w->show();
    QApplication::processEvents();
    return w;
}

}  // namespace test_support
