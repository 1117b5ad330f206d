// The desktop of the program: its Japanese UI font, Qt's Japanese texts on the standard buttons, the date
// pickers' calendar in Japanese, message boxes whose icon says whether they report a failure, windows whose
// first paint finds the pages of their backing store mapped and starts no thread for each processor, and the
// style's standard icons.
#include <sys/mman.h>
#include <unistd.h>

#include <QBackingStore>
#include <QCalendarWidget>
#include <QDateEdit>
#include <QImage>
#include <QLabel>
#include <QMainWindow>
#include <QMessageBox>
#include <QPainter>
#include <QProxyStyle>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleFactory>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "valkaro_session.h"

using namespace valkaro_session;

TEST(Desktop, JapaneseFontAndButtonTexts) {
    ASSERT_TRUE(Desktop_App()) << "Qt's Japanese translation (qt6-translations-l10n) is not installed";
    const QFontInfo font(QApplication::font());
    EXPECT_EQ(font.pixelSize(), valkaro::platform::Ui_Font_Pixels);
    EXPECT_TRUE(font.family().startsWith("IPA") || font.family().contains("CJK"))
        << font.family().toStdString();
    QMessageBox box(QMessageBox::Question, "データ保存", "データを上書保存します。",
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Ok | QMessageBox::Cancel);
    EXPECT_EQ(box.button(QMessageBox::Cancel)->text(), "キャンセル");
    // Yes and No carry their mnemonics after the word: "はい(&Y)".
    EXPECT_TRUE(box.button(QMessageBox::Yes)->text().startsWith("はい"));
    EXPECT_TRUE(box.button(QMessageBox::No)->text().startsWith("いいえ"));
}

// The header form's date picker opens a calendar that names the month and the weekdays in Japanese and
// begins the week on Sunday, whatever the system's locale, while the picker shows its date as it did. A
// picture of the form with the calendar open is kept beside the tests.
TEST(Desktop, TheHeaderFormsCalendarSpeaksJapanese) {
    Session s;
    s.w->File_new();
    ASSERT_TRUE(s.w->New_Form());
    QDateEdit* picker = s.w->New_Form()->DTPicker(1);
    picker->setDate(QDate(2026, 4, 1));
    // The arrow at the right end opens the calendar.
    QTest::mouseClick(picker, Qt::LeftButton, {}, QPoint(picker->width() - 4, picker->height() / 2));
    QCalendarWidget* calendar = picker->calendarWidget();
    ASSERT_TRUE(calendar && calendar->isVisible());
    const auto* month = calendar->findChild<QToolButton*>("qt_calendar_monthbutton");
    ASSERT_TRUE(month);
    EXPECT_EQ(month->text().toStdString(), "4月");
    const auto* view = calendar->findChild<QTableView*>("qt_calendar_calendarview");
    ASSERT_TRUE(view);
    std::string weekdays;  // the heading row, the week numbers' column left out
    for (int column = 0; column < view->model()->columnCount(); ++column)
        weekdays += view->model()->index(0, column).data().toString().toStdString();
    EXPECT_EQ(weekdays, "日月火水木金土");
    EXPECT_EQ(picker->text().toStdString(), "2026/04/01");

    QWidget* popup = calendar->window();
    QImage picture = s.w->grab().toImage();
    QPainter painter(&picture);
    painter.drawPixmap(s.w->mapFromGlobal(popup->mapToGlobal(QPoint(0, 0))), popup->grab());
    painter.end();
    const fs::path out =
        fs::path(VALKARO_PROGRAM_DIR).parent_path() / "tests" / "valkaro_header_calendar.png";
    EXPECT_TRUE(picture.save(QString::fromStdString(out.string()))) << out;
    popup->hide();
}

TEST(Desktop, FailuresWarnNoticesInform) {
    Desktop_App();
    const std::pair<void (*)(QWidget*, const QString&, const QString&), QMessageBox::Icon> cases[] = {
        {&valkaro::platform::Warning_Box, QMessageBox::Warning},
        {&valkaro::platform::Notice_Box, QMessageBox::Information}};
    for (const auto& [show, icon] : cases) {
        QMessageBox::Icon shown = QMessageBox::NoIcon;
        QTimer::singleShot(0, [&shown] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_TRUE(box);
            shown = box->icon();
            box->accept();
        });
        show(nullptr, "データ保存", "書き込めませんでした。");
        EXPECT_EQ(shown, icon);
    }
}

