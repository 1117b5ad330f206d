// The summary-row editor opened offscreen on the surveying sample's table 1 from a main window of its own,
// and the breakdown editor opened from it, with the keys and reads their tests drive them with.
#pragma once

#include <QKeyEvent>
#include <QPointer>
#include <QTableWidget>

#include "editor/model/estimate_reader.h"
#include "editor/ui/price_sheet_editor.h"
#include "editor/ui/row_editor.h"
#include "editor_session.h"

namespace editor_session {

inline void Key(QWidget* target, int key, const QString& text = QString()) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &press);
    QApplication::processEvents();
}

// The summary-row editor of table 1 (or the table given); "OK" closes it at the end.
struct Row_Editor {
    Session session;
    editor::ui::frmEditU* u = nullptr;
    // On the sample's result file, or on the bytes given.
    explicit Row_Editor(const std::string& result_bytes = test_support::Read_Bytes(Sample_Detail),
                        std::int32_t table = 1)
        : session(Session::Default_Settings(), result_bytes) {
        session.s->model.Current_Table = table;
        u = new editor::ui::frmEditU(*session.w);
        u->show();
        QApplication::processEvents();
    }
    ~Row_Editor() {
        if (u) {
            u->OK_Click();
            QApplication::processEvents();
        }
    }
    int Line_Of(const std::string& prefix) const {
        for (int l = 0; l < u->Grid().Lines(); ++l)
            if (u->Grid().Key(l).rfind(prefix, 0) == 0) return l;
        ADD_FAILURE() << prefix;
        return 0;
    }
    QString Cell(int line, int column) const {
        const QTableWidgetItem* item = u->MSFlexGrid1->item(line, column);
        return item ? item->text() : QString();
    }
    void Go(int line, int column) {
        u->MSFlexGrid1->setCurrentCell(line, column);
        u->MSFlexGrid1->setFocus();
        QApplication::processEvents();
    }
    const editor::Estimate_Item& Item(int n) const {
        return session.s->model.Estimate_Tables[1].Rows[1].Items[n];
    }
    editor::Estimate_Model File() const {
        editor::Estimate_Model model;
        EXPECT_TRUE(editor::Estimate_File_Read(session.data_file, model).ok);
        return model;
    }
};

// The summary-row editor of table 1 and, asked for, the breakdown editor of its first item above it, opened
// as the estimator does; each still open is closed by its "OK" at the end.
struct Editor_Pair {
    Session session;
    QPointer<editor::ui::frmEditU> u;
    QPointer<editor::ui::frmEditD> d;
    explicit Editor_Pair(bool breakdown) {
        session.s->model.Current_Table = 1;
        u = new editor::ui::frmEditU(*session.w);
        u->show();
        if (breakdown) {
            session.s->model.Current_Row = 1;
            session.s->model.Current_Item = 1;
            d = new editor::ui::frmEditD(*session.w, u);
            d->show();
        }
        QApplication::processEvents();
    }
    ~Editor_Pair() {
        if (d && d->isVisible()) d->OK_Click();
        QApplication::processEvents();
        if (u && u->isVisible()) u->OK_Click();
        QApplication::processEvents();
    }
    // The editor on top.
    editor::ui::Grid_Editor* Window() const {
        return d ? static_cast<editor::ui::Grid_Editor*>(d.data())
                 : static_cast<editor::ui::Grid_Editor*>(u.data());
    }
};

// The breakdown editor opened by a double-click on an item line of the summary-row editor.
inline editor::ui::frmEditD* Open_Breakdown(Row_Editor& e, int line) {
    e.Go(line, 1);
    e.u->Grid_DblClick();
    QApplication::processEvents();
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<editor::ui::frmEditD*>(top); d && d->isVisible()) return d;
    return nullptr;
}

}  // namespace editor_session
