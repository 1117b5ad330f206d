#include "platform/desktop/file_dialogs.h"

#include <QDateTime>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLayout>
#include <QListView>
#include <QLocale>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTreeView>
#include <algorithm>

namespace valkaro::platform {

namespace {

// The columns of QFileSystemModel.
enum File_Column { Name_Column = 0, Size_Column = 1, Type_Column = 2, Date_Column = 3, File_Columns = 4 };

// Marks a dialog whose list already refits itself after each folder it reads.
constexpr const char* Fitted_Property = "valkaro_fitted_file_dialog";

// The width a cell of `view` takes to show `text`.
int Cell_Width(const QAbstractItemView& view, const QString& text) {
    QStyleOptionViewItem cell;
    cell.initFrom(&view);
    cell.font = view.font();
    cell.features = QStyleOptionViewItem::HasDisplay;
    cell.text = text;
    return view.style()->sizeFromContents(QStyle::CT_ItemViewItem, &cell, QSize(), &view).width();
}

// The widest text a row of any folder can show in the column of the sizes or of the dates; none for the
// others. Qt sized those two columns for "128.88 GB" and "10/29/81 02:02PM", narrower in the application's
// font than the sizes and the Japanese dates it shows.
QString Widest_Text(int column) {
    if (column == Size_Column) return QLocale::system().formattedDataSize(Q_INT64_C(128'880'000'000));
    if (column == Date_Column)
        return QLocale::system().toString(QDateTime(QDate(2000, 12, 28), QTime(23, 58)),
                                          QLocale::ShortFormat);
    return {};
}

// The width a column of the list takes: its heading, the texts of the rows it holds now (the types are
// the system's names of the files' kinds, "平文テキストドキュメント", where Qt made room for "mp3Folder")
// and the widest text any row can show there.
int Column_Width(const QTreeView& list, int column) {
    const QAbstractItemView& view = list;  // where the width of a column's rows is public
    int width = std::max(view.sizeHintForColumn(column), list.header()->sectionSizeHint(column));
    if (const QString widest = Widest_Text(column); !widest.isEmpty())
        width = std::max(width, Cell_Width(list, widest));
    return width;
}

// The width a view takes to show the width `content` of its rows beside a vertical scroll bar, which a long
// folder brings.
int View_Width(const QAbstractScrollArea& view, int content) {
    return content + 2 * view.frameWidth() +
           view.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &view);
}

// Holds `view` at least `width` wide, as far as `room` (what the screen has beside the dialog) allows; the
// dialog grows by what the view gains.
void Hold_Width(QWidget& view, int width, int& room) {
    const int least = std::min(width, view.width() + room);
    if (least <= view.minimumWidth()) return;
    room -= std::max(0, least - view.width());
    view.setMinimumWidth(least);
}

void Fit(QFileDialog& dialog) {
    const QScreen* screen = dialog.screen();
    if (!screen) return;
    const QRect shown = screen->availableGeometry();
    int room = std::max(0, shown.width() - dialog.frameGeometry().width());
    // The places at the left ("コンピュータ", the home folder): each name whole.
    if (auto* places = dialog.findChild<QListView*>("sidebar"); places && places->model()) {
        const QAbstractItemView& view = *places;
        Hold_Width(*places, View_Width(*places, view.sizeHintForColumn(0)), room);
    }
    // The columns of the sizes, types and dates: each text whole; the names keep the width they have.
    if (auto* list = dialog.findChild<QTreeView*>("treeView");
        list && list->header()->count() >= File_Columns) {
        QHeaderView* header = list->header();
        int content = header->sectionSize(Name_Column);
        for (const int column : {Size_Column, Type_Column, Date_Column}) {
            const int width = Column_Width(*list, column);
            if (header->sectionSize(column) < width) header->resizeSection(column, width);
            // The last column stretches over what the others leave: only its texts' width counts.
            content += column == Date_Column ? width : header->sectionSize(column);
        }
        Hold_Width(*list, View_Width(*list, content), room);
    }
    // Grown at once, not at the window's next turn of events, and kept on the screen: a dialog that grew
    // past its right edge moves left.
    if (dialog.layout()) dialog.layout()->activate();
    if (const int over = dialog.frameGeometry().right() - shown.right(); over > 0)
        dialog.move(std::max(shown.left(), dialog.x() - over), dialog.y());
}

}  // namespace

void Fit_File_Dialog(QFileDialog& dialog) {
    Fit(dialog);
    if (dialog.property(Fitted_Property).toBool()) return;
    dialog.setProperty(Fitted_Property, true);
    // A folder's rows, with their types, come from a thread of their own after the dialog is shown.
    if (auto* model = dialog.findChild<QFileSystemModel*>())
        QObject::connect(model, &QFileSystemModel::directoryLoaded, &dialog, [&dialog] { Fit(dialog); });
}

}  // namespace valkaro::platform
