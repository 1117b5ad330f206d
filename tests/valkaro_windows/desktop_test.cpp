// The desktop of the program: its Japanese UI font, Qt's Japanese texts on the standard buttons, message
// boxes whose icon says whether they report a failure, and windows whose first paint finds the pages of
// their backing store mapped.
#include <sys/mman.h>
#include <unistd.h>

#include <QBackingStore>
#include <QImage>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <cstdint>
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
