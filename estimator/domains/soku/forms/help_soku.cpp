/*
 * Builds a small help window for the page whose name is passed in. The constructor looks the name
 * up in a fixed table, turns each text line into a word-wrapped label and adds an OK button that
 * closes the window. The page on the shape change rate has no text lines; its content is a picture
 * painted at run time, sized from the window's font.
 */
#include "estimator/domains/soku/forms/help_soku.h"

#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <iterator>
#include <vector>

#include "estimator/domains/soku/forms/soku_form_kit.h"
#include "platform/desktop/area_window.h"

namespace valkaro::soku {

namespace {

// The views point at string literals, so a page can be kept and read without owning any text.
struct Help_Page {
    std::string_view name;
    std::string_view caption;
    std::string_view ok;
    std::vector<std::string_view> lines;
};

// The table is built on the first call and lives until the program ends, so the constructor can
// hold a pointer into it.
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
        {"Help_soku_keijyou", "形状による変化率", "Ｏ　Ｋ", {}},
    };
    return pages;
}

// The shape change rate of levelling: a route that stays within a circle of 30 km takes the rate -0.1.
QPixmap Draw_Keijyou(const QFont& font) {
    const QFontMetrics fm(font);
    const int line = fm.height() + 6;
    const QString lines[] = {Q("形状による変化率（30km範囲）"), Q("水準路線が30kmの範囲内にある場合"),
                             Q("変化率　-0.1")};
    int text_width = 0;
    for (const QString& s : lines) text_width = std::max(text_width, fm.horizontalAdvance(s));
    const int circle = 200;
    // The wider of text and circle sets the width, with 20 pixels on either side. With a text
    // width of 180 the picture is 240 wide and the circle starts at x = 20.
    const int width = std::max(text_width, circle) + 40;
    // Top margin, circle, gap, three text lines and bottom margin. A line of 20 pixels gives 20 +
    // 200 + 20 + 60 + 10 = 310. A further text line needs the factor 3 raised, or it would be cut
    // off.
    const int height = 20 + circle + 20 + line * 3 + 10;
    QPixmap pixmap(width, height);
    pixmap.fill(Qt::white);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setFont(font);
    const QRect round((width - circle) / 2, 20, circle, circle);
    p.setPen(QPen(Qt::black, 1, Qt::DashLine));
    p.drawEllipse(round);
    p.drawLine(round.left(), round.center().y(), round.right(), round.center().y());
    // The label goes just under the diameter. The route points all lie above it, so the two do not
    // overlap.
    p.drawText(QRect(round.left(), round.center().y(), circle, line), Qt::AlignCenter, Q("30km"));
    // A levelling route with its benchmarks, inside the circle.
    const QPoint route[] = {round.center() + QPoint(-70, -30), round.center() + QPoint(-30, -60),
                            round.center() + QPoint(20, -40), round.center() + QPoint(60, -65),
                            round.center() + QPoint(75, -20)};
    p.setPen(QPen(Qt::black, 2));
    p.drawPolyline(route, static_cast<int>(std::size(route)));
    // Set only now, because an earlier brush would have filled the large circle as well.
    p.setBrush(Qt::black);
    for (const QPoint& point : route) p.drawEllipse(point, 3, 3);
    int y = round.bottom() + 20;
    for (const QString& s : lines) {
        p.drawText(QRect(10, y, width - 20, line), Qt::AlignCenter, s);
        y += line;
    }
    return pixmap;
}

}  // namespace

Help_soku::Help_soku(std::string_view name, QWidget* parent) : QWidget(parent) {
    // Stays null for an unknown name; the code below then leaves out the title and the labels.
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
    // Tests the name itself, as the page's empty list of lines gives no sign that a picture is
    // wanted.
    if (name == "Help_soku_keijyou") {
        auto* picture = new QLabel(this);
        picture->setObjectName("Picture1");
        picture->setPixmap(Draw_Keijyou(font()));
        layout->addWidget(picture);
    }
    // Created for an unknown name too, with a default caption, so Command1() returns a valid
    // button in every case.
    command1_ = Make_Button(this, "Command1", page ? page->ok : "Ｏ　Ｋ");
    layout->addWidget(command1_, 0, Qt::AlignHCenter);
    connect(command1_, &QPushButton::clicked, this, [this] { platform::Close_With_Frame(this); });
}

}  // namespace valkaro::soku
