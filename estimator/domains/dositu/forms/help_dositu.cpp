#include "estimator/domains/dositu/forms/help_dositu.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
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

bool Blank(QChar c) {
    return c == QChar(0x3000) || c == QChar(' ');
}

// A stored row's words, one per column: the runs of blanks inside the text only line its words up, so the
// words are what lies between runs of two blanks or more (one blank stays inside a word: "水　平").
std::vector<QString> Row_Cells(const QString& text) {
    std::vector<QString> cells;
    int i = 0;
    const int n = static_cast<int>(text.size());
    while (i < n) {
        while (i < n && Blank(text[i])) ++i;
        if (i == n) break;
        int end = i;
        // A word ends at a blank that another blank or the end of the text follows.
        while (end < n && !(Blank(text[end]) && (end + 1 == n || Blank(text[end + 1]))))
            ++end;
        cells.push_back(text.mid(i, end - i));
        i = end;
    }
    return cells;
}

// The heading's words: the text cut where each column's word begins (its words may hold runs of blanks).
std::vector<QString> Heading_Cells(const QString& heading, const std::vector<std::string_view>& columns) {
    std::vector<int> starts{0};
    for (std::string_view w : columns) {
        const int at = static_cast<int>(heading.indexOf(Q(w)));
        if (at > starts.back()) starts.push_back(at);
    }
    std::vector<QString> cells;
    for (std::size_t k = 0; k < starts.size(); ++k) {
        const int end = k + 1 < starts.size() ? starts[k + 1] : static_cast<int>(heading.size());
        QString cell = heading.mid(starts[k], end - starts[k]);
        while (!cell.isEmpty() && Blank(cell.back())) cell.chop(1);
        cells.push_back(cell);
    }
    return cells;
}

// A label of the table with its words and the column of its first word.
struct Table_Row {
    const Help_Label* label;
    std::vector<QString> cells;
    int first = 0;
    bool opens_row = true;  // the first line of a table row (a rule above it, but above the heading)
};

std::vector<Table_Row> Table_Rows(const Help_Page& page) {
    std::vector<Table_Row> rows{{&page.heading, Heading_Cells(Q(page.heading.text), page.columns), 0, true}};
    const int columns = static_cast<int>(rows.front().cells.size());
    for (const auto& row : page.rows)
        for (std::size_t k = 0; k < row.size(); ++k) {
            const Help_Label& l = row[k];
            int first = 0;
            for (std::size_t c = 0; c < page.columns.size(); ++c)
                if (page.columns[c] == l.under) first = std::min(static_cast<int>(c) + 1, columns - 1);
            std::vector<QString> cells = Row_Cells(Q(l.text));
            // Words beyond the last column stay together in it.
            while (first + static_cast<int>(cells.size()) > columns && cells.size() > 1) {
                cells[cells.size() - 2] += QChar(0x3000) + cells.back();
                cells.pop_back();
            }
            rows.push_back({&l, std::move(cells), first, k == 0});
        }
    return rows;
}

// One stored label of the table: it keeps its whole text and draws its words each at its column.
class Row_Label : public QLabel {
  public:
    Row_Label(QWidget* parent, const Help_Label& l, std::vector<QString> cells, int first_column, bool centred)
        : QLabel(Q(l.text), parent), cells_(std::move(cells)), first_(first_column), centred_(centred) {
        setObjectName(Q(l.name));
    }
    const std::vector<QString>& Cells() const { return cells_; }
    int First_Column() const { return first_; }
    // The left edge of each column and the right edge of the last, in the label's pixels.
    void Set_Edges(std::vector<int> edges) { edges_ = std::move(edges); }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setPen(palette().color(QPalette::WindowText));
        const QFontMetrics m = fontMetrics();
        const int base = contentsRect().top() + m.ascent();
        for (std::size_t k = 0; k < cells_.size(); ++k) {
            const auto c = static_cast<std::size_t>(first_) + k;
            if (c + 1 >= edges_.size()) break;
            const int room = edges_[c + 1] - edges_[c];
            const int width = m.horizontalAdvance(cells_[k]);
            const int x = edges_[c] + (centred_ ? (room - width) / 2 : Cell_Pad);
            p.drawText(x, base, cells_[k]);
        }
    }

  public:
    static constexpr int Cell_Pad = 6;

  private:
    std::vector<QString> cells_;
    int first_;
    bool centred_;
    std::vector<int> edges_;
};

// The table: the heading and its rows one under another, each word in its column, ruled round, between the
// rows and between the columns. A column is as wide as its widest word.
class Ruled_Table : public QWidget {
  public:
    Ruled_Table(const Help_Page& page, QWidget* parent) : QWidget(parent) {
        const std::vector<Table_Row> rows = Table_Rows(page);
        std::vector<Row_Label*> labels;
        for (const Table_Row& r : rows)
            labels.push_back(new Row_Label(this, *r.label, r.cells, r.first, r.label == &page.heading));
        const std::size_t columns = rows.front().cells.size();

        const QFontMetrics m(font());
        const int pad = Row_Label::Cell_Pad;
        std::vector<int> widths(columns, 0);
        int whole = 0;  // the widest stored text, blanks and all: each label holds its own text
        for (Row_Label* l : labels) {
            whole = std::max(whole, m.horizontalAdvance(l->text()));
            for (std::size_t k = 0; k < l->Cells().size(); ++k) {
                auto& w = widths[static_cast<std::size_t>(l->First_Column()) + k];
                w = std::max(w, m.horizontalAdvance(l->Cells()[k]) + 2 * pad);
            }
        }
        int sum = 0;
        for (int w : widths) sum += w;
        // Each label is as wide as its whole text; the room that leaves is shared out among the columns.
        if (whole > sum) {
            const int more = whole - sum, n = static_cast<int>(widths.size());
            for (int k = 0; k < n; ++k) widths[static_cast<std::size_t>(k)] += more / n + (k < more % n ? 1 : 0);
        }
        std::vector<int> edges{0};
        for (int w : widths) edges.push_back(edges.back() + w);
        const int width = edges.back();
        for (std::size_t k = 1; k + 1 < edges.size(); ++k) columns_.push_back(edges[k]);

        const int gap = 4;
        int y = gap;
        for (std::size_t i = 0; i < labels.size(); ++i) {
            if (i > 0 && rows[i].opens_row) {
                y += gap;
                rules_.push_back(y);
                y += gap;
            }
            labels[i]->Set_Edges(edges);
            labels[i]->setGeometry(0, y, width, labels[i]->sizeHint().height());
            y += labels[i]->height();
        }
        setFixedSize(width + 1, y + gap);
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

std::vector<Help_Table_Word> Help_Table_Words(std::string_view name) {
    std::vector<Help_Table_Word> words;
    for (const Help_Page& p : Pages())
        if (p.name == name)
            for (const Table_Row& r : Table_Rows(p))
                for (std::size_t k = 0; k < r.cells.size(); ++k)
                    words.push_back({std::string(r.label->name), r.cells[k].toStdString(),
                                     r.first + static_cast<int>(k)});
    return words;
}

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
