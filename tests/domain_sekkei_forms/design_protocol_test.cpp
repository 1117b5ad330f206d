// The design variant of the data-entry protocol (placement, tree path, load order, Enter chains, unload
// storing), alone and inside the main window.
#include <unistd.h>

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <filesystem>

#include "common/paths.h"
#include "estimator/app/dialogs.h"
#include "estimator/app/orsen_main.h"
#include "sekkei_test_support.h"

using namespace valkaro;
using namespace valkaro::app;
using sekkei_test::Opened;

namespace {

struct Form_Row {
    const char* form;
    const char* key;
    const char* check;  // a check box and the Integer it is stored in
    std::function<double(const Global_Block&)> element;
};
const std::vector<Form_Row>& Form_Rows() {
    static const std::vector<Form_Row> rows = {
        {"Data_sekkei_jyoken", "ae1", "Check4", [](const Global_Block& g) { return g.SEKI_JYOKEN_1.D2[10]; }},
    };
    return rows;
}

}  // namespace

TEST(DesignProtocol, PlacedWithTheFallbackWidthBelow15000Twips) {
    struct Case {
        double main_width;
        double width, height;
        bool tree_shown;
    };
    const Case cases[] = {{14999, 16000 - 2370 - 200, 11000, true}, {15000, 15000 - 2370 - 200, 9000, false}};
    for (const Form_Row& row : Form_Rows())
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(row.form) + " " + std::to_string(c.main_width));
            Global_Block g;
            g.Form_Left = 2370;
            sekkei_test::The_App();
            auto* form = Data_Form_Factories().at(row.form)(g);
            sekkei_test::Fake_Frame frame;
            frame.main_width = c.main_width;
            form->Set_Frame(&frame);
            form->Load_Step();
            EXPECT_EQ(frame.tree_shown, c.tree_shown);
            EXPECT_EQ(form->x(), 2370 / 15);
            EXPECT_EQ(form->y(), 0);
            EXPECT_EQ(form->width(), static_cast<int>(c.width / 15 + 0.5));
            EXPECT_EQ(form->height(), static_cast<int>(c.height / 15 + 0.5));
            form->Set_Frame(nullptr);
            delete form;
        }
}

TEST(DesignProtocol, KeyTreePathNoButtonsAndEveryCloseStores) {
    for (const Form_Row& row : Form_Rows()) {
        SCOPED_TRACE(row.form);
        Global_Block g;
        g.Project_State = 2;
        Opened o(g, row.form);
        EXPECT_EQ(g.Current_Form_Code, row.key);
        EXPECT_EQ(o.form->Command1_Count(), 0);
        EXPECT_TRUE(o.form->Form_Spec().borderless);
        EXPECT_EQ(o.frame.marks.size(), 3u);
        for (const char* k : {"koku", "seke", row.key}) EXPECT_TRUE(o.frame.marks[k]) << k;
        o.Set(row.check, "1");
        o.Close();
        EXPECT_EQ(row.element(g), 1);
        for (const char* k : {"koku", "seke", row.key}) EXPECT_FALSE(o.frame.marks[k]) << k;
    }
}

// What the controls held when the form was sized and when its path was marked tells the load order.
class Order_Frame : public sekkei_test::Fake_Frame {
  public:
    std::function<QString()> probe;
    QString at_size = "unset", at_mark = "unset";
    double Main_Width() const override {
        const_cast<Order_Frame*>(this)->at_size = probe ? probe() : "";
        return main_width;
    }
    void Mark_Node(std::string_view key, bool marked) override {
        if (marked && at_mark == "unset" && probe) at_mark = probe();
        Fake_Frame::Mark_Node(key, marked);
    }
};

