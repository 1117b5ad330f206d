/*
 * Shows small help windows: lines of text explaining terrain classes, or a drawn picture of
 * cross-section shapes, above a button that closes the window. The constructor looks its page up
 * by name in the table from Pages and builds the widgets from that entry. For picture pages
 * Cross_Section_Picture paints four sample shapes side by side, leaving each one to Draw_Shape.
 */
#include "estimator/domains/sekkei/forms/help_sekkei.h"

#include <QLabel>
#include <QPainter>
#include <QPalette>
#include <QPushButton>
#include <QVBoxLayout>
#include <vector>

#include "estimator/domains/sekkei/forms/sekkei_form_kit.h"
#include "platform/desktop/area_window.h"

namespace valkaro::sekkei {

namespace {

struct Help_Page {
    std::string_view name;
    std::string_view caption;
    std::string_view ok;
    std::vector<std::string_view> lines;
    bool picture;
    // Read only when picture is true; the text pages carry a value merely to fill the field.
    Cross_Section kind;
};

// The table is built on the first call and lives until the program ends, so the constructor may
// keep a pointer to an entry.
const std::vector<Help_Page>& Pages() {
    static const std::vector<Help_Page> pages = {
        {"Help_sekkei_douro_tikei",
         "地形区分",
         "Ｏ　Ｋ",
         {"（１）地形による区分", "①平地　　　平坦な農耕地等で、比較的起伏の少ない場合",
          "②丘陵地　　丘状をなす農耕地などで、比較的起伏の多い場合",
          "③山地　　　山地部の普通部で、切土高さが７ｍ以上の所がある場合",
          "④急峻山地　山地部の急峻部で、切土高さが２０ｍ以上の所がある場合",
          "⑤市街地　　市街地または計画道路付近の家屋密度が６０％程度以上の場合"},
         false,
         Cross_Section::Portal_Frame},
        {"Help_douro_kyukei",
         "道路休憩施設設計　地形",
         "Ｏ　Ｋ",
         {"平地 ： 平坦な農耕地、市街地等で比較的起伏の少ない場合",
          "丘陵地 ： 丘状をなす農耕地、市街地等で比較的起伏の多い場合",
          "山地 ： 山地部の普通部で、切り土高さ７ｍ以上の所がある場合",
          "急峻山地 ： 山地部の急峻部で、切り土高さ２０ｍ以上の所がある場合"},
         false,
         Cross_Section::Portal_Frame},
        {"Help_sekkei_pan_mon_danmen", "断面形状", "O　K", {}, true, Cross_Section::Portal_Frame},
        {"Help_sekkei_pan_mon_hako", "断面形状", "O　K", {}, true, Cross_Section::Box_Culvert},
    };
    return pages;
}

// A shape of `cells_across` × `storeys` cells in the box (x, y, w, h). A portal frame stands open at the
// bottom on the ground line; a box culvert is closed all round with thick walls.
void Draw_Shape(QPainter& p, Cross_Section kind, QRectF box, int cells_across, int storeys) {
    const double wall = kind == Cross_Section::Box_Culvert ? 4 : 3;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(150, 150, 150));
    p.drawRect(box);
    p.setBrush(Qt::white);
    // The walls number one more than the cells, and what is left is shared equally. A two-storey
    // box culvert 92 high with walls of 4 gets cells of (92 - 12) / 2 = 40.
    const double cell_w = (box.width() - wall * (cells_across + 1)) / cells_across;
    const double cell_h = (box.height() - wall * (storeys + 1)) / storeys;
    for (int s = 0; s < storeys; ++s)
        for (int c = 0; c < cells_across; ++c) {
            QRectF cell(box.left() + wall + c * (cell_w + wall), box.top() + wall + s * (cell_h + wall),
                        cell_w, cell_h);
            // The portal frame's lowest storey has no floor slab: it is open to the ground.
            if (kind == Cross_Section::Portal_Frame && s == storeys - 1) cell.setBottom(box.bottom());
            p.drawRect(cell);
        }
    // The outline comes last, since the fills would cover it. It also crosses the open foot of a
    // portal frame, where the caller's ground line is later drawn over it.
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(box);
}

}  // namespace

