#include "platform/desktop/desktop.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QStringList>
#include <QTranslator>
#include <QTreeView>
#include <cstdio>

namespace valkaro::platform {

QFont Ui_Font() {
    QFont f;
    QStringList families;
    for (const char* family : Ui_Font_Families) families << QString::fromUtf8(family);
    f.setFamilies(families);
    f.setPixelSize(Ui_Font_Pixels);
    return f;
}

bool Desktop_Setup(QApplication& app) {
    QApplication::setFont(Ui_Font());
    // Owned by the application, so it lives as long as the texts it translates.
    auto* qt_texts = new QTranslator(&app);
    if (!qt_texts->load(QLocale(QLocale::Japanese, QLocale::Japan), "qtbase", "_",
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete qt_texts;
        return false;
    }
    QApplication::installTranslator(qt_texts);
    return true;
}

void Notice_Box(QWidget* parent, const QString& title, const QString& text) {
    QMessageBox::information(parent, title, text);
}

void Warning_Box(QWidget* parent, const QString& title, const QString& text) {
    QMessageBox::warning(parent, title, text);
}

bool Messages_To_Stderr() {
    return qEnvironmentVariableIsSet("VALKARO_MESSAGES_TO_STDERR");
}

void Print_Message(const QString& title, const QString& text) {
    std::fprintf(stderr, "%s|%s\n", title.toUtf8().constData(), text.toUtf8().constData());
    std::fflush(stderr);
}

void Show_Whole_Captions(QTreeView& tree) {
    tree.setTextElideMode(Qt::ElideNone);
    tree.setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    tree.header()->setStretchLastSection(false);
    tree.header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
}

namespace {
constexpr const char* Heads_Property = "valkaro_heads";
}

void Set_Heading(QLabel* heading, QWidget* column) {
    heading->setProperty(Heads_Property, QVariant::fromValue<QObject*>(column));
}

QWidget* Heading_Column(const QLabel* heading) {
    return qobject_cast<QWidget*>(heading->property(Heads_Property).value<QObject*>());
}

}  // namespace valkaro::platform