// A message as long as the calculation's list of the labour tables it could not read stays on the screen:
// the box is no taller than the screen's free area, its button can be clicked, and the list scrolls to its
// last line. A short message keeps the box as it was, its text shown whole.
TEST(Desktop, ALongMessageFitsTheScreenItsListScrolling) {
    Desktop_App();
    QString list = "次の歩掛ファイルが読めなかったため、その項目は計算されていません。";
    for (int n = 1; n <= 80; ++n)
        list += QString("\n/opt/valkaro/roro17/SEKEA-%1.bug").arg(n, 2, 10, QChar('0'));
    struct Case {
        const char* what;
        QString text;
        bool scrolls;
    };
    const Case cases[] = {{"long", list, true}, {"short", "書き込めませんでした。", false}};
    for (const Case& c : cases) {
        bool seen = false;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_TRUE(box) << c.what;
            seen = true;
            const QRect free = box->screen()->availableGeometry();
            EXPECT_LE(box->frameGeometry().height(), free.height()) << c.what;
            QAbstractButton* ok = box->button(QMessageBox::Ok);
            ASSERT_TRUE(ok) << c.what;
            const QRect button(ok->mapToGlobal(QPoint(0, 0)), ok->size());
            EXPECT_TRUE(free.contains(button)) << c.what;
            auto* pane = box->findChild<QScrollArea*>();
            EXPECT_EQ(pane != nullptr, c.scrolls) << c.what;
            if (pane) {
                QScrollBar* bar = pane->verticalScrollBar();
                EXPECT_GT(bar->maximum(), 0) << c.what;
                auto* label = qobject_cast<QLabel*>(pane->widget());
                ASSERT_TRUE(label);
                EXPECT_EQ(label->text(), c.text);
            }
            ok->click();
        });
        valkaro::platform::Warning_Box(nullptr, "計算", c.text);
        EXPECT_TRUE(seen) << c.what;
    }
}

TEST(Desktop, AShownWindowFindsItsBackingStoreMappedAtItsFirstPaint) {
    Desktop_App();
    QWidget window;
    window.resize(1024, 768);
    window.show();  // its paint waits for the event loop, which has not run
    QBackingStore* store = window.backingStore();
    ASSERT_TRUE(store);
    EXPECT_EQ(store->size(), window.size());
    const auto* image = dynamic_cast<const QImage*>(store->paintDevice());
    ASSERT_TRUE(image && !image->isNull()) << "the store has no image yet";
    const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    const auto bits = reinterpret_cast<std::uintptr_t>(image->constBits());
    const std::uintptr_t first = bits & ~(page - 1);
    const std::size_t length = bits + static_cast<std::uintptr_t>(image->sizeInBytes()) - first;
    std::vector<unsigned char> resident((length + page - 1) / page);
    ASSERT_EQ(::mincore(reinterpret_cast<void*>(first), length, resident.data()), 0);
    const auto absent = [](unsigned char r) { return (r & 1) == 0; };
    EXPECT_EQ(std::count_if(resident.begin(), resident.end(), absent), 0)
        << "of " << resident.size() << " pages";
}

// Threads of this process that Qt's global pool started.
int Pooled_Threads() {
    int count = 0;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::ifstream comm(task.path() / "comm");
        std::string name;
        std::getline(comm, name);
        if (name == "Thread (pooled)") ++count;
    }
    return count;
}

// A main window's tool bar draws lines as wide as the window pixel by pixel, which Qt hands to the threads
// of its global pool: painting it must not start one thread for each processor.
TEST(Desktop, AWindowsPaintStartsAtMostOnePoolThread) {
    Desktop_App();
    QMainWindow window;
    QToolBar* bar = window.addToolBar("Toolbar1");
    bar->addAction("開く");
    window.resize(1024, 768);
    window.show();
    QApplication::processEvents();
    for (int i = 0; i < 3; ++i) window.grab();
    EXPECT_LE(Pooled_Threads(), 1);
}

// The style's standard icons, read when first used, are the platform style's own: the same sizes and the
// same pixels in each mode, for an icon asked with or without a widget's option.
TEST(Desktop, StandardIconsAreThePlatformStylesOwn) {
    Desktop_App();
    const auto* proxy = qobject_cast<const QProxyStyle*>(QApplication::style());
    std::unique_ptr<QStyle> own(
        QStyleFactory::create(proxy ? proxy->baseStyle()->name() : QApplication::style()->name()));
    ASSERT_TRUE(own);
    QWidget widget;
    QStyleOption option;
    option.initFrom(&widget);
    const QStyle::StandardPixmap icons[] = {QStyle::SP_ToolBarHorizontalExtensionButton,
                                            QStyle::SP_TitleBarMenuButton, QStyle::SP_TitleBarCloseButton,
                                            QStyle::SP_ArrowBack, QStyle::SP_MessageBoxWarning};
    for (const QStyle::StandardPixmap which : icons) {
        const QStyleOption* const options[] = {nullptr, &option};
        for (const QStyleOption* with : options) {
            SCOPED_TRACE(testing::Message() << "icon " << which << (with ? " with an option" : ""));
            const QIcon shown = QApplication::style()->standardIcon(which, with, &widget);
            const QIcon expected = own->standardIcon(which, with, &widget);
            EXPECT_EQ(shown.isNull(), expected.isNull());
            EXPECT_EQ(shown.availableSizes(), expected.availableSizes());
            for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled})
                for (const int side : {16, 32}) {
                    const QSize square(side, side);
                    EXPECT_EQ(shown.actualSize(square, mode), expected.actualSize(square, mode));
                    EXPECT_EQ(shown.pixmap(side, mode).toImage(), expected.pixmap(side, mode).toImage())
                        << side << " px, mode " << mode;
                }
        }
    }
}
