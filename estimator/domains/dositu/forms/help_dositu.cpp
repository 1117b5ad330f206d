#include "estimator/domains/dositu/forms/help_dositu.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>
#include <vector>

#include "estimator/domains/dositu/forms/dositu_form_kit.h"
#include "platform/desktop/area_window.h"

namespace valkaro::dositu {

namespace {

// One stored label: its control name and text; `under` names the heading's column it stands in when it is
// the second line of a table row (empty: the row's first line, at the left).
struct Help_Label {
    std::string_view name;
    std::string_view text;
    std::string_view under = {};
};
struct Help_Page {
    std::string_view name;
    std::string_view caption;
    std::string_view ok;
    std::vector<Help_Label> before;             // lines above the table
    Help_Label heading;                         // the table's first row
    std::vector<std::vector<Help_Label>> rows;  // its other rows, each of one or more lines
    std::vector<std::string_view> columns;      // the heading's words that open a column
    std::vector<Help_Label> after;              // lines below the table
    bool picture = false;                       // the direction diagram follows
};

const std::vector<Help_Page>& Pages() {
    static const std::vector<Help_Page> pages = {
        {"Help_dositu_boling_sindo",
         "ボーリング深度補正係数",
         "Ｏ　　Ｋ",
         {{"Label1(0)", "（１）ボーリング深度補正係数"}},
         {"Label1(1)", "深度（ｍ）　　　　５０以下　　　５０超８０以下　　８０超１２０以下　　１２０以上"},
         {{{"Label1(2)",
            "補正係数　　　　　１．００　　　１．１５　　　　　　　１．２３　　　　　　　１．３０"}}},
         {"５０以下", "５０超８０以下", "８０超１２０以下", "１２０以上"},
         {}},
        {"Help_dositu_boling_sindo1",
         "ボーリング深度補正係数",
         "Ｏ　　Ｋ",
         {{"Label1(0)", "（１）ボーリング深度補正係数"}},
         {"Label1(1)", "深度（ｍ）　　　　５０以下　　　５０超８０以下　　８０超１００以下"},
         {{{"Label1(2)", "補正係数　　　　　１．００　　　１．１０　　　　　　　１．１５"}}},
         {"５０以下", "５０超８０以下", "８０超１００以下"},
         {}},
        {"Help_dositu_boling_sindo2",
         "ボーリング深度補正係数",
         "Ｏ　　Ｋ",
         {{"Label1(0)", "（１）ボーリング深度補正係数"}},
         {"Label1(1)", "深度（ｍ）　　　　５０以下　　　５０超８０以下　　８０超１２０以下"},
         {{{"Label1(2)", "補正係数　　　　　１．００　　　１．１０　　　　　　　１．１５"}}},
         {"５０以下", "５０超８０以下", "８０超１２０以下"},
         {}},
        {"Help_dositu_boling_houkou",
         "ボーリング方向別補正係数",
         "Ｏ　　Ｋ",
         {{"Label1(0)", "（１）ボーリング方向別補正係数"}},
         {"Label1(1)", "区分　　　　　鉛直下方　　　　斜め下方　　　　　水　　　平　　　　斜め上方"},
         {{{"Label1(2)",
            "補正係数　　　　　１．００　　　１．１５　　　　　　　１．２０　　　　　　　１．４０"}}},
         {"鉛直下方", "斜め下方", "水　　　平", "斜め上方"},
         {{"Label1(3)", "ボーリング方向の適用範囲は、下図を標準とする。"}},
         true},
        {"Help_dositu_boling_sampling",
         "サンプリングの選定方法",
         "Ｏ　Ｋ",
         {{"Label1", "サンプリングの選定方法は下表による"}},
         {"Label2",
          "名　　　　称　　　　　　　　　　採　取　目　的　　　　　　　　　　　　　　　　適応土質　　　　　　"
          "　必"
          "　要　な　孔　径"},
         {{{"Label3(0)",
            "シンウォールサンプリング　　軟弱な粘性土の乱さない試料の採取　　軟弱な粘性土　　　　　８６mm以"
            "上"},
           {"Label3(1)", "０≦N値≦４", "適応土質"}},
          {{"Label4(0)",
            "デニソンサンプリング　　　　　硬質粘性土の採取　　　　　　　　　　　　　硬質な粘性土　　　　　１"
            "１６mm以上"},
           {"Label4(1)", "　　４＜N値", "適応土質"}},
          {{"Label5(0)",
            "トリプルサンプリング　　　　　硬質粘性土の採取　　　　　　　　　　　　　ﾃﾞﾆｿﾝｻﾝﾌﾟﾘﾝｸﾞｶが　　１１"
            "６mm以上"},
           {"Label5(1)", "不可能な場合", "適応土質"},
           {"Label6", "砂質土の採取　　　　　　　　　　　　　　　　　　　　砂質土", "採　取　目　的"}}},
         {"採　取　目　的", "適応土質", "必　要　な　孔　径"},
         {}},
        {"Help_dositu_boling_genba",
         "現場透水試験　適用表",
         "Ｏ　Ｋ",
         {{"Label1(0)", "現場透水試験の適用は下表を標準とする。"},
          {"Label1(1)",
           "なお、磯層のように非常に透水性が高い土層では、間隙水圧測定（水頭測定）によることを標準とする"}},
         {"Label1(3)",
          "名　　称　　　地下水状態　　　　　　土　　質　　状　　態　　　　　　　　　　　　　　　　　適　　　"
          "　　　　　用"},
         {{{"Label1(2)",
            "オーガー法　　　　自由水　　　　砂質土ケーシング無しで孔壁は自立　　　　　試験深度も地下水位も比"
            "較的"
            "浅い場合"}},
          {{"Label1(4)",
            "ケーシング法　　　自由水　　　　砂質土ケーシング無しでは孔壁は崩壊　　　　　　　　　　”　　　"
            "　"}},
          {{"Label1(5)",
            "一重管法　　　　　被圧水　　　　砂質土明確な不透水層が存在する　　　　　　地下水位が深い場合"}},
          {{"Label1(6)",
            "二重管法　　　　　被圧水　　　　砂質土明確な不透水層が存在しない場合　　　　　　　　　”"}},
          {{"Label1(7)",
            "注水法　　  "
            "　　　地下水なし　　砂質土　　　　　　　　　　　　　　　　　　　　　　　試験深度までに地下"
            "水がない場合　　　　　　　”"}}},
         {"地下水状態", "土　　質　　状　　態", "適　　　　　　　　用"},
         {}},
    };
    return pages;
}

QLabel* Named_Label(QWidget* parent, const Help_Label& l) {
    QLabel* label = Make_Label(parent, l.text);
    label->setObjectName(Q(l.name));
    return label;
}

// The x (pixels, from the heading's left) of the rule before `word`: the middle of the blanks before it.
int Rule_Before(const QFontMetrics& m, const QString& heading, const QString& word) {
    const int at = heading.indexOf(word);
    if (at <= 0) return 0;
    int blanks = at;
    while (blanks > 0 && (heading[blanks - 1] == QChar(0x3000) || heading[blanks - 1] == ' ')) --blanks;
    return (m.horizontalAdvance(heading.left(blanks)) + m.horizontalAdvance(heading.left(at))) / 2;
}

// The table: its rows one under another, ruled round, between the rows and between the columns.
class Ruled_Table : public QWidget {
  public:
    Ruled_Table(const Help_Page& page, QWidget* parent) : QWidget(parent) {
        const QFontMetrics m(font());
        const QString heading = Q(page.heading.text);
        for (std::string_view w : page.columns) columns_.push_back(Rule_Before(m, heading, Q(w)));
        const int pad = 4;
        int y = pad;
        int width = 0;
        auto place = [&](const Help_Label& l) {
            QLabel* label = Named_Label(this, l);
            const int x = pad + (l.under.empty() ? 0 : Rule_Before(m, heading, Q(l.under)) + pad);
            label->move(x, y);
            label->adjustSize();
            width = std::max(width, x + label->width());
            y += label->height();
        };
        place(page.heading);
        for (const auto& row : page.rows) {
            y += 2 * pad;
            rules_.push_back(y - pad);
            for (const Help_Label& l : row) place(l);
        }
        setFixedSize(width + 2 * pad, y + pad);
        for (int& c : columns_) c += pad;
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setPen(QPen(palette().color(QPalette::WindowText), 1));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
        for (int y : rules_) p.drawLine(0, y, width() - 1, y);
        for (int x : columns_) p.drawLine(x, 0, x, height() - 1);
    }

