#include "platform/desktop/desktop.h"

#include <dlfcn.h>
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <QApplication>
#include <QBackingStore>
#include <QEvent>
#include <QFileDialog>
#include <QFontDatabase>
#include <QHeaderView>
#include <QIconEngine>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QPointer>
#include <QProxyStyle>
#include <QStringList>
#include <QStyleOptionViewItem>
#include <QStyledItemDelegate>
#include <QThreadPool>
#include <QTranslator>
#include <QTreeView>
#include <clocale>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <system_error>
#include <thread>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/desktop/message_box.h"
#include "platform/desktop/file_dialogs.h"
#include "platform/desktop/window_place.h"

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

// As each top-level window is shown, fits a file dialog to its texts, keeps the window inside its screen
// (once more when its frame is known), and maps its backing store at the size it then has (its first paint
// comes later, from the event loop).
class Backing_Store_Mapper : public QObject {
  public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            if (widget->isWindow()) {
                if (auto* dialog = qobject_cast<QFileDialog*>(widget)) Fit_File_Dialog(*dialog);
                Keep_On_Screen(*widget, QEvent::Show);
                Map_Backing_Store(*widget);
            }
        } else if (event->type() == QEvent::Move && watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            if (widget->isWindow()) Keep_On_Screen(*widget, QEvent::Move);
        }
        return false;
    }
};

constexpr const char* Mapper_Name = "valkaro_backing_store_mapper";

