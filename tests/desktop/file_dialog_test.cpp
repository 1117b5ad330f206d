// The file dialogs of every program list a folder's type, and the files' dates and sizes, in Japanese, as
// their other texts are, and show every text whole; the environment, and the C library's locale, stay as
// the program found them.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <langinfo.h>
#include <sys/stat.h>

#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QListView>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>
#include <QSignalSpy>
#include <QTreeView>
#include <QUrl>
#include <clocale>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>

#include "platform/desktop/desktop.h"
#include "support/qt_app.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// The locale variables of the test's environment, as the program starts.
constexpr const char* Locale_Variables[] = {"LC_ALL", "LC_TIME", "LC_NUMERIC", "LC_MESSAGES", "LANG"};

std::map<std::string, std::optional<std::string>> Locale_Environment() {
    std::map<std::string, std::optional<std::string>> found;
    for (const char* name : Locale_Variables) {
        const char* value = std::getenv(name);
        found[name] = value ? std::optional<std::string>(value) : std::nullopt;
    }
    return found;
}

// Taken as a program's first lines are, before any test makes the application.
const std::map<std::string, std::optional<std::string>> Found_At_Start = [] {
    auto found = Locale_Environment();
    valkaro::platform::Japanese_System_Locale();
    return found;
}();

// Sets the time a file or folder was last changed.
void Set_Changed(const fs::path& path, const QDateTime& when) {
    const timespec t{static_cast<time_t>(when.toSecsSinceEpoch()), 0};
    const timespec times[2] = {t, t};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0) << path;
}

TEST(FileDialogs, ListAFoldersTypeAndTheDatesAndSizesInJapanese) {
    QApplication& app = test_support::Lasting_App();
    ASSERT_TRUE(valkaro::platform::Desktop_Setup(app, valkaro::platform::Program::Valkaro));
    test_support::Temp_Folder folder;
    fs::create_directory(folder / "sub");
    folder.Write("a.ork", "x");
    folder.Write("b.ork", std::string(37'000, 'x'));
    const QDateTime changed(QDate(2024, 5, 10), QTime(13, 45));
    for (const char* name : {"sub", "a.ork", "b.ork"}) Set_Changed(folder / name, changed);

    // What the dialog keeps of the user's arrangement is kept in the test's folder.
    test_support::Temp_Folder settings;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       QString::fromStdString(settings.Path().string()));
    {
        // An earlier dialog was closed with the places at the left (the computer and the home folder)
        // narrower than their names.
        QSettings kept(QSettings::UserScope, "QtProject");
        kept.setValue("FileDialog/shortcuts",
                      QStringList{"file:", QUrl::fromLocalFile(QDir::homePath()).toString()});
        kept.setValue("FileDialog/sidebarWidth", 60);
    }
    QFileDialog dialog(nullptr, "開く", QString::fromStdString(folder.Path().string()));
    // The size it opens at on a screen of 1024×768.
    dialog.resize(625, 420);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setViewMode(QFileDialog::Detail);
    auto* model = dialog.findChild<QFileSystemModel*>();
    ASSERT_TRUE(model);
    QSignalSpy loaded(model, &QFileSystemModel::directoryLoaded);
    dialog.show();
    const QModelIndex root = model->index(QString::fromStdString(folder.Path().string()));
    if (model->rowCount(root) < 3) {
        ASSERT_TRUE(loaded.wait(10000));
    }
    ASSERT_EQ(model->rowCount(root), 3);
    struct Row {
        std::string name, size, type, date;
    };
    const Row expected[] = {
        {"a.ork", "1 バイト", "", "2024/05/10 13:45"},
        {"b.ork", "36.13 KiB", "", "2024/05/10 13:45"},
        {"sub", "", "フォルダ", "2024/05/10 13:45"},
    };
    for (const Row& row : expected) {
        const QModelIndex name = model->index(QString::fromStdString((folder / row.name).string()));
        ASSERT_TRUE(name.isValid()) << row.name;
        const auto text = [&](int column) {
            return model->index(name.row(), column, root).data().toString().toStdString();
        };
        EXPECT_EQ(text(1), row.size) << row.name;
        if (!row.type.empty()) {
            EXPECT_EQ(text(2), row.type) << row.name;
        }
        EXPECT_EQ(text(3), row.date) << row.name;
    }
    // Every text whole: the places' names at the left, and the sizes, types and dates in their columns, all
    // seen without scrolling sideways, the dialog on the screen.
    auto* list = dialog.findChild<QTreeView*>("treeView");
    auto* places = dialog.findChild<QListView*>("sidebar");
    ASSERT_TRUE(list && places);
    QApplication::processEvents();
    const QAbstractItemView* view = list;  // the width its cells ask for, which the tree keeps to itself
    ASSERT_EQ(places->model()->rowCount(), 2);
    for (int row = 0; row < places->model()->rowCount(); ++row) {
        const QModelIndex place = places->model()->index(row, 0);
        EXPECT_LE(places->sizeHintForIndex(place).width(), places->viewport()->width())
            << place.data().toString().toStdString();
    }
    for (const int column : {1, 2, 3})
        for (int row = 0; row < model->rowCount(root); ++row) {
            const QModelIndex cell = model->index(row, column, root);
            EXPECT_LE(view->sizeHintForIndex(cell).width(), list->header()->sectionSize(column))
                << cell.data().toString().toStdString();
        }
    EXPECT_EQ(list->horizontalScrollBar()->maximum(), 0);
    EXPECT_TRUE(dialog.screen()->availableGeometry().contains(dialog.frameGeometry()));
    dialog.reject();

    // Nothing else follows the Japanese locale: the environment the programs' children inherit is the one
    // the program found, and the C library's locale (its character set, its decimal point) is what that
    // environment names.
    EXPECT_EQ(Locale_Environment(), Found_At_Start);
    const locale_t named = ::newlocale(LC_ALL_MASK, "", static_cast<locale_t>(0));
    ASSERT_NE(named, static_cast<locale_t>(0));
    EXPECT_STREQ(::nl_langinfo(CODESET), ::nl_langinfo_l(CODESET, named));
    EXPECT_STREQ(::nl_langinfo(RADIXCHAR), ::nl_langinfo_l(RADIXCHAR, named));
    ::freelocale(named);
}

}  // namespace