  private:
    std::vector<int> rules_;
    std::vector<int> columns_;
};

}  // namespace

Help_dositu::Help_dositu(std::string_view name, QWidget* parent) : QWidget(parent) {
    const Help_Page* page = nullptr;
    for (const Help_Page& p : Pages())
        if (p.name == name) page = &p;
    auto* layout = new QVBoxLayout(this);
    if (page) {
        setWindowTitle(Q(page->caption));
        for (const Help_Label& l : page->before) layout->addWidget(Named_Label(this, l));
        layout->addWidget(new Ruled_Table(*page, this));
        for (const Help_Label& l : page->after) layout->addWidget(Named_Label(this, l));
        if (page->picture) {
            auto* picture = new Direction_Diagram(this);
            picture->setObjectName("Picture1");
            layout->addWidget(picture, 0, Qt::AlignHCenter);
        }
    }
    command1_ = Make_Button(this, "Command1", page ? page->ok : "Ｏ　　Ｋ");
    layout->addWidget(command1_, 0, Qt::AlignHCenter);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    connect(command1_, &QPushButton::clicked, this, [this] { platform::Close_With_Frame(this); });
}

// ---------------------------------------------------------------------------------------------------------

Direction_Diagram::Direction_Diagram(QWidget* parent) : QWidget(parent) {
    setFixedSize(508, 509);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
}

void Direction_Diagram::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF c(width() / 2.0, height() / 2.0);
    const double r = 150;
    const double pi = std::acos(-1.0);
    // A point at `deg` degrees (0 right, counter-clockwise) and distance `d` from the centre.
    auto at = [&](double deg, double d) {
        return QPointF(c.x() + d * std::cos(deg * pi / 180), c.y() - d * std::sin(deg * pi / 180));
    };
    p.setPen(QPen(Qt::black, 1.5));
    p.drawEllipse(c, r, r);
    // The four lines through the centre, 10 degrees either side of the vertical and the horizontal.
    for (double deg : {80.0, 100.0, 10.0, -10.0}) p.drawLine(at(deg, r), at(deg + 180, r));
    p.setPen(QPen(Qt::black, 1, Qt::DashLine));
    p.drawLine(at(90, r + 40), at(270, r + 40));
    p.drawLine(at(0, r + 40), at(180, r + 40));
    p.setBrush(Qt::black);
    p.drawEllipse(c, 4, 4);
    p.setBrush(Qt::NoBrush);

