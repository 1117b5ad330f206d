#include "estimator/domains/soku/forms/help_soku.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <vector>

#include "estimator/domains/soku/forms/soku_form_kit.h"
#include "platform/desktop/area_window.h"

namespace valkaro::soku {

namespace {

struct Help_Page {
    std::string_view name;
    std::string_view caption;
    std::string_view ok;
    std::vector<std::string_view> lines;
};

const std::vector<Help_Page>& Pages() {
    static const std::vector<Help_Page> pages = {
        {"Help_soku_tiiki",
         "地物区分",
         "Ｏ　Ｋ",
         {"（１）地物による分類",
          "①大市街地　　　人口約１００万人以上の大都市の中心部。（家屋密度９０％程度）",
          "②市街地(甲）　　人口約５０万人万人以上の大都市。（家屋密度８０％程度）",
          "③市街地(乙）　　上記以外の都市部。（家屋密度６０％程度）",
          "④都市近郊　　　都市に接続する家屋の散財している地域。（家屋密度４０％程度）",
          "⑤耕　　　地　　　耕地及びこれに類似した所で農地でなくてもこの中に含む。　　　　　　　　　　　　　"
          "　　　　　（家屋密度２０％程度）",
          "⑥原　　　野　　　木が少なく視通がよい所。", "⑦森　　　林　　　木が多く視通が悪い所。"}},
        {"Help_soku_tikei",
         "地形区分",
         "Ｏ　Ｋ",
         {"（１）地形による分類", "①平　　　地　　　平坦な地域。",
          "②丘　陵　地　　　緩やかな起伏のある地形。",
          "③低　山　地　　　相当勾配のある地形、或いは標高1,000m未満の山地。",
          "④高　山　地　　　急峻な地形。或いは、標高1,000m以上の山地。"}},
        {"Help_soku_douro",
         "道路上・下",
         "O　K",
         {"１．道路状及び道路外の区分は主として水準路線が既設の道路沿いにあるか、　　そうでないかによって決定"
          "する。"}},
    };
    return pages;
}

}  // namespace

Help_soku::Help_soku(std::string_view name, QWidget* parent) : QWidget(parent) {
    const Help_Page* page = nullptr;
    for (const Help_Page& p : Pages())
        if (p.name == name) page = &p;
    auto* layout = new QVBoxLayout(this);
    if (page) {
        setWindowTitle(Q(page->caption));
        int i = 0;
        for (std::string_view line : page->lines) {
            auto* label = Make_Label(this, line);
            label->setObjectName(Element_Name("Label1", i++));
            label->setWordWrap(true);
            layout->addWidget(label);
        }
    }
    command1_ = Make_Button(this, "Command1", page ? page->ok : "Ｏ　Ｋ");
    layout->addWidget(command1_, 0, Qt::AlignHCenter);
    connect(command1_, &QPushButton::clicked, this, [this] { platform::Close_With_Frame(this); });
}

}  // namespace valkaro::soku
