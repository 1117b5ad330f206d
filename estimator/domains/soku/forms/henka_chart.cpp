/*
 * Shows a change-rate table as a picture in a scrollable window. Chart_Of turns the window's name
 * into a description made of titles, row and column heads and a function that reads one rate. Draw
 * measures that description, paints it into a pixmap and asks for each rate as it reaches the
 * cell. The constructor joins the two and adds the OK button; the picture is drawn once and not
 * refreshed later.
 */
#include "estimator/domains/soku/forms/henka_chart.h"

#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <functional>
#include <vector>

#include "common/numbers.h"
#include "estimator/domains/soku/forms/soku_form_kit.h"
#include "estimator/domains/soku/soku_henka_tables.h"
#include "platform/desktop/area_window.h"

namespace valkaro::soku {

namespace {

// One table of a chart: a heading, the column and row heads and the cells.
struct Chart_Block {
    // Draw gives an empty heading no line at all, so single-table charts start directly with the
    // column heads.
    QString heading;
    QString corner;
    std::vector<QString> columns;
    std::vector<QString> rows;
    // Takes positions from 0 and is called for every row and column listed above. The name lists
    // must therefore be no longer than the rate table behind them, or the call would read outside
    // it.
    std::function<double(int row, int column)> cell;
};

// A default-constructed Chart has no blocks and draws as an empty title line; that is the result
// for an unknown name.
struct Chart {
    QString caption;
    QString title;  // the standard's table number and title
    std::vector<Chart_Block> blocks;
};

// Copies up to count names starting at first; the default count is the largest size_t, which means
// up to the end. A first of 8 and a count of 8 give entries 8 to 15, or fewer if the list ends
// sooner.
std::vector<QString> Names(std::span<const std::string_view> names, std::size_t first = 0,
                           std::size_t count = static_cast<std::size_t>(-1)) {
    std::vector<QString> v;
    for (std::size_t i = first; i < names.size() && v.size() < count; ++i) v.push_back(Q(names[i]));
    return v;
}

Chart Chart_Of(std::string_view name) {
    if (name == "Henka_kijyun_1")
        return {"基準点測量変化率",
                "表1-7-1　地域差による変化率",
                {{"", "地域＼地形", Names(Henka_Terrain_Names), Names(Henka_Region_Names),
                  [](int r, int c) { return Kijyun_Rates[r][c]; }}}};
    if (name == "Henka_suijyun_2" || name == "Henka_suijyun_1") {
        // The older edition's window ("変化表") shows the same road-and-terrain rates, of levelling on a
        // road and of benchmarks off it.
        std::vector<QString> codes;
        // The row number doubles as the first index of Keijyou_Rates: 0 to 3 are the terrains on a
        // road, 4 to 7 the same terrains off it. Code 5 is off the road with terrain 5 % 4 = 1.
        for (int code = 0; code < 8; ++code)
            codes.push_back(Q(code < 4 ? "道路上 " : "道路外 ") + Q(Henka_Terrain_Names[code % 4]));
        const bool older = name == "Henka_suijyun_1";
        return {older ? "水準測量変化表" : "水準測量　変化率",
                older ? "地域差による変化率（水準測量観測・水準点設置）"
                      : "表2-3-1　地域差による変化率（1級～4級水準測量観測）",
                {{"", "道路・地形＼地域", Names(Henka_Region_Names), codes,
                  [](int r, int c) { return Keijyou_Rates[r][c]; }}}};
    }
    if (name == "Henka_heiban_1") {
        Chart chart{"平板測量変化率", "表3-3　地域差による変化率", {}};
        // Each scale becomes a block of its own. The lambda captures s by value because Draw calls
        // it after this loop has ended.
        for (int s = 0; s < 4; ++s)
            chart.blocks.push_back({"縮尺 " + Q(Henka_Heiban_Scale_Names[s]), "地形＼地域",
                                    Names(Henka_Region_Names), Names(Henka_Terrain_Names),
                                    [s](int r, int c) { return Heiban_Rates[s][r][c]; }});
        return chart;
    }
    if (name == "Henka_rosen_1")
        return {"路線測量変化率　地形による変化率",
                "表4-2-2　地形による変化率",
                {{"", "地域＼地形", Names(Henka_Terrain_Names), Names(Henka_Region_Names),
                  [](int r, int c) { return Tikei_Rates[r][c]; }}}};
    if (name == "Henka_rosen_2") {
        Chart chart{"路線測量変化率　横断測量の測量幅及び測点間隔による変化率",
                    "表4-2-5　横断測量の測量幅及び測点間隔による変化率",
                    {}};
        // The widths are split into two blocks of eight, stacked to keep the picture narrow: 150 +
        // 8 * 80 = 790 pixels of table. Column 3 of the second block reads table column 8 * 1 + 3
        // = 11.
        for (int half = 0; half < 2; ++half)
            chart.blocks.push_back({"", "測点間隔＼測量幅", Names(Henka_Width_Names, 8u * half, 8),
                                    Names(Henka_Interval_Names),
                                    [half](int r, int c) { return Sokuten_Rates[r][8 * half + c]; }});
        return chart;
    }
    return {};
}

// Only positive rates need a sign added, since a negative number brings its own: 0.2 becomes +0.2.
// A rate of exactly 0 leaves the cell blank.
QString Rate_Text(double v) {
    if (v == 0) return {};
    return QString::fromStdString((v > 0 ? "+" : "") + common::Format_Number(v, "#0.0"));
}

QPixmap Draw(const Chart& chart, const QFont& font) {
    const QFontMetrics fm(font);
    const int line = fm.height() + 8;
    const int head_width = 150;
    const int cell_width = 80;
    int width = 0;
    int height = line + 10;
    // The size must be known before the pixmap exists, so this pass adds up the same heights that
    // the painting loop later steps through. A block without a heading and with 5 rows takes 6
    // lines plus a gap of 10. Any change to the spacing has to be made in both places.
    for (const Chart_Block& b : chart.blocks) {
        width = std::max(width, head_width + cell_width * static_cast<int>(b.columns.size()));
        height += (b.heading.isEmpty() ? 0 : line) + line * (1 + static_cast<int>(b.rows.size())) + 10;
    }
    // A title longer than the widest table widens the picture instead of being cut off.
    width = std::max(width + 20, fm.horizontalAdvance(chart.title) + 20);
    QPixmap pixmap(width, height);
    pixmap.fill(Qt::white);
    QPainter p(&pixmap);
    p.setFont(font);
    p.setPen(Qt::black);
    int y = 4;
    p.drawText(QRect(10, y, width - 20, line), Qt::AlignLeft | Qt::AlignVCenter, chart.title);
    y += line + 6;
    for (const Chart_Block& b : chart.blocks) {
        if (!b.heading.isEmpty()) {
            p.drawText(QRect(10, y, width - 20, line), Qt::AlignLeft | Qt::AlignVCenter, b.heading);
            y += line;
        }
        const int columns = static_cast<int>(b.columns.size());
        const int rows = static_cast<int>(b.rows.size());
        // Column 2 starts at 10 + 150 + 2 * 80 = 320, and row 0 lies one line below the heads. It
        // reads y by reference, so y may only move on once the whole block is painted.
        const auto cell_rect = [&](int r, int c) {  // r, c from -1 (the heads)
            const int x = c < 0 ? 10 : 10 + head_width + c * cell_width;
            return QRect(x, y + (r + 1) * line, c < 0 ? head_width : cell_width, line);
        };
        for (int r = -1; r < rows; ++r)
            for (int c = -1; c < columns; ++c) {
                const QRect rect = cell_rect(r, c);
                p.drawRect(rect);
                // The order of the tests matters: the corner and the heads are settled first, so
                // -1 is never used as an index or passed to cell.
                QString text = r < 0 && c < 0 ? b.corner
                               : r < 0        ? b.columns[static_cast<std::size_t>(c)]
                               : c < 0        ? b.rows[static_cast<std::size_t>(r)]
                                              : Rate_Text(b.cell(r, c));
                p.drawText(rect.adjusted(2, 0, -2, 0), Qt::AlignCenter, text);
            }
        y += line * (rows + 1) + 10;
    }
    return pixmap;
}

}  // namespace

Henka_Chart::Henka_Chart(std::string_view name, QWidget* parent) : QWidget(parent) {
    const Chart chart = Chart_Of(name);
    setWindowTitle(chart.caption);
    auto* layout = new QVBoxLayout(this);
    auto* scroll = new QScrollArea(this);
    // Created without a parent because setWidget hands it to the scroll area. The pixmap is set
    // before that call, as the scroll area sizes the label from its size hint when it takes it
    // over.
    picture1_ = new QLabel;
    picture1_->setObjectName("Picture1");
    picture1_->setPixmap(Draw(chart, font()));
    scroll->setWidget(picture1_);
    layout->addWidget(scroll);
    command1_ = Make_Button(this, "Command1", "Ｏ　Ｋ");
    layout->addWidget(command1_, 0, Qt::AlignHCenter);
    connect(command1_, &QPushButton::clicked, this, [this] { platform::Close_With_Frame(this); });
}

}  // namespace valkaro::soku
