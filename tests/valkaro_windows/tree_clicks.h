// The work-item tree of the running program clicked with the mouse, as the estimator clicks it: for the
// window tests of Valkaro's tree.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTreeWidget>
#include <algorithm>
#include <string_view>

#include "estimator/app/orsen_main.h"
#include "estimator/app/orsen_treeview.h"

namespace valkaro_session {

// A click on a node of the work-item tree as the mouse gives it (the tree takes the focus with the press),
// its groups alone opened and the node scrolled into view first.
inline void Click_Tree_Node(valkaro::app::orsen_main& w, std::string_view key) {
    QTreeWidget* tree = w.Tree()->TreeView1();
    QTreeWidgetItem* node = w.Tree()->Node(key);
    ASSERT_NE(node, nullptr) << key;
    // Only the node's own groups open, so that it stands inside the tree window, whatever its length.
    tree->collapseAll();
    for (QTreeWidgetItem* p = node->parent(); p; p = p->parent()) p->setExpanded(true);
    tree->scrollToItem(node);
    QApplication::processEvents();
    const QRect place = tree->visualItemRect(node);
    ASSERT_FALSE(place.isEmpty()) << key;
    // On its caption, past the check box: a row as wide as the longest caption reaches past the window.
    const QPoint on_caption(std::min(place.center().x(), place.left() + 40), place.center().y());
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, on_caption);
    QApplication::processEvents();
}

}  // namespace valkaro_session
