// One labour-table editor of each family, with the main window's name of its window, the folder and
// agricultural edition its standard tables come from and the fixture put where its first table stands when
// the shipped tables hold none of its own: for the tests that try every family.
#pragma once

#include <QComboBox>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "estimator/tables/forms/data_buka_dositu.h"
#include "estimator/tables/forms/data_buka_gesui.h"
#include "estimator/tables/forms/data_buka_hosyou.h"
#include "estimator/tables/forms/data_buka_jiki.h"
#include "estimator/tables/forms/data_buka_koen.h"
#include "estimator/tables/forms/data_buka_norin_dositu.h"
#include "estimator/tables/forms/data_buka_norin_sekkei.h"
#include "estimator/tables/forms/data_buka_norin_soku.h"
#include "estimator/tables/forms/data_buka_norin_soku17.h"
#include "estimator/tables/forms/data_buka_sekkei.h"
#include "estimator/tables/forms/data_buka_soku.h"
#include "estimator/tables/forms/data_buka_suido.h"

namespace test_support {

struct Table_Editor_Family {
    const char* name;
    const char* window;    // as the main window shows it (Show_Window)
    const char* question;  // the title of its questions
    std::function<std::unique_ptr<valkaro::tables::Labour_Table_Editor>(valkaro::Global_Block&)> make;
    const char* set = "roro17";
    int agri_edition = 17;
    const char* fixture = nullptr;  // in fixtures/estimator_tables; nullptr: the shipped tables
};

template <class E>
std::function<std::unique_ptr<valkaro::tables::Labour_Table_Editor>(valkaro::Global_Block&)> Make_Editor() {
    return [](valkaro::Global_Block& g) { return std::make_unique<E>(g); };
}

inline const std::vector<Table_Editor_Family>& Table_Editor_Families() {
    using namespace valkaro::tables;
    static const std::vector<Table_Editor_Family> families = {
        {"測量", "Data_buka_soku", "測量歩掛け更新", Make_Editor<Data_buka_soku>()},
        {"設計", "Data_buka_sekkei", "設計歩掛け更新", Make_Editor<Data_buka_sekkei>()},
        {"地質", "Data_buka_dositu", "地質歩掛け更新", Make_Editor<Data_buka_dositu>()},
        {"下水道", "Data_buka_gesui", "下水道歩掛け更新", Make_Editor<Data_buka_gesui>()},
        {"公園", "Data_buka_koen", "公園歩掛け更新", Make_Editor<Data_buka_koen>()},
        {"水道", "Data_buka_suido", "水道歩掛け更新", Make_Editor<Data_buka_suido>()},
        {"磁気探査", "Data_buka_jiki", "磁気探査歩掛け更新", Make_Editor<Data_buka_jiki>()},
        {"補償", "Data_buka_hosyou", "補償・調査歩掛数量入力", Make_Editor<Data_buka_hosyou>()},
        {"農林測量（17年度より前）", "Data_buka_norin_soku", "測量歩掛け更新",
         Make_Editor<Data_buka_norin_soku>(), "roro16", 16, "agri_v1.bug"},
        {"農林測量", "Data_buka_norin_soku17", "測量歩掛け更新", Make_Editor<Data_buka_norin_soku17>()},
        {"農林設計", "Data_buka_norin_sekkei", "設計歩掛け更新", Make_Editor<Data_buka_norin_sekkei>(),
         "roro17", 17, "short18_v2.bug"},
        {"農林地質", "Data_buka_norin_dositu", "設計歩掛け更新", Make_Editor<Data_buka_norin_dositu>(),
         "roro17", 17, "full_v1.bug"},
    };
    return families;
}

// Chooses 基本, then along the editor's lists the first table that stands in the family's folder under
// `program`, the family's fixture put there first where it has one; the file's name (empty when none
// stands), and the content's position in `content`.
inline std::string Choose_First_Table(valkaro::tables::Labour_Table_Editor& editor,
                                      const Table_Editor_Family& f, const std::filesystem::path& program,
                                      int& content) {
    namespace fs = std::filesystem;
    const auto choose = [](QComboBox* list, int index) {
        list->setCurrentIndex(index);
        emit list->activated(index);
    };
    choose(editor.Combo2, 0);
    for (int w = 0; w < editor.Combo1[2]->count(); ++w) {
        choose(editor.Combo1[2], w);
        for (int k = 0; k < editor.Combo1[0]->count(); ++k) {
            choose(editor.Combo1[0], k);
            for (int c = 0; c < editor.Combo1[1]->count(); ++c) {
                choose(editor.Combo1[1], c);
                if (editor.Shown_File().empty()) continue;
                const fs::path table = program / f.set / editor.Shown_File();
                if (!fs::exists(table)) {
                    if (!f.fixture) continue;
                    fs::create_directories(table.parent_path());
                    fs::copy_file(fs::path(VALKARO_FIXTURES_DIR) / "estimator_tables" / f.fixture, table);
                    // Read as the fixture holds it.
                    choose(editor.Combo1[1], c);
                }
                content = c;
                return editor.Shown_File();
            }
        }
    }
    return {};
}

}  // namespace test_support