    // The sectors' names.
    struct Sector {
        const char* text;
        double deg, d;
    };
    const Sector sectors[] = {{"上方", 90, 105},      {"斜め上方", 45, 95},  {"斜め上方", 135, 95},
                              {"水平", 0, 105},       {"水平", 180, 105},    {"斜め下方", -45, 95},
                              {"斜め下方", -135, 95}, {"鉛直下方", -90, 105}};
    QFont f = font();
    f.setPointSize(10);
    p.setFont(f);
    const QFontMetrics m(f);
    p.setPen(Qt::black);
    for (const Sector& s : sectors) {
        const QString t = QString::fromUtf8(s.text);
        const QPointF q = at(s.deg, s.d);
        p.drawText(QPointF(q.x() - m.horizontalAdvance(t) / 2.0, q.y() + m.ascent() / 2.0), t);
    }

    // Each 10-degree band marked outside the circle with a dimension arc, its arrows and "10 度".
    const double ra = r + 22;
    auto arrow = [&](double deg, double towards) {
        // A small head at `deg` on the dimension arc, pointing along the arc towards `towards`.
        const double dir = towards > deg ? 1 : -1;
        const QPointF tip = at(deg, ra);
        const QPointF back = at(deg + dir * -4, ra);
        const QPointF side1 = back + (at(deg + dir * -4, ra + 4) - back);
        const QPointF side2 = back + (at(deg + dir * -4, ra - 4) - back);
        QPainterPath head(tip);
        head.lineTo(side1);
        head.lineTo(side2);
        head.closeSubpath();
        p.fillPath(head, Qt::black);
    };
    p.setPen(QPen(Qt::black, 1));
    const QString ten = QString::fromUtf8("10 度");
    for (double axis : {90.0, 270.0, 0.0, 180.0})
        for (double side : {-1.0, 1.0}) {
            const double a0 = axis, a1 = axis + side * 10;
            const double lo = std::min(a0, a1);
            p.drawArc(QRectF(c.x() - ra, c.y() - ra, 2 * ra, 2 * ra), static_cast<int>(lo * 16), 10 * 16);
            p.drawLine(at(a1, r), at(a1, ra + 6));
            p.drawLine(at(a0, r + 30), at(a0, ra + 6));
            arrow(a0, a1);
            arrow(a1, a0);
            const QPointF q = at(axis + side * 13, ra + 16);
            p.drawText(QPointF(q.x() - m.horizontalAdvance(ten) / 2.0, q.y() + m.ascent() / 2.0), ten);
        }
}

}  // namespace valkaro::dositu
