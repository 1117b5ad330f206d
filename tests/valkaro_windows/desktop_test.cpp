// The desktop of the program: its Japanese UI font, Qt's Japanese texts on the standard buttons, and
// message boxes whose icon says whether they report a failure.
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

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
