// The design variant of the data-entry protocol (placement, tree path, load order, Enter chains, unload
// storing), the road correction dialog and the help windows, alone and inside the main window.
#include <unistd.h>

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRegularExpression>
#include <filesystem>

#include "common/paths.h"
#include "estimator/app/dialogs.h"
#include "estimator/app/orsen_main.h"
#include "estimator/domains/sekkei/forms/data_sekkei_douro_hosei.h"
#include "estimator/domains/sekkei/forms/help_sekkei.h"
#include "sekkei_test_support.h"
#include "support/form_protocol.h"

using namespace valkaro;
using namespace valkaro::app;
using sekkei_test::Opened;

namespace {

// Ties a form to its tree key and to one check box whose stored element can be read back. The
// placement and closing tests run over these rows, so a form added here is covered by both.
struct Form_Row {
    const char* form;
    const char* key;
    const char* check;  // a check box and the Integer it is stored in
    // Returns double so that one comparison serves every form: the conditions form keeps its tick
    // in D2, the others in an integer array I1, which the lambdas convert.
    std::function<double(const Global_Block&)> element;
};
// The table is built on the first call and shared afterwards. Control indexes start at 0 and
// elements at 1, so Check1(3) is read from I1[4] and Check2(5) from I1[6].
const std::vector<Form_Row>& Form_Rows() {
    static const std::vector<Form_Row> rows = {
        {"Data_sekkei_jyoken", "ae1", "Check4", [](const Global_Block& g) { return g.SEKI_JYOKEN_1.D2[10]; }},
        {"Data_sekkei_douro", "ae2", "Check1(3)",
         [](const Global_Block& g) { return double(g.SEKI_DOU_1.I1[4]); }},
        {"Data_sekkei_kosa", "ae3", "Check1(2)",
         [](const Global_Block& g) { return double(g.SEKI_KOSA_1.I1[3]); }},
        {"Data_sekkei_hodou", "ae4", "Check2(5)",
         [](const Global_Block& g) { return double(g.SEKI_KYUKEI.I1[6]); }},
        {"Data_sekkei_sonota", "ae5", "Check1(0)",
         [](const Global_Block& g) { return double(g.SEKI_SONO.I1[1]); }},
    };
    return rows;
}

}  // namespace

// Tries both sides of the 15000 twip limit. Below it the form is sized as if the main window were
// 16000 wide, gets a height of 11000 and the tree is shown; from 15000 on the real width counts
// and the height is 9000.
TEST(DesignProtocol, PlacedWithTheFallbackWidthBelow15000Twips) {
    struct Case {
        double main_width;
        double width, height;
        bool tree_shown;
    };
    // The width is what remains after the left edge of 2370 and a margin of 200. For 14999 that is
    // 16000 - 2370 - 200 = 13430 twips, or 895 pixels at 15 twips each; for 15000 it is 12430
    // twips, or 829 pixels.
    const Case cases[] = {{14999, 16000 - 2370 - 200, 11000, true}, {15000, 15000 - 2370 - 200, 9000, false}};
    for (const Form_Row& row : Form_Rows())
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(row.form) + " " + std::to_string(c.main_width));
            Global_Block g;
            g.Form_Left = 2370;
            sekkei_test::The_App();
            // Built straight from the factory instead of through Opened, so that the frame with
            // the wanted width is attached before Load_Step runs.
            auto* form = Data_Form_Factories().at(row.form)(g);
            sekkei_test::Fake_Frame frame;
            frame.main_width = c.main_width;
            // Has to come before Load_Step, which takes the main window's width from the frame to
            // place the form.
            form->Set_Frame(&frame);
            form->Load_Step();
            EXPECT_EQ(frame.tree_shown, c.tree_shown);
            EXPECT_EQ(form->x(), 2370 / 15);
            EXPECT_EQ(form->y(), 0);
            // Adding 0.5 before the cast rounds to the nearest pixel: 12430 / 15 is 828.67 and
            // gives 829, where a plain cast would give 828.
            EXPECT_EQ(form->width(), static_cast<int>(c.width / 15 + 0.5));
            EXPECT_EQ(form->height(), static_cast<int>(c.height / 15 + 0.5));
            // Detached before the delete, so the form has no frame left to call while it is
            // destroyed.
            form->Set_Frame(nullptr);
            delete form;
        }
}