TEST(DesignProtocol, LoadOrderOfEachForm) {
    struct Case {
        const char* form;
        const char* control;
        bool filled_at_size;
        bool filled_at_mark;
    };
    const Case cases[] = {
        {"Data_sekkei_jyoken", "Check4", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        Global_Block g;
        g.Project_State = 2;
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
        frame.probe = [box] { return box->isChecked() ? QString("1") : QString("0"); };
        form->Set_Frame(&frame);
        form->Load_Step();
        EXPECT_EQ(frame.at_size, c.filled_at_size ? "1" : "0");
        EXPECT_EQ(frame.at_mark, c.filled_at_mark ? "1" : "0");
        EXPECT_TRUE(box->isChecked());
        form->Set_Frame(nullptr);
        delete form;
    }
}

namespace {

// Enter in each box of `order` moves the focus to the next; the last (or `stays`) keeps it.
void Expect_Chain(Opened& o, const std::vector<std::string>& order, const std::string& stays = "") {
    o.form->show();
    o.form->activateWindow();
    QApplication::setActiveWindow(o.form);
    for (std::size_t i = 0; i < order.size(); ++i) {
        QLineEdit* box = o.Text(order[i].c_str());
        box->setFocus();
        QApplication::processEvents();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(box, &press);
        QApplication::processEvents();
        const std::string expected = order[i] == stays || i + 1 == order.size() ? order[i] : order[i + 1];
        EXPECT_EQ(QApplication::focusWidget(), o.Text(expected.c_str())) << order[i];
    }
}

std::vector<std::string> Boxes(const char* array, std::initializer_list<int> indexes) {
    std::vector<std::string> v;
    for (int i : indexes) v.push_back(std::string(array) + "(" + std::to_string(i) + ")");
    return v;
}

}  // namespace

TEST(DesignProtocol, EnterOrders) {
    Global_Block g;
    {
        Opened o(g, "Data_sekkei_jyoken");
        Expect_Chain(o, Boxes("Text1", {0, 7, 8, 2, 3, 4, 5, 6, 9, 10, 11, 12}));
        // Select-all on focus.
        o.Text("Text1(8)")->setText("123");
        o.Text("Text1(7)")->setFocus();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(o.Text("Text1(7)"), &press);
        EXPECT_EQ(o.Text("Text1(8)")->selectedText(), "123");
    }
}

// ---------------------------------------------------------------------------------------------------------
// Inside the main window.

namespace {

struct Main_Window {
    std::filesystem::path folder;
    Global_Block g;
    std::unique_ptr<orsen_main> w;
    Main_Window() {
        sekkei_test::The_App();
        folder =
            std::filesystem::temp_directory_path() / ("valkaro_sekkei_forms_" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::copy(std::filesystem::path(VALKARO_FIXTURES_DIR) / "estimator_app/program", folder,
                              std::filesystem::copy_options::recursive);
        common::Set_Program_Folder(folder);
        w = std::make_unique<orsen_main>(g, Standard_Dialogs());
        w->resize(1400, 800);
        w->show();
        QApplication::processEvents();
        g.Project_State = 2;
    }
    ~Main_Window() {
        w.reset();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    int Windows_Named(const QString& name) const {
        int n = 0;
        for (QMdiSubWindow* s : w->Mdi()->subWindowList())
            if (s->widget() && s->widget()->objectName() == name && s->isVisible()) ++n;
        return n;
    }
    template <class W>
    W* In(const char* form, const char* control) const {
        Data_Entry_Form* f = w->Loaded_Form(form);
        EXPECT_TRUE(f) << form;
        return f ? f->findChild<W*>(control) : nullptr;
    }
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
    QMdiSubWindow* sub = qobject_cast<QMdiSubWindow*>(f->parentWidget());
    ASSERT_TRUE(sub);
    EXPECT_TRUE(sub->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(m.g.Current_Form_Code, "ae1");
}

// Each form and window in a main window of 1024 × 768, grabbed for a look (not compared).
TEST(DesignInMainWindow, PicturesOfTheWindowsAt1024x768) {
    Main_Window m;
    m.w->resize(1024, 768);
    m.Settle();
    const std::filesystem::path out = std::filesystem::temp_directory_path() / "valkaro_sekkei_pictures";
    std::filesystem::create_directories(out);
    for (const char* form : {"Data_sekkei_jyoken"}) {
        m.w->Nav().Form_Close();
        m.Settle();
        m.w->Show_Form(form);
        m.Settle();
        EXPECT_TRUE(m.w->grab().save(QString::fromStdString((out / (std::string(form) + ".png")).string())));
    }
}