// A standard icon of the style, read from its image files only when it is first drawn or measured. A menu
// bar, a tool bar and each MDI frame take several at their creation (the bar's extension arrow, the
// frame's menu) that no first window shows; reading the first image loads Qt's list of image plugins.
class Deferred_Standard_Icon : public QIconEngine {
  public:
    Deferred_Standard_Icon(const QStyle* style, QStyle::StandardPixmap which, const QStyleOption* option,
                           const QWidget* widget)
        : style_(style), which_(which), widget_(widget) {
        // What a standard icon takes of an option is in its common part (the direction of an arrow); a
        // copy of that part is kept, marked as no particular kind so that nothing reads it as more.
        if (option) {
            option_.emplace(*option);
            option_->type = QStyleOption::SO_Default;
            option_->version = QStyleOption::Version;
            option_->styleObject = nullptr;
        }
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        Icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Icon().actualSize(size, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Icon().pixmap(size, 1.0, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
        return Icon().pixmap(size / scale, scale, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return Icon().availableSizes(mode, state);
    }
    QString iconName() override { return Icon().name(); }
    bool isNull() override { return Icon().isNull(); }
    QIconEngine* clone() const override { return new Deferred_Standard_Icon(*this); }

  private:
    Deferred_Standard_Icon(const Deferred_Standard_Icon&) = default;
    const QIcon& Icon() {
        if (!icon_) {
            const QStyle* style = style_ ? style_.data() : QApplication::style();
            icon_ = style->standardIcon(which_, option_ ? &*option_ : nullptr, widget_.data());
        }
        return *icon_;
    }
    QPointer<const QStyle> style_;
    QStyle::StandardPixmap which_;
    std::optional<QStyleOption> option_;
    QPointer<const QWidget> widget_;
    std::optional<QIcon> icon_;
};

// The platform's own style, with its standard icons read when they are first used.
class Deferred_Icon_Style : public QProxyStyle {
  public:
    using QProxyStyle::QProxyStyle;
    QIcon standardIcon(StandardPixmap which, const QStyleOption* option,
                       const QWidget* widget) const override {
        return QIcon(new Deferred_Standard_Icon(baseStyle(), which, option, widget));
    }
};

// The thread that reads the system's font configuration from the program's first line and its font list
// while the program builds its first window. A program that ends without its application's end (exit() from
// a handler) still waits for it: the thread is declared after what it waits on, so it ends before they go.
std::mutex Font_Reader_Mutex;
std::condition_variable_any Font_List_Wanted;
bool Font_List_Asked = false;
bool Font_Config_Early = false;
bool Font_Config_Read = false;
std::jthread Font_Reader;

// Qt's font list, which Qt keeps for every thread under its own lock. Not the UI font's fallbacks: Qt finds
// them as it builds the font's engine, and an engine built here serves this thread alone (Qt keeps engines
// per thread) while the window's first text would wait for it on that lock. Then Qt's list of image
// plugins, which the first image read (an MDI frame's menu icon) would otherwise make on the window's thread.
void Read_Font_List() {
    QFontDatabase::families();
    QImageReader::supportedImageFormats();
}

// The font list must be read before the application and its platform go; the application's end calls this.
void Join_Font_Reader() {
    if (!Font_Reader.joinable()) return;
    Font_Reader.request_stop();
    Font_Reader.join();
}

// A call of the fontconfig that Qt's own libraries brought into the process, as type `F`, or null where this
// fontconfig lacks it.
template <class F>
F* Fontconfig_Call(const char* name) {
    return reinterpret_cast<F*>(::dlsym(RTLD_DEFAULT, name));
}

// What fontconfig's first use does, less the parse of its folder of templates. Reached through the fontconfig
// that Qt's own libraries brought into the process; the configuration made here becomes the one Qt's first
// call finds. Where this fontconfig lacks a call, a file cannot be read or no cache folder is named (its
// first use has fallbacks for those), its first use is left to do it all.
void Load_Font_Config() {
    struct Fc_Config;
    struct Fc_Str_List;
    const auto init = Fontconfig_Call<int()>("FcInit");
    const auto create = Fontconfig_Call<Fc_Config*()>("FcConfigCreate");
    const auto parse = Fontconfig_Call<int(Fc_Config*, const unsigned char*, int)>("FcConfigParseAndLoad");
    const auto cache_dirs = Fontconfig_Call<Fc_Str_List*(const Fc_Config*)>("FcConfigGetCacheDirs");
    const auto next = Fontconfig_Call<unsigned char*(Fc_Str_List*)>("FcStrListNext");
    const auto done = Fontconfig_Call<void(Fc_Str_List*)>("FcStrListDone");
    const auto build = Fontconfig_Call<int(Fc_Config*)>("FcConfigBuildFonts");
    const auto set_current = Fontconfig_Call<int(Fc_Config*)>("FcConfigSetCurrent");
    const auto destroy = Fontconfig_Call<void(Fc_Config*)>("FcConfigDestroy");
    if (!init) return;
    if (!create || !parse || !cache_dirs || !next || !done || !build || !set_current || !destroy) {
        init();
        return;
    }
    Fc_Config* config = create();
    if (!config) {
        init();
        return;
    }
    bool made = parse(config, nullptr, 1) != 0;
    if (made) {
        Fc_Str_List* dirs = cache_dirs(config);
        made = dirs && next(dirs);
        if (dirs) done(dirs);
    }
    // The current configuration holds a reference of its own; this one is dropped either way.
    made = made && build(config) && set_current(config);
    destroy(config);
    if (!made) init();
}

// The thread that writes the heap's first pages; the program's end waits for it.
std::jthread Heap_Toucher;

// The locale categories of the C library, each a variable of the environment that LC_ALL overrides.
constexpr const char* Locale_Categories[] = {
    "LC_CTYPE", "LC_NUMERIC", "LC_TIME",    "LC_COLLATE",   "LC_MONETARY",    "LC_MESSAGES",
    "LC_PAPER", "LC_NAME",    "LC_ADDRESS", "LC_TELEPHONE", "LC_MEASUREMENT", "LC_IDENTIFICATION"};
// Those that Qt's system locale takes its dates, its numbers and its own name (with the words of its sizes)
// from, and the locale they are given.
constexpr const char* Japanese_Categories[] = {"LC_NUMERIC", "LC_TIME", "LC_MESSAGES"};
constexpr const char* Japanese_Locale_Name = "ja_JP.UTF-8";

// A variable of the environment as the program found it: its value, or none where it was not set.
struct Found_Variable {
    const char* name;
    std::optional<std::string> value;
};
// What Japanese_System_Locale changed, until Desktop_Setup gives it back.
std::vector<Found_Variable> Found_Locale_Environment;

// Changes values in place and removes what Japanese_System_Locale added, which lies after the variables the
// program found, but adds none: the font configuration's thread may be reading the environment meanwhile.
void Give_Back_Locale_Environment() {
    if (Found_Locale_Environment.empty()) return;
    for (const Found_Variable& v : Found_Locale_Environment) {
        if (v.value)
            ::setenv(v.name, v.value->c_str(), 1);
        else
            ::unsetenv(v.name);
    }
    Found_Locale_Environment.clear();
    // What the application's start did with the environment it then had.
    std::setlocale(LC_ALL, "");
}

// Qt's Japanese translation was made for an earlier Qt, which asked for some of its texts under other
// contexts: a text that the translation lacks under the context Qt asks for it by is looked up under the
// context it had then.
class Qt_Japanese_Texts : public QTranslator {
  public:
    using QTranslator::QTranslator;
    QString translate(const char* context, const char* source, const char* disambiguation,
                      int n) const override {
        QString text = QTranslator::translate(context, source, disambiguation, n);
        if (!text.isEmpty() || !context) return text;
        for (const auto& [now, before] : Earlier_Contexts)
            if (std::strcmp(context, now) == 0) return QTranslator::translate(before, source, nullptr, n);
        return text;
    }

  private:
    // The types of a file dialog's list ("Folder", "Drive", "Shortcut" ...), now the icon provider's.
    static constexpr std::pair<const char*, const char*> Earlier_Contexts[] = {
        {"QAbstractFileIconProvider", "QFileDialog"}};
};

}  // namespace

void Japanese_System_Locale() {
    if (!Found_Locale_Environment.empty()) return;
    const auto found = [](const char* name) {
        const char* value = std::getenv(name);
        return Found_Variable{name, value ? std::optional<std::string>(value) : std::nullopt};
    };
    Found_Locale_Environment.push_back(found("LC_ALL"));
    for (const char* category : Locale_Categories) Found_Locale_Environment.push_back(found(category));
    // LC_ALL would override the Japanese categories: each category takes its value instead, and LC_ALL is
    // emptied, which names no locale. It is not removed: Desktop_Setup gives it back while the font
    // configuration's thread may be reading the environment, and a value changed in place leaves the
    // environment where that thread reads it, while a variable added to it may move it elsewhere.
    if (const std::optional<std::string>& all = Found_Locale_Environment.front().value;
        all && !all->empty()) {
        for (const char* category : Locale_Categories) ::setenv(category, all->c_str(), 1);
        ::setenv("LC_ALL", "", 1);
    }
    for (const char* category : Japanese_Categories) ::setenv(category, Japanese_Locale_Name, 1);
}

void Read_Font_Config_Early() {
    if (Font_Reader.joinable()) return;
    Font_Config_Early = true;
    Font_Reader = std::jthread([](std::stop_token stop) {
        // What Qt's font list begins with; Qt's call then finds it done.
        Load_Font_Config();
        std::unique_lock lock(Font_Reader_Mutex);
        Font_Config_Read = true;
        Font_List_Wanted.notify_all();
        // The list needs the application's platform: it is read once the program asks for it.
        if (!Font_List_Wanted.wait(lock, stop, [] { return Font_List_Asked; })) return;
        lock.unlock();
        Read_Font_List();
    });
}

void Read_Font_Config() {
    Load_Font_Config();
}

void Touch_Heap_Aside(std::size_t bytes) {
    if (Heap_Toucher.joinable() || bytes == 0) return;
    ::mallopt(M_MMAP_THRESHOLD, static_cast<int>(Heap_Block_Limit));
    ::mallopt(M_TRIM_THRESHOLD, static_cast<int>(Heap_Keep_Limit));
    // Allocated here, so that it is the main heap's (a thread's own allocations have a heap of their own).
    // Until the thread frees it the program's allocations come from beyond it; then from it.
    void* const block = std::malloc(bytes);
    if (!block) return;
    try {
        Heap_Toucher = std::jthread([block, bytes] {
            const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
            auto* const first = static_cast<volatile unsigned char*>(block);
            for (std::size_t at = 0; at < bytes; at += page) first[at] = 0;
            std::free(block);
        });
    } catch (const std::system_error&) {
        std::free(block);
    }
}

void Read_Font_List_Aside() {
    {
        std::lock_guard lock(Font_Reader_Mutex);
        if (Font_List_Asked) return;
        Font_List_Asked = true;
    }
    if (Font_Reader.joinable())
        Font_List_Wanted.notify_all();
    else
        Font_Reader = std::jthread(Read_Font_List);
    qAddPostRoutine(Join_Font_Reader);
}

void Wait_For_Font_Config() {
    std::unique_lock lock(Font_Reader_Mutex);
    if (!Font_Config_Early) return;
    Font_List_Wanted.wait(lock, [] { return Font_Config_Read; });
}

bool Family_Installed(const QString& family) {
    struct Fc_Pattern;
    struct Fc_Object_Set;
    struct Fc_Font_Set {
        int nfont;
        int sfont;
        Fc_Pattern** fonts;
    };
    const auto create = Fontconfig_Call<Fc_Pattern*()>("FcPatternCreate");
    const auto add_string =
        Fontconfig_Call<int(Fc_Pattern*, const char*, const unsigned char*)>("FcPatternAddString");
    const auto destroy = Fontconfig_Call<void(Fc_Pattern*)>("FcPatternDestroy");
    const auto objects = Fontconfig_Call<Fc_Object_Set*()>("FcObjectSetCreate");
    const auto add_object = Fontconfig_Call<int(Fc_Object_Set*, const char*)>("FcObjectSetAdd");
    const auto objects_done = Fontconfig_Call<void(Fc_Object_Set*)>("FcObjectSetDestroy");
    const auto list = Fontconfig_Call<Fc_Font_Set*(void*, Fc_Pattern*, Fc_Object_Set*)>("FcFontList");
    const auto list_done = Fontconfig_Call<void(Fc_Font_Set*)>("FcFontSetDestroy");
    if (!create || !add_string || !destroy || !objects || !add_object || !objects_done || !list || !list_done)
        return true;
    Fc_Pattern* pattern = create();
    Fc_Object_Set* wanted = objects();
    bool found = true;
    const QByteArray name = family.toUtf8();
    if (pattern && wanted &&
        add_string(pattern, "family", reinterpret_cast<const unsigned char*>(name.constData())) &&
        add_object(wanted, "family")) {
        // A font is listed when one of its family names is the one asked for, as Qt finds a family.
        if (Fc_Font_Set* fonts = list(nullptr, pattern, wanted)) {
            found = fonts->nfont > 0;
            list_done(fonts);
        }
    }
    if (wanted) objects_done(wanted);
    if (pattern) destroy(pattern);
    return found;
}

QStringList Ms_P_Gothic_Families() {
    static const QString ms_p_gothic = QStringLiteral("ＭＳ Ｐゴシック");
    static const bool installed = Family_Installed(ms_p_gothic);
    QStringList families;
    if (installed) families << ms_p_gothic;
    for (const char* family : Ui_Font_Families) families << QString::fromUtf8(family);
    return families;
}

QFont Ui_Font() {
    QFont f;
    QStringList families;
    for (const char* family : Ui_Font_Families) families << QString::fromUtf8(family);
    f.setFamilies(families);
    f.setPixelSize(Ui_Font_Pixels);
    return f;
}

bool Desktop_Setup(QApplication& app, Program program) {
    QApplication::setFont(Ui_Font());
    QApplication::setWindowIcon(Program_Icon(program));
    // Japanese whatever the system's locale: what Qt names by the locale (the date pickers' calendars)
    // speaks as every window does. The forms' numbers and dates are texts of our own and do not follow it.
    const QLocale japanese(QLocale::Japanese, QLocale::Japan);
    QLocale::setDefault(japanese);
    if (!app.findChild<QObject*>(Mapper_Name, Qt::FindDirectChildrenOnly)) {
        auto* mapper = new Backing_Store_Mapper(&app);
        mapper->setObjectName(Mapper_Name);
        app.installEventFilter(mapper);
        QApplication::setStyle(new Deferred_Icon_Style(QApplication::style()));
    }
    // Qt splits a fill of many short spans (a line a window wide, drawn pixel by pixel) among the threads
    // of the global pool and waits for them. A window's fills are a few thousand pixels, while starting a
    // thread for each processor costs the first paint more than all its fills: one thread takes them.
    QThreadPool::globalInstance()->setMaxThreadCount(1);
    Give_Back_Locale_Environment();
    // Owned by the application, so it lives as long as the texts it translates.
    auto* qt_texts = new Qt_Japanese_Texts(&app);
    if (!qt_texts->load(japanese, "qtbase", "_", QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete qt_texts;
        return false;
    }
    QApplication::installTranslator(qt_texts);
    return true;
}

void Notice_Box(QWidget* parent, const QString& title, const QString& text) {
    Message_Box(parent, QMessageBox::Information, title, text);
}

void Warning_Box(QWidget* parent, const QString& title, const QString& text) {
    Message_Box(parent, QMessageBox::Warning, title, text);
}

bool Messages_To_Stderr() {
    return qEnvironmentVariableIsSet("VALKARO_MESSAGES_TO_STDERR");
}

void Print_Message(const QString& title, const QString& text) {
    std::fprintf(stderr, "%s|%s\n", title.toUtf8().constData(), text.toUtf8().constData());
    std::fflush(stderr);
}

namespace {

// The standard delegate, whose size of a cell is kept for each caption and look. The style sizes a cell from
// the option alone; what it takes of the option for a cell with no picture and no wrapped text is in the key.
class Caption_Size_Delegate : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const QVariant given = index.data(Qt::SizeHintRole);
        if (given.isValid()) return qvariant_cast<QSize>(given);
        QStyleOptionViewItem cell = option;
        initStyleOption(&cell, index);
        const QWidget* widget = cell.widget;
        const QStyle* style = widget ? widget->style() : QApplication::style();
        // A picture's size, and wrapped text's lines, depend on more than the key holds.
        if (!cell.icon.isNull() || (cell.features & QStyleOptionViewItem::WrapText))
            return style->sizeFromContents(QStyle::CT_ItemViewItem, &cell, QSize(), widget);
        const Key key{cell.text,
                      Font_Index(cell.font),
                      static_cast<int>(cell.features),
                      static_cast<int>(cell.checkState),
                      static_cast<int>(cell.state),
                      cell.decorationSize.width(),
                      cell.decorationSize.height(),
                      static_cast<int>(cell.decorationPosition),
                      static_cast<int>(cell.displayAlignment),
                      static_cast<int>(cell.direction),
                      widget ? widget->logicalDpiX() : 0,
                      style};
        if (const auto found = sizes_.find(key); found != sizes_.end()) return found->second;
        const QSize size = style->sizeFromContents(QStyle::CT_ItemViewItem, &cell, QSize(), widget);
        if (sizes_.size() >= Kept_Sizes) sizes_.clear();
        sizes_.emplace(key, size);
        return size;
    }

  private:
    struct Key {
        QString text;
        std::size_t font;
        int features, check, state, decoration_width, decoration_height, decoration_position, alignment,
            direction, dpi;
        const QStyle* style;
        bool operator==(const Key&) const = default;
    };
    struct Key_Hash {
        std::size_t operator()(const Key& k) const {
            std::size_t h = qHash(k.text);
            for (const std::size_t part :
                 {k.font, static_cast<std::size_t>(k.features), static_cast<std::size_t>(k.check),
                  static_cast<std::size_t>(k.state), static_cast<std::size_t>(k.decoration_width),
                  static_cast<std::size_t>(k.decoration_height), static_cast<std::size_t>(k.alignment),
                  reinterpret_cast<std::size_t>(k.style)})
                h = h * 1000003u ^ part;
            return h;
        }
    };
    // A tree's nodes take one font or a few: each is compared whole, with its families.
    std::size_t Font_Index(const QFont& font) const {
        for (std::size_t i = 0; i < fonts_.size(); ++i)
            if (fonts_[i] == font) return i;
        fonts_.push_back(font);
        return fonts_.size() - 1;
    }
    // Enough for the nodes of a large statement; beyond it the sizes are measured afresh.
    static constexpr std::size_t Kept_Sizes = 1 << 14;
    mutable std::vector<QFont> fonts_;
    mutable std::unordered_map<Key, QSize, Key_Hash> sizes_;
};

}  // namespace

void Show_Whole_Captions(QTreeView& tree) {
    QAbstractItemDelegate* standard = tree.itemDelegate();
    if (standard && typeid(*standard) == typeid(QStyledItemDelegate)) {
        tree.setItemDelegate(new Caption_Size_Delegate(&tree));
        if (standard->parent() == &tree) delete standard;
    }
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