// Follows each form from opening to closing. Opening sets the current form code and marks the path
// of three tree nodes; closing must store the ticked box without any button being pressed and take
// the three marks away again.
TEST(DesignProtocol, KeyTreePathNoButtonsAndEveryCloseStores) {
    for (const Form_Row& row : Form_Rows()) {
        SCOPED_TRACE(row.form);
        Global_Block g;
        g.Project_State = 2;
        Opened o(g, row.form);
        EXPECT_EQ(g.Current_Form_Code, row.key);
        EXPECT_EQ(o.form->Command1_Count(), 0);
        EXPECT_TRUE(o.form->Form_Spec().borderless);
        // Counted before the lookups below, because indexing a standard map with a missing key
        // adds that key and would hide a wrong number of marks.
        EXPECT_EQ(o.frame.marks.size(), 3u);
        for (const char* k : {"koku", "seke", row.key}) EXPECT_TRUE(o.frame.marks[k]) << k;
        o.Set(row.check, "1");
        o.Close();
        EXPECT_EQ(row.element(g), 1);
        for (const char* k : {"koku", "seke", row.key}) EXPECT_FALSE(o.frame.marks[k]) << k;
    }
}

// A box for numbers must have Qt's input method switched off, while a text box keeps it. The
// conditions form mixes both in one control array: Text1(0) and Text1(3) accept it, Text1(4) and
// Text1(7) do not.
TEST(DesignProtocol, NumberBoxesTakeNoJapaneseInput) {
    struct Case {
        const char* form;
        const char* box;
        bool input_method;
    };
    const Case cases[] = {
        {"Data_sekkei_jyoken", "Text1(0)", true},  {"Data_sekkei_jyoken", "Text1(3)", true},
        {"Data_sekkei_jyoken", "Text1(4)", false}, {"Data_sekkei_jyoken", "Text1(7)", false},
        {"Data_sekkei_douro", "Text2(3)", false},  {"Data_sekkei_hodou", "Text2(0)", false},
        {"Data_sekkei_pan_mon", "Text3(2)", false}};
    for (const Case& c : cases) {
        Global_Block g;
        Opened o(g, c.form);
        EXPECT_EQ(o.Text(c.box)->testAttribute(Qt::WA_InputMethodEnabled), c.input_method)
            << c.form << " " << c.box;
    }
}

// What the controls held when the form was sized and when its path was marked tells the load order.
class Order_Frame : public sekkei_test::Fake_Frame {
  public:
    // Reads the state of the watched control at the moment the form calls the frame. It must be
    // set before Load_Step, or the calls made during loading record nothing useful.
    std::function<QString()> probe;
    // Starting from "unset" makes a call that never happened fail the comparison with "1" or "0"
    // instead of passing for an empty control.
    QString at_size = "unset", at_mark = "unset";
    double Main_Width() const override {
        // The overridden method is const, hence the cast; the frame in the test is not a const
        // object, so writing to it is allowed. Each call overwrites the reading, so the last width
        // query counts.
        const_cast<Order_Frame*>(this)->at_size = probe ? probe() : "";
        return main_width;
    }
    void Mark_Node(std::string_view key, bool marked) override {
        // Only the first mark is recorded. A form marks three nodes while loading, and the later
        // ones could come after the controls have been filled.
        if (marked && at_mark == "unset" && probe) at_mark = probe();
        Fake_Frame::Mark_Node(key, marked);
    }
};

