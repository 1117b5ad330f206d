#include "platform/desktop/desktop.h"

#include <sys/mman.h>
#include <unistd.h>

#include <QApplication>
#include <QBackingStore>
#include <QEvent>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QStringList>
#include <QTranslator>
#include <QTreeView>
#include <cstdint>
#include <cstdio>

namespace valkaro::platform {

namespace {

// Sizes the backing store of the top-level `window` to the window, as its first paint would, and has the
// system map its pages before that paint fills them: in large pages where the store spans whole ones, the
// rest in one request. A store that is no image in this process's memory is left to its paint, and so are
// its pages on a system that takes neither request.
void Map_Backing_Store(QWidget& window) {
    QBackingStore* store = window.backingStore();
    if (!store || window.size().isEmpty()) return;
    if (store->size() != window.size()) store->resize(window.size());
    const auto* image = dynamic_cast<const QImage*>(store->paintDevice());
    if (!image || image->isNull()) return;
    const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    const auto bits = reinterpret_cast<std::uintptr_t>(image->constBits());
    const std::uintptr_t first = bits & ~(page - 1);
    const std::uintptr_t end =
        (bits + static_cast<std::uintptr_t>(image->sizeInBytes()) + page - 1) & ~(page - 1);
    void* const start = reinterpret_cast<void*>(first);
#ifdef MADV_HUGEPAGE
    ::madvise(start, end - first, MADV_HUGEPAGE);
#endif
#ifdef MADV_POPULATE_WRITE
    ::madvise(start, end - first, MADV_POPULATE_WRITE);
#endif
}

// Maps the backing store of each top-level window as it is shown; its first paint comes later, from the
// event loop.
class Backing_Store_Mapper : public QObject {
  public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            if (widget->isWindow()) Map_Backing_Store(*widget);
        }
        return false;
    }
};

constexpr const char* Mapper_Name = "valkaro_backing_store_mapper";

}  // namespace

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
    if (!app.findChild<QObject*>(Mapper_Name, Qt::FindDirectChildrenOnly)) {
        auto* mapper = new Backing_Store_Mapper(&app);
        mapper->setObjectName(Mapper_Name);
        app.installEventFilter(mapper);
    }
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
