// setup's dialog offscreen with stand-in programs: the installer and extractor steps, the dialog hidden
// while they run, the pictures, the about box, and the launcher never starting itself.
#include "tools/setup/forms/launcher_dialog.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <cstdlib>

#include "common/build_version.h"
#include "common/paths.h"
#include "platform/desktop/desktop.h"
#include "platform/process/process.h"
#include "support/font_cache_leaks.h"
#include "support/qt_app.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using setup::Launcher_Picture;
const fs::path Pictures = fs::path(VALKARO_PROGRAM_DIR).parent_path() / "tests";

struct Bench {
    test_support::Temp_Folder t;
    fs::path launcher = t / "launcher", current = t / "current", temp = t / "tmp", log = t / "log.txt";
    std::vector<bool> visible_while_running;
    std::vector<fs::path> ran;
    QStringList warnings;
    std::vector<QUrl> opened;

    Bench() {
        for (const fs::path& f : {launcher, current, temp}) fs::create_directories(f);
        setup::Picture_Redraw_Flag = 0;
    }
    // A stand-in program that writes its name and the path it runs from into the log.
    fs::path Program(const fs::path& path, const std::string& name) {
        test_support::Write_Bytes(path, "#!/bin/sh\necho \"" + name + " $0\" >> '" + log.string() + "'\n");
        ::chmod(path.c_str(), 0755);
        return path;
    }
    setup_forms::Launcher_Services Services(setup_forms::Launcher_Dialog** dialog) {
        setup_forms::Launcher_Services s;
        s.run = [this, dialog](const fs::path& program) {
            visible_while_running.push_back((*dialog)->isVisible());
            ran.push_back(program);
            return valkaro::platform::Start_And_Wait(program);
        };
        s.open_url = [this](const QUrl& url) {
            opened.push_back(url);
            return true;
        };
        s.warning = [this](QWidget*, const QString&, const QString& text) { warnings << text; };
        s.search_folders = {launcher, current};
        s.self = launcher / "setup";
        s.temp_root = temp;
        s.support_page = launcher / "README.md";
        return s;
    }
};

void Press(QWidget* widget, int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
}

// The programs are looked for in the program folder alone: one of the same name in the current folder or in
// a folder of PATH (an empty entry of PATH is the current folder) is never started.
TEST(Launcher_Dialog, ProgramsAreFoundInTheProgramFolderAlone) {
    test_support::Temp_Folder t;
    for (const char* name : {"setup.exe", "roro.exe"}) {
        for (const char* folder : {"current", "on_path"}) {
            const fs::path p = t.Write(fs::path(folder) / name, "#!/bin/sh\nexit 0\n");
            ::chmod(p.c_str(), 0755);
        }
    }
    const fs::path was = fs::current_path();
    const std::string path_was = std::getenv("PATH") ? std::getenv("PATH") : "";
    fs::current_path(t / "current");
    ::setenv("PATH", ((t / "on_path").string() + "::/usr/bin").c_str(), 1);
    const setup_forms::Launcher_Services services = setup_forms::Standard_Launcher_Services();
    fs::current_path(was);
    ::setenv("PATH", path_was.c_str(), 1);
    EXPECT_EQ(services.search_folders, std::vector<fs::path>{common::Program_Folder()});
    for (std::string_view name : {setup::Installer_Name, setup::Extractor_Name})
        EXPECT_EQ(setup::Find_Program(name, services.search_folders, services.self), std::nullopt) << name;
}