// Finds out when each form fills its controls by looking at a box that storage says is ticked. For
// Data_sekkei_hodou the box reads "0" at sizing and "1" at marking, so the order is size, fill,
// mark; Data_sekkei_douro and Data_sekkei_kosa fill only after marking.
TEST(DesignProtocol, LoadOrderOfEachForm) {
    struct Case {
        const char* form;
        const char* control;
        bool filled_at_size;
        bool filled_at_mark;
    };
    const Case cases[] = {
        {"Data_sekkei_jyoken", "Check4", true, true},     {"Data_sekkei_douro", "Check1(0)", false, false},
        {"Data_sekkei_kosa", "Check1(0)", false, false},  {"Data_sekkei_hodou", "Check1(0)", false, true},
        {"Data_sekkei_sonota", "Check1(0)", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        Global_Block g;
        g.Project_State = 2;
        // The elements for all five forms are set each time, though only the one behind the form
        // under test matters. They must be in place before loading, as the box turns "1" only when
        // the form reads them.
        g.SEKI_JYOKEN_1.D2[10] = 1;
        g.SEKI_DOU_1.I1[1] = 1;
        g.SEKI_KOSA_1.I1[1] = 1;
        g.SEKI_HODO.I1[1] = 1;
        g.SEKI_SONO.I1[1] = 1;
        sekkei_test::The_App();
        auto* form = Data_Form_Factories().at(c.form)(g);
        Order_Frame frame;
        auto* box = form->findChild<QCheckBox*>(c.control);
        ASSERT_TRUE(box);
        // Captures a pointer to a box that belongs to the form, so the probe must not run once the
        // form is deleted. Clearing the frame before the delete sees to that.
        frame.probe = [box] { return box->isChecked() ? QString("1") : QString("0"); };
        form->Set_Frame(&frame);
        form->Load_Step();
        EXPECT_EQ(frame.at_size, c.filled_at_size ? "1" : "0");
        EXPECT_EQ(frame.at_mark, c.filled_at_mark ? "1" : "0");
        // Whatever the order, the box has to be ticked once loading is over; otherwise a "0" above
        // could simply mean that it was never filled.
        EXPECT_TRUE(box->isChecked());
        form->Set_Frame(nullptr);
        delete form;
    }
}

namespace {

// Enter in each box of `order` moves the focus to the next; the last (or `stays`) keeps it.
void Expect_Chain(Opened& o, const std::vector<std::string>& order, const std::string& stays = "") {
    // Qt reports a focus widget only for the active window, so the form is shown and activated
    // before the first box is given the focus.
    o.form->show();
    o.form->activateWindow();
    QApplication::setActiveWindow(o.form);
    for (std::size_t i = 0; i < order.size(); ++i) {
        QLineEdit* box = o.Text(order[i].c_str());
        box->setFocus();
        QApplication::processEvents();
        // The key goes straight to the box, and pending events are handled afterwards so that a
        // focus change that was queued has taken effect before the check.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(box, &press);
        QApplication::processEvents();
        // For the order a, b, c, Enter in a must lead to b and in b to c, while c keeps the focus.
        // Naming b as `stays` would expect the focus to remain in b as well.
        const std::string expected = order[i] == stays || i + 1 == order.size() ? order[i] : order[i + 1];
        EXPECT_EQ(QApplication::focusWidget(), o.Text(expected.c_str())) << order[i];
    }
}

// Spells out control array names in the given order: Boxes("Text1", {0, 7}) gives "Text1(0)" and
// "Text1(7)".
std::vector<std::string> Boxes(const char* array, std::initializer_list<int> indexes) {
    std::vector<std::string> v;
    for (int i : indexes) v.push_back(std::string(array) + "(" + std::to_string(i) + ")");
    return v;
}

}  // namespace

// The order is a property of each form and need not follow the indexes: in the conditions form
// Enter goes from Text1(0) to 7, 8 and then back to 2. Each form lives in its own block, so one is
// gone before the next opens.
TEST(DesignProtocol, EnterOrders) {
    Global_Block g;
    {
        Opened o(g, "Data_sekkei_jyoken");
        Expect_Chain(o, Boxes("Text1", {0, 7, 8, 2, 3, 4, 5, 6, 9, 10, 11, 12}));
        // Select-all on focus.
        o.Text("Text1(8)")->setText("123");
        // Text1(7) comes just before Text1(8) in the chain, so Enter here must move into the box
        // filled above and select its whole text, ready to be typed over.
        o.Text("Text1(7)")->setFocus();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(o.Text("Text1(7)"), &press);
        EXPECT_EQ(o.Text("Text1(8)")->selectedText(), "123");
    }
    {
        Opened o(g, "Data_sekkei_hodou");
        std::vector<std::string> order = Boxes("Text1", {0, 1});
        // The chain runs on across two control arrays: Enter in Text1(1) leads to Text2(0).
        for (const std::string& s : Boxes("Text2", {0, 1, 2, 3, 4, 5})) order.push_back(s);
        Expect_Chain(o, order);
    }
    {
        Opened o(g, "Data_sekkei_douro");
        Expect_Chain(o, Boxes("Text1", {0, 1, 2, 3, 4, 5, 6, 7}));
    }
    {
        Opened o(g, "Data_sekkei_sonota");
        Expect_Chain(o, Boxes("Text1", {0, 1, 2}));
    }
    // With the interchange group hidden, Enter in Text1(4) keeps the focus there.
    g.Initial_Settings.Edition_Setting() = 17;
    {
        Opened o(g, "Data_sekkei_kosa");
        Expect_Chain(o, Boxes("Text1", {0, 1, 2, 3, 4}), "Text1(4)");
    }
    // The edition is changed before the form is opened again. With the interchange group shown,
    // the same Enter in Text1(4) now continues to Text1(5) and Text1(6).
    g.Initial_Settings.Edition_Setting() = 1;
    {
        Opened o(g, "Data_sekkei_kosa");
        Expect_Chain(o, Boxes("Text1", {0, 1, 2, 3, 4, 5, 6}));
    }
}

// ---------------------------------------------------------------------------------------------------------
// The road correction dialog on its own.

namespace {

// Builds the dialog without a main window. The row has to be in the global block before the
// factory runs, because the dialog takes it from there. The caller owns the result, and the cast
// relies on this factory name giving this class.
std::unique_ptr<sekkei::Data_sekkei_douro_hosei> Open_Dialog(Global_Block& g, int row) {
    sekkei_test::The_App();
    g.Road_Correction_Row = static_cast<std::int16_t>(row);
    return std::unique_ptr<sekkei::Data_sekkei_douro_hosei>(
        static_cast<sekkei::Data_sekkei_douro_hosei*>(Window_Factories().at("Data_sekkei_douro_hosei")(g)));
}

// Gives the numbers of the flags offered for the row, counted from 1, so Check4(0) is flag 1. It
// asks isHidden because the dialog itself is never shown in these tests, and isVisible would then
// be false for every box.
std::vector<int> Shown_Flags(const sekkei::Data_sekkei_douro_hosei& d) {
    std::vector<int> v;
    for (int i = 0; i < 9; ++i)
        if (!d.Check4(i)->isHidden()) v.push_back(i + 1);
    return v;
}

}  // namespace

// Each row owns a run of consecutive elements, one per shown flag, in D1 for the even rows and in
// D2 for the odd ones. The test unticks the first flag, presses OK and checks that this run alone
// has changed.
TEST(RoadCorrection, FlagsShownAndElementsWrittenPerRow) {
    struct Case {
        int row;
        std::vector<int> shown;
        bool second_row;
        int first_element;
    };
    const Case cases[] = {{0, {1, 2}, false, 3},
                          {3, {1, 2}, true, 7},
                          {4, {1, 2, 3, 4, 5, 6, 7}, false, 12},
                          {11, {1, 2, 3, 4, 5, 6, 7}, true, 42},
                          {13, {1, 2, 3, 4, 5, 6, 7, 8, 9}, true, 52},
                          {14, {1, 2, 3, 4, 5, 6, 7, 8, 9}, false, 64}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        Global_Block g;
        // A fill of 5 tells three outcomes apart: 5 is untouched, 0 is an unticked flag and 1 a
        // ticked one. It also shows that any non-zero element loads as ticked and is stored back
        // as 1.
        g.SEKI_DOU_1.D1.fill(5);  // untouched elements keep 5
        g.SEKI_DOU_1.D2.fill(5);
        auto d = Open_Dialog(g, c.row);
        EXPECT_EQ(d->windowTitle(), "１．道路設計業務 補正入力");
        EXPECT_EQ(Shown_Flags(*d), c.shown);
        // Stored non-zero elements show ticked.
        for (int n : c.shown) EXPECT_TRUE(d->Check4(n - 1)->isChecked()) << n;
        d->Check4(0)->setChecked(false);
        g.Road_Correction_Row = 15;  // the row pressed last does not move where OK stores
        d->Ok();
        const Global_Block before = [&] {
            Global_Block b;
            b.SEKI_DOU_1.D1.fill(5);
            b.SEKI_DOU_1.D2.fill(5);
            return b;
        }();
        for (int side = 0; side < 2; ++side) {
            const auto& e = side == 0 ? g.SEKI_DOU_1.D1 : g.SEKI_DOU_1.D2;
            for (int k = 1; k <= 77; ++k) {
                // For row 13 the run is D2[52] to D2[60], nine flags: element 52 must be 0 and 53
                // to 60 must be 1. Everything else in D2, and all of D1, must still be 5.
                const bool own = (side == 1) == c.second_row && k >= c.first_element &&
                                 k < c.first_element + static_cast<int>(c.shown.size());
                const double expected = !own ? 5 : k == c.first_element ? 0 : 1;
                EXPECT_EQ(e[static_cast<std::size_t>(k)], expected) << side << " " << k;
            }
        }
    }
}

// Row 13 shows all nine flags and stores in D2, so with every box ticked even a partial store
// would leave a 1 among the elements checked below.
TEST(RoadCorrection, CancelAndTheCloseBoxStoreNothing) {
    for (bool close_box : {false, true}) {
        Global_Block g;
        auto d = Open_Dialog(g, 13);
        for (int i = 0; i < 9; ++i) d->Check4(i)->setChecked(true);
        if (close_box)
            d->close();
        else
            d->Cancel();
        for (int k = 1; k <= 77; ++k) EXPECT_EQ(g.SEKI_DOU_1.D2[static_cast<std::size_t>(k)], 0) << k;
    }
}

TEST(HelpWindows, TextsAndPictures) {
    sekkei_test::The_App();
    Global_Block g;
    struct Case {
        const char* name;
        const char* caption;
        const char* ok;
        int lines;
    };
    // The last column counts the text lines. The two cross-section windows expect 0, since they
    // explain themselves with a picture instead of Label1 lines.
    const Case cases[] = {{"Help_sekkei_douro_tikei", "地形区分", "Ｏ　Ｋ", 6},
                          {"Help_douro_kyukei", "道路休憩施設設計　地形", "Ｏ　Ｋ", 4},
                          {"Help_sekkei_pan_mon_danmen", "断面形状", "O　K", 0},
                          {"Help_sekkei_pan_mon_hako", "断面形状", "O　K", 0}};
    for (const Case& c : cases) {
        std::unique_ptr<QWidget> w(Window_Factories().at(c.name)(g));
        EXPECT_EQ(w->windowTitle(), QString::fromUtf8(c.caption)) << c.name;
        EXPECT_EQ(w->findChild<QPushButton*>("Command1")->text(), QString::fromUtf8(c.ok)) << c.name;
        // Matches by the start of the object name, so that all members of the array, such as
        // Label1(2), are counted.
        EXPECT_EQ(static_cast<int>(w->findChildren<QLabel*>(QRegularExpression("^Label1")).size()), c.lines)
            << c.name;
        // Compared with the palette's own tooltip colour and not a fixed value, so the check holds
        // under any desktop theme.
        EXPECT_EQ(w->palette().color(QPalette::Window), w->palette().color(QPalette::ToolTipBase)) << c.name;
    }
    std::unique_ptr<QWidget> terrain(Window_Factories().at("Help_douro_kyukei")(g));
    EXPECT_EQ(terrain->findChild<QLabel*>("Label1(2)")->text(),
              "山地 ： 山地部の普通部で、切り土高さ７ｍ以上の所がある場合");
    // The two pictures at their sizes, kept beside the build for a look.
    const QImage portal = sekkei::Cross_Section_Picture(sekkei::Cross_Section::Portal_Frame);
    const QImage box = sekkei::Cross_Section_Picture(sekkei::Cross_Section::Box_Culvert);
    EXPECT_EQ(portal.size(), QSize(379, 100));
    EXPECT_EQ(box.size(), QSize(418, 120));
    // A fixed folder name, so a new run overwrites the pictures of the last one. The window
    // pictures further down go to the same place.
    const std::filesystem::path out = std::filesystem::temp_directory_path() / "valkaro_sekkei_pictures";
    std::filesystem::create_directories(out);
    EXPECT_TRUE(portal.save(QString::fromStdString((out / "portal_frames.png").string())));
    EXPECT_TRUE(box.save(QString::fromStdString((out / "box_culverts.png").string())));
}

// ---------------------------------------------------------------------------------------------------------
// Inside the main window.

namespace {

// A real main window with its own global block. The order of the members matters: they are
// destroyed from last to first, so the window and its forms go before the block they work on, and
// the program folder goes last.
struct Main_Window {
    test_support::Fixture_Program_Folder folder;
    Global_Block g;
    std::unique_ptr<orsen_main> w;
    Main_Window() {
        sekkei_test::The_App();
        w = test_support::Shown_Main_Window(g, 1400, 800);
        g.Project_State = 2;
    }
    // Counts visible MDI windows by the object name of the widget inside. A hidden window does not
    // count, and a result of 2 means a second copy was opened.
    int Windows_Named(const QString& name) const {
        int n = 0;
        for (QMdiSubWindow* s : w->Mdi()->subWindowList())
            if (s->widget() && s->widget()->objectName() == name && s->isVisible()) ++n;
        return n;
    }
    // Finds a control by type and name inside a loaded form. If the form is not loaded the failure
    // is recorded and null comes back, so call it only while the form is open.
    template <class W>
    W* In(const char* form, const char* control) const {
        Data_Entry_Form* f = w->Loaded_Form(form);
        EXPECT_TRUE(f) << form;
        return f ? f->findChild<W*>(control) : nullptr;
    }
    // Closed forms are removed with deferred deletion, which processEvents alone does not carry
    // out when no event loop is running. The deletions are therefore sent explicitly, and the last
    // call handles whatever they caused.
    void Settle() {
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }
};

}  // namespace

TEST(DesignInMainWindow, BorderlessBesideTheTree) {
    Main_Window m;
    m.w->Show_Form("Data_sekkei_jyoken");
    Data_Entry_Form* f = m.w->Loaded_Form("Data_sekkei_jyoken");
    ASSERT_TRUE(f);
    // A form in the MDI area has its sub-window as parent, and the frame flags belong to that
    // sub-window, not to the form.
    QMdiSubWindow* sub = qobject_cast<QMdiSubWindow*>(f->parentWidget());
    ASSERT_TRUE(sub);
    EXPECT_TRUE(sub->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(m.g.Current_Form_Code, "ae1");
}

// Walks forward through ten forms, ticking one box in each, then three steps back. Moving on must
// store and unload the form that is left, and going back must not lose what was stored.
TEST(DesignInMainWindow, SteppingThroughTheFormsStoresEach) {
    Main_Window m;
    bool active = true;
    // The check answers true throughout the test, whichever window the desktop has active.
    m.w->Set_Active_Check([&] { return active; });
    // From the last surveying form the next form is the design conditions.
    m.g.Current_Form_Code = "as62";
    m.w->Nav().Form_Next();
    m.Settle();
    ASSERT_EQ(m.g.Current_Form_Code, "ae1");
    struct Step {
        const char* form;
        const char* key;
        const char* check;
    };
    const Step steps[] = {
        {"Data_sekkei_jyoken", "ae1", "Check4"},       {"Data_sekkei_douro", "ae2", "Check1(0)"},
        {"Data_sekkei_kosa", "ae3", "Check1(0)"},      {"Data_sekkei_hodou", "ae4", "Check1(0)"},
        {"Data_sekkei_sonota", "ae5", "Check1(0)"},    {"Data_sekkei_pan_mon", "ae61", "Check1(0)"},
        {"Data_sekkei_pan_you", "ae62", "Check1(0)"},  {"Data_sekkei_pan_nori", "ae63", "Check1(0)"},
        {"Data_sekkei_pan_kiso", "ae64", "Check1(0)"}, {"Data_sekkei_pan_raku", "ae65", "Check1(0)"}};
    for (const Step& s : steps) {
        ASSERT_EQ(m.g.Current_Form_Code, s.key);
        m.In<QCheckBox>(s.form, s.check)->setChecked(true);
        // The last form stays open with its box ticked, so it is the first backward key that makes
        // it store.
        if (std::string(s.key) == "ae65") break;
        m.w->Run_Toolbar("次へ");
        m.Settle();
        EXPECT_FALSE(m.w->Loaded_Form(s.form)) << s.form;
    }
    // Back with the keys (Up, PageUp) and the toolbar's 戻る.
    const int keys[] = {Qt::Key_Up, Qt::Key_PageUp};
    for (int key : keys) {
        // Press and release are both delivered before Key_Tick, so a key that is already up again
        // must still count as one step back.
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
        QApplication::sendEvent(m.w.get(), &press);
        QApplication::sendEvent(m.w.get(), &release);
        m.w->Key_Tick();
        m.Settle();
    }
    // Up goes from ae65 to ae64 and PageUp on to ae63; the toolbar then leads to ae62.
    EXPECT_EQ(m.g.Current_Form_Code, "ae63");
    m.w->Run_Toolbar("戻る");
    m.Settle();
    EXPECT_EQ(m.g.Current_Form_Code, "ae62");
    // One element for each ticked box. The forms visited again on the way back have been loaded
    // and stored a second time, and their ticks must have survived that.
    EXPECT_EQ(m.g.SEKI_JYOKEN_1.D2[10], 1);
    EXPECT_EQ(m.g.SEKI_DOU_1.I1[1], 1);
    EXPECT_EQ(m.g.SEKI_KOSA_1.I1[1], 1);
    EXPECT_EQ(m.g.SEKI_HODO.I1[1], 1);
    EXPECT_EQ(m.g.SEKI_SONO.I1[1], 1);
    EXPECT_EQ(m.g.SEKI_MON_3.I1[1], 1);
    EXPECT_EQ(m.g.SEKI_YOU2.I1[1], 1);
    EXPECT_EQ(m.g.SEKI_NORI.I1[1], 1);
    EXPECT_EQ(m.g.SEKI_KISO.I1[1], 1);
    EXPECT_EQ(m.g.SEKI_RAKU1.I1[1], 1);
    // The stored forms are marked in the tree.
    for (const char* k : {"ae1", "ae3", "ae4", "ae5", "ae61", "ae63", "ae64", "ae65"})
        EXPECT_TRUE(m.w->Tree()->Is_Checked(k)) << k;
}

// Two buttons lead to the same help window, and the second click must reuse the one already open.
// The window does not belong to the form, so closing the form leaves it in place.
TEST(DesignInMainWindow, HelpWindowOnceAndOutlivingTheForm) {
    Main_Window m;
    m.w->Show_Form("Data_sekkei_douro");
    for (const char* button : {"Command2(0)", "Command2(2)"})
        m.In<QPushButton>("Data_sekkei_douro", button)->click();
    m.Settle();
    EXPECT_EQ(m.Windows_Named("Help_sekkei_douro_tikei"), 1);
    m.w->Nav().Form_Close();
    m.Settle();
    EXPECT_FALSE(m.w->Loaded_Form("Data_sekkei_douro"));
    EXPECT_EQ(m.Windows_Named("Help_sekkei_douro_tikei"), 1);
    // The rest-area terrain help, from the footway form.
    m.w->Show_Form("Data_sekkei_hodou");
    m.In<QPushButton>("Data_sekkei_hodou", "Command2")->click();
    m.Settle();
    EXPECT_EQ(m.Windows_Named("Help_douro_kyukei"), 1);
}

// Pressing the button of another row while the dialog is open must reload the same dialog object.
// Ticks not yet confirmed are lost, and OK stores into the row now shown.
TEST(DesignInMainWindow, CorrectionDialogReloadedForTheRowPressedLast) {
    Main_Window m;
    m.g.SEKI_DOU_1.D1[8] = 1;  // row 2 (item 2, first row): flag 2 stored
    m.w->Show_Form("Data_sekkei_douro");
    m.In<QPushButton>("Data_sekkei_douro", "Command3(2)")->click();
    m.Settle();
    auto* d = sekkei::Data_sekkei_douro_hosei::Open_Instance();
    ASSERT_TRUE(d);
    EXPECT_EQ(d->Row(), 2);
    EXPECT_TRUE(d->Check4(1)->isChecked());
    d->Check4(0)->setChecked(true);  // dropped by the reload
    m.In<QPushButton>("Data_sekkei_douro", "Command3(5)")->click();
    m.Settle();
    EXPECT_EQ(m.Windows_Named("Data_sekkei_douro_hosei"), 1);
    // The same pointer as before shows that the open dialog was reloaded and not replaced by a new
    // one.
    ASSERT_EQ(sekkei::Data_sekkei_douro_hosei::Open_Instance(), d);
    EXPECT_EQ(d->Row(), 5);
    EXPECT_FALSE(d->Check4(0)->isChecked());
    // This flag was ticked from D1[8] for row 2. Row 5 has nothing stored, so the reload has to
    // clear it as well as set ticks.
    EXPECT_FALSE(d->Check4(1)->isChecked());
    for (int i = 0; i < 7; ++i) d->Check4(i)->setChecked(true);
    // The dialog outlives the form: OK still stores, into the row it shows.
    m.w->Nav().Form_Close();
    m.Settle();
    // Copied after the form has closed, because closing stores the form's own controls. What
    // differs from here on comes from OK alone.
    const auto before = m.g.SEKI_DOU_1;
    d->Command1(0)->click();
    m.Settle();
    EXPECT_FALSE(sekkei::Data_sekkei_douro_hosei::Open_Instance());
    EXPECT_EQ(m.g.SEKI_DOU_1.D1, before.D1);
    EXPECT_EQ(m.g.SEKI_DOU_1.I1, before.I1);
    for (int k = 1; k <= 77; ++k) {
        const auto n = static_cast<std::size_t>(k);
        // Row 5 has seven flags, kept in D2[12] to D2[18]. These must be 1 after OK, and the rest
        // of D2 must equal the copy.
        EXPECT_EQ(m.g.SEKI_DOU_1.D2[n], k >= 12 && k <= 18 ? 1 : before.D2[n]) << k;
    }
    // The flag stored for row 2 is still there, although its dialog was reloaded for another row
    // without OK.
    EXPECT_EQ(m.g.SEKI_DOU_1.D1[8], 1);
}

// Each form and window in a main window of 1024 × 768, grabbed for a look (not compared).
TEST(DesignInMainWindow, PicturesOfTheWindowsAt1024x768) {
    Main_Window m;
    m.w->resize(1024, 768);
    m.Settle();
    const std::filesystem::path out = std::filesystem::temp_directory_path() / "valkaro_sekkei_pictures";
    std::filesystem::create_directories(out);
    for (const char* form :
         {"Data_sekkei_jyoken", "Data_sekkei_douro", "Data_sekkei_kosa", "Data_sekkei_hodou",
          "Data_sekkei_sonota", "Data_sekkei_pan_mon", "Data_sekkei_pan_you", "Data_sekkei_pan_nori",
          "Data_sekkei_pan_kiso", "Data_sekkei_pan_raku"}) {
        // The previous form is closed first, so each picture shows one form only.
        m.w->Nav().Form_Close();
        m.Settle();
        m.w->Show_Form(form);
        m.Settle();
        EXPECT_TRUE(m.w->grab().save(QString::fromStdString((out / (std::string(form) + ".png")).string())));
    }
    // Set before the correction dialog is opened, since it reads the row then. Row 13 is one that
    // shows all nine flags, so the picture contains every box.
    m.g.Road_Correction_Row = 13;
    for (const char* window :
         {"Data_sekkei_douro_hosei", "Help_sekkei_douro_tikei", "Help_douro_kyukei",
          "Help_sekkei_pan_mon_danmen", "Help_sekkei_pan_mon_hako", "Data_sekkei_mon1_hosei",
          "Data_sekkei_mon1_hose1", "Data_sekkei_pan_you_hosei4", "Data_sekkei_pan_you_hosei6"}) {
        QWidget* w = m.w->Show_Window(window);
        ASSERT_TRUE(w) << window;
        m.Settle();
        // Grabs the window itself and not the main window around it. The test fails only if the
        // window does not open or the file cannot be written.
        EXPECT_TRUE(w->grab().save(QString::fromStdString((out / (std::string(window) + ".png")).string())));
    }
}