QImage Cross_Section_Picture(Cross_Section kind) {
    const bool box = kind == Cross_Section::Box_Culvert;
    const QSize size = box ? QSize(418, 120) : QSize(379, 100);
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(255, 255, 225));  // the tooltip colour of the window behind
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    struct Shape {
        int across, storeys;
        const char* label;
    };
    const Shape shapes[] = {{1, 1, "1連1層"}, {2, 1, "2連1層"}, {3, 1, "3連1層"}, {1, 2, "1連2層"}};
    const double slot = size.width() / 4.0;
    const double label_h = 18;
    // Shapes stand on this line, with the labels below it. For the box culvert it lies at 120 - 18
    // - 4 = 98, leaving 92 up to the top margin.
    const double ground = size.height() - label_h - 4;
    const double top = 6;
    for (int i = 0; i < 4; ++i) {
        const Shape& s = shapes[i];
        const double unit = slot * 0.22;  // width of one cell
        const double w = unit * s.across + 6;
        // Two storeys use the full height and one storey 55 percent of it, for the box culvert 92
        // against 50.6, so the single-storey shapes stay visibly lower on the same ground.
        const double h = s.storeys == 2 ? ground - top : (ground - top) * 0.55;
        const double x = slot * i + (slot - w) / 2;
        Draw_Shape(p, kind, QRectF(x, ground - h, w, h), s.across, s.storeys);
        p.setPen(Qt::black);
        p.drawText(QRectF(slot * i, ground + 2, slot, label_h), Qt::AlignCenter, QString::fromUtf8(s.label));
    }
    // The ground line under all four.
    p.setPen(QPen(Qt::black, 2));
    p.drawLine(QPointF(4, ground), QPointF(size.width() - 4, ground));
    return image;
}

Help_sekkei::Help_sekkei(std::string_view name, QWidget* parent) : QWidget(parent) {
    // Stays null for an unknown name; the window then has no title or lines from the table, only
    // the button with its default caption.
    const Help_Page* page = nullptr;
    for (const Help_Page& p : Pages())
        if (p.name == name) page = &p;
    // The system's tooltip background for the window and its lines.
    QPalette pal = palette();
    pal.setColor(QPalette::Window, pal.color(QPalette::ToolTipBase));
    pal.setColor(QPalette::WindowText, pal.color(QPalette::ToolTipText));
    setPalette(pal);
    // Qt does not paint a child widget's Window colour by itself, so without this the tooltip
    // colour set above could stay unseen when the help has a parent.
    setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(this);
    if (page) {
        setWindowTitle(Q(page->caption));
        int i = 0;
        for (std::string_view line : page->lines) {
            QLabel* label = Make_Label(this, line);
            label->setObjectName(Element_Name("Label1", i++));
            label->setAutoFillBackground(true);
            layout->addWidget(label);
        }
        if (page->picture) {
            auto* picture = new QLabel(this);
            picture->setObjectName("Picture1");
            picture->setPixmap(QPixmap::fromImage(Cross_Section_Picture(page->kind)));
            layout->addWidget(picture, 0, Qt::AlignHCenter);
        }
    }
    command1_ = Make_Button(this, "Command1", page ? page->ok : "Ｏ　Ｋ");
    command1_->setAutoFillBackground(false);
    layout->addWidget(command1_, 0, Qt::AlignHCenter);
    connect(command1_, &QPushButton::clicked, this, [this] { platform::Close_With_Frame(this); });
    // Has to come last: the size hint is worked out from the layout, so lines, picture and button
    // must already be in it.
    setFixedSize(sizeHint());
}

}  // namespace valkaro::sekkei