TEST(Launcher_Dialog, InstallerAndExtractorSteps) {
    QApplication& app = test_support::Lasting_App();
    valkaro::platform::Desktop_Setup(app, valkaro::platform::Program::setup);
    Bench b;
    setup_forms::Launcher_Dialog* dialog = nullptr;
    setup_forms::Launcher_Dialog d(b.Services(&dialog));
    dialog = &d;
    EXPECT_EQ(d.windowTitle(), "Tessaly");
    EXPECT_LE(d.width(), 1024);
    EXPECT_LE(d.height(), 768);
    EXPECT_EQ(d.Install_Button->text(), "基本システム");
    EXPECT_EQ(d.Data_Button->text(), "データ");
    EXPECT_EQ(d.Cancel_Button->text(), "ｷｬﾝｾﾙ");
    d.show();
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_EQ(setup::Picture_Redraw_Flag, 1);
    EXPECT_EQ(d.Shown_Picture(), Launcher_Picture::Start);
    EXPECT_FALSE(d.Cancel_Button->isVisible());
    for (QLabel* label : d.Labels) {  // no text cut
        EXPECT_LE(label->heightForWidth(label->width()), label->height()) << label->text().toStdString();
    }
    ASSERT_FALSE(d.Labels.empty());
    EXPECT_EQ(d.Labels[0]->text(),
              "nimbo委託　Setup Ver." + QString::fromUtf8(common::System_Version_Text).section('.', 0, 1));
    d.grab().save(QString::fromStdString((Pictures / "setup_launcher.png").string()));

    // Enter: the installer, found in the current folder; a "setup.exe" that is the launcher itself is passed over.
    b.Program(b.launcher / "setup", "launcher");
    fs::create_symlink(b.launcher / "setup", b.launcher / "setup.exe");
    b.Program(b.current / "setup.exe", "installer");
    Press(d.Install_Button, Qt::Key_Return);
    ASSERT_EQ(b.ran.size(), 1u);
    EXPECT_EQ(b.ran[0], b.current / "setup.exe");
    EXPECT_EQ(b.visible_while_running, std::vector<bool>{false});
    EXPECT_TRUE(d.isVisible());
    EXPECT_TRUE(d.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(d.Shown_Picture(), Launcher_Picture::After_Install);
    EXPECT_EQ(test_support::Read_Bytes(b.log), "installer " + (b.current / "setup.exe").string() + "\n");
    d.grab().save(QString::fromStdString((Pictures / "setup_launcher_installed.png").string()));

    // The extractor twice: run from a private copy, which is gone after each run.
    b.Program(b.current / "roro.exe", "extractor");
    for (int i = 0; i < 2; ++i) {
        d.Data_Button->click();
        EXPECT_EQ(b.ran.back().filename(), "nimbo_roro.exe");
        EXPECT_NE(b.ran.back().parent_path(), b.current);
        EXPECT_TRUE(fs::is_empty(b.temp));
        EXPECT_EQ(d.Shown_Picture(), Launcher_Picture::After_Extract);
    }
    EXPECT_EQ(b.visible_while_running, (std::vector<bool>{false, false, false}));
    EXPECT_TRUE(b.warnings.isEmpty());
    d.grab().save(QString::fromStdString((Pictures / "setup_launcher_extracted.png").string()));

    // A missing extractor: nothing started, the file named, picture 134.
    fs::remove(b.current / "roro.exe");
    d.Install_Button->click();
    EXPECT_EQ(d.Shown_Picture(), Launcher_Picture::After_Install);
    d.Data_Button->click();
    EXPECT_EQ(b.ran.size(), 4u);
    EXPECT_EQ(b.warnings, QStringList{"「roro.exe」が見つかりません。"});
    EXPECT_EQ(d.Shown_Picture(), Launcher_Picture::After_Extract);
    // A missing installer likewise.
    fs::remove(b.current / "setup.exe");
    d.Install_Button->click();
    EXPECT_EQ(b.warnings.back(), "「setup.exe」が見つかりません。");
    EXPECT_EQ(d.Shown_Picture(), Launcher_Picture::After_Install);

    // The about box: Esc leaves the picture; its button opens the page and re-arms the start picture.
    d.about_shown = [](setup_forms::Launcher_About& about) { Press(&about, Qt::Key_Escape); };
    EXPECT_NE(d.Show_About(), 100);
    QApplication::processEvents();
    EXPECT_EQ(d.Shown_Picture(), Launcher_Picture::After_Install);
    EXPECT_TRUE(b.opened.empty());
    d.about_shown = [](setup_forms::Launcher_About& about) {
        EXPECT_EQ(about.Title_Label->text(), "Tessaly");
        // The build's version, major and minor, as the caption has always given it.
        EXPECT_EQ(about.Version_Label->text(),
                  "『nimbo委託』　Setup Ver." + QString::fromUtf8(common::System_Version_Text).section('.', 0, 1));
        EXPECT_FALSE(about.Notice_Label->text().isEmpty());
        about.grab().save(QString::fromStdString((Pictures / "setup_about.png").string()));
        about.Page_Button->click();
    };
    EXPECT_EQ(d.Show_About(), 100);
    QApplication::processEvents();
    QApplication::processEvents();
    ASSERT_EQ(b.opened.size(), 1u);
    EXPECT_EQ(b.opened[0], QUrl::fromLocalFile(QString::fromStdString((b.launcher / "README.md").string())));
    EXPECT_EQ(d.Shown_Picture(), Launcher_Picture::Start);
    // A click anywhere on the box closes it too.
    d.Install_Button->click();
    d.about_shown = [](setup_forms::Launcher_About& about) {
        QMouseEvent click(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(&about, &click);
    };
    EXPECT_EQ(d.Show_About(), 100);
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_EQ(d.Shown_Picture(), Launcher_Picture::Start);

    // The launcher was never started.
    for (const fs::path& p : b.ran) EXPECT_NE(p.filename(), "setup") << p;
    // Esc closes the dialog.
    Press(&d, Qt::Key_Escape);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.result(), QDialog::Rejected);
}

// The dialog comes back after each step and waits for the next: any number of steps, with the installer
// missing (its message) or present, until the estimator closes it.
TEST(Launcher_Dialog, RunsUntilClosedWhateverTheSteps) {
    QApplication& app = test_support::Lasting_App();
    valkaro::platform::Desktop_Setup(app, valkaro::platform::Program::setup);
    Bench b;
    setup_forms::Launcher_Dialog* dialog = nullptr;
    setup_forms::Launcher_Dialog d(b.Services(&dialog));
    dialog = &d;
    std::vector<std::string> steps;
    // Each step is posted from the one before, so it runs only while the dialog's loop still runs.
    QTimer::singleShot(0, &d, [&] {
        d.Install_System_Command();  // no installer: its message
        steps.push_back("missing installer");
        QTimer::singleShot(0, &d, [&] {
            b.Program(b.current / "setup.exe", "installer");
            d.Install_System_Command();
            steps.push_back("installer");
            QTimer::singleShot(0, &d, [&] {
                b.Program(b.current / "roro.exe", "extractor");
                d.Extract_Data_Command();
                steps.push_back("extractor");
                QTimer::singleShot(0, &d, [&] {
                    steps.push_back("still open");
                    Press(&d, Qt::Key_Escape);
                });
            });
        });
    });
    d.Run();
    EXPECT_EQ(steps, (std::vector<std::string>{"missing installer", "installer", "extractor", "still open"}));
    EXPECT_EQ(b.warnings.size(), 1);
    EXPECT_EQ(b.ran.size(), 2u);
    EXPECT_FALSE(d.isVisible());
}

TEST(Launcher_Dialog, PicturesAreTheirSize) {
    for (Launcher_Picture p : {Launcher_Picture::Start, Launcher_Picture::After_Install, Launcher_Picture::After_Extract}) {
        const QImage image = setup_forms::Launcher_Picture_Image(p);
        EXPECT_EQ(image.size(), QSize(600, 350));
        EXPECT_EQ(image.pixelColor(5, 5), QColor(Qt::white));  // light on the left, under the labels
    }
}

}  // namespace
