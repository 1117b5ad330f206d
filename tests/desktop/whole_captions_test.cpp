// A tree that shows whole captions sizes its column as a tree with Qt's own delegate does, through every
// change of its nodes and looks, though it keeps the sizes it has measured; and a family is told installed
// under any of its fonts' names.
#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include <QFont>
#include <QHeaderView>
#include <QPixmap>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <functional>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/desktop/desktop.h"
#include "support/font_cache_leaks.h"
#include "support/qt_app.h"

namespace {

// Every family name of every font fontconfig lists, as fontconfig compares them: blanks left out, letters in
// one case.
std::string Compared_Name(const std::string& name) {
    std::string out;
    // Only ASCII capitals change: the bytes of a UTF-8 letter outside ASCII fall in neither test
    // and pass through whole. "IPA PGothic" becomes "ipapgothic".
    for (const char c : name)
        if (c != ' ') out += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return out;
}

std::set<std::string> Installed_Family_Names() {
    std::set<std::string> names;
    // A pattern without any property matches every font.
    FcPattern* all = FcPatternCreate();
    FcObjectSet* wanted = FcObjectSetBuild(FC_FAMILY, nullptr);
    FcFontSet* fonts = FcFontList(nullptr, all, wanted);
    for (int i = 0; fonts && i < fonts->nfont; ++i) {
        FcChar8* family = nullptr;
        // One font may carry several family names, so n runs until there is no further match. The
        // text belongs to the pattern and is copied into the set before the fonts are destroyed.
        for (int n = 0; FcPatternGetString(fonts->fonts[i], FC_FAMILY, n, &family) == FcResultMatch; ++n)
            names.insert(Compared_Name(reinterpret_cast<const char*>(family)));
    }
    if (fonts) FcFontSetDestroy(fonts);
    FcObjectSetDestroy(wanted);
    FcPatternDestroy(all);
    return names;
}

TEST(Family_Installed, FoundUnderEveryNameOfItsFontsAndNotWhereNoFontHasIt) {
    test_support::Lasting_App();
    const std::set<std::string> installed = Installed_Family_Names();
    // With no names at all, every family would be expected missing and the comparison below would
    // prove little.
    ASSERT_FALSE(installed.empty());
    // The UI font's families (one under its Japanese name), the family setup and nimboCheck ask for first,
    // another case of an installed name, and a name no font has.
    std::vector<std::string> asked;
    for (const char* family : valkaro::platform::Ui_Font_Families) asked.emplace_back(family);
    asked.insert(asked.end(), {"ＭＳ Ｐゴシック", "ipapgothic", "Valkaro No Such Family"});
    for (const std::string& family : asked) {
        // What to expect comes from fontconfig on the machine at hand, so the test holds whichever
        // of these fonts are installed there.
        const bool expected = installed.count(Compared_Name(family)) != 0;
        EXPECT_EQ(valkaro::platform::Family_Installed(QString::fromStdString(family)), expected) << family;
    }
    EXPECT_FALSE(valkaro::platform::Family_Installed("Valkaro No Such Family"));
}

// Two trees alike, one showing whole captions and one with Qt's own delegate and the same column settings.
struct Twin_Trees {
    QTreeWidget kept, plain;
    Twin_Trees() {
        for (QTreeWidget* tree : {&kept, &plain}) {
            tree->setHeaderHidden(true);
            tree->setFont(valkaro::platform::Ui_Font());
            tree->resize(200, 300);
        }
        valkaro::platform::Show_Whole_Captions(kept);
        plain.setTextElideMode(Qt::ElideNone);
        // A stretched last section overrides its resize mode: the only column would fill the view
        // and its width would say nothing about the captions.
        plain.header()->setStretchLastSection(false);
        plain.header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    }
    // Every change must go through here, so that both trees hold the same nodes and looks when
    // they are compared.
    void Each(const std::function<void(QTreeWidget&)>& change) {
        change(kept);
        change(plain);
    }
};

// Null for a row that does not exist; the changes below use rows 0, 1 and 3, which the first of
// them adds.
QTreeWidgetItem* Node(QTreeWidget& tree, int row) {
    return tree.topLevelItem(row);
}

TEST(Whole_Captions, ColumnFollowsEveryChangeOfCaptionsAndLooksAsQtsOwnDelegate) {
    test_support::Lasting_App();
    Twin_Trees trees;
    // Without this, a tree left with Qt's own delegate would pass every comparison below by being
    // compared with its like.
    EXPECT_NE(typeid(*trees.kept.itemDelegate()), typeid(QStyledItemDelegate));
    QPixmap picture(16, 16);
    picture.fill(Qt::red);
    // The changes build on one another and run in this order on the same two trees. Each later one
    // alters something already measured, so a kept size that was not renewed shows up as a
    // difference from the plain tree.
    const struct {
        const char* change;
        std::function<void(QTreeWidget&)> apply;
    } changes[] = {
        {"nodes added",
         [](QTreeWidget& t) {
             for (const char* caption :
                  {"基準点測量", "[1級基準点測量]", "", "Survey 12", "[基準点設置 地上埋設(普通)]"})
                 new QTreeWidgetItem(&t, QStringList{QString::fromUtf8(caption)});
         }},
        {"children opened out",
         [](QTreeWidget& t) {
             new QTreeWidgetItem(Node(t, 0), QStringList{"[打合せ] 一段深い節のとても長い見出し"});
             t.expandAll();
         }},
        {"a caption grows",
         [](QTreeWidget& t) { Node(t, 1)->setText(0, "[1級基準点測量] 長くなった見出しの続き"); }},
        {"a caption in bold",
         [](QTreeWidget& t) {
             QFont bold = t.font();
             bold.setBold(true);
             Node(t, 1)->setFont(0, bold);
         }},
        {"check boxes",
         [](QTreeWidget& t) {
             for (int row = 0; row < t.topLevelItemCount(); ++row)
                 Node(t, row)->setCheckState(0, Qt::Unchecked);
         }},
        {"a picture", [&picture](QTreeWidget& t) { Node(t, 3)->setIcon(0, QIcon(picture)); }},
        {"the tree's font grows",
         [](QTreeWidget& t) {
             QFont larger = t.font();
             larger.setPixelSize(20);
             t.setFont(larger);
         }},
        {"the same caption back at the first size",
         [](QTreeWidget& t) {
             t.setFont(valkaro::platform::Ui_Font());
             // Takes the bold off again. The check box of an earlier change stays, so the right
             // size is not simply the one first measured for this caption.
             Node(t, 1)->setFont(0, t.font());
             Node(t, 1)->setText(0, "[1級基準点測量]");
         }},
    };
    for (const auto& c : changes) {
        trees.Each(c.apply);
        // Asked through the base class because QTreeView declares sizeHintForColumn protected,
        // while it is public in QAbstractItemView.
        const auto column = [](QAbstractItemView& view) { return view.sizeHintForColumn(0); };
        const int kept = column(trees.kept), plain = column(trees.plain);
        // Guards against two equal but meaningless widths, such as the -1 of a view without a
        // model.
        EXPECT_GT(plain, 0) << c.change;
        EXPECT_EQ(kept, plain) << c.change;
        EXPECT_EQ(trees.kept.header()->sectionSize(0), trees.plain.header()->sectionSize(0)) << c.change;
        for (int row = 0; row < trees.plain.topLevelItemCount(); ++row) {
            const QModelIndex k = trees.kept.model()->index(row, 0), p = trees.plain.model()->index(row, 0);
            // Asks the delegates directly with a bare option, which does not carry the tree's font
            // or icon size; the answer must still be the one Qt's delegate gives for that option,
            // not one measured for the tree.
            EXPECT_EQ(trees.kept.itemDelegate()->sizeHint(QStyleOptionViewItem(), k),
                      trees.plain.itemDelegate()->sizeHint(QStyleOptionViewItem(), p))
                << c.change << " row " << row;
        }
    }
}

TEST(Whole_Captions, TreeWithADelegateOfItsOwnKeepsIt) {
    test_support::Lasting_App();
    QTreeWidget tree;
    struct Own_Delegate : QStyledItemDelegate {};
    auto* own = new Own_Delegate;
    // setItemDelegate does not take ownership, so the tree is made the parent and deletes the
    // delegate with itself.
    own->setParent(&tree);
    tree.setItemDelegate(own);
    valkaro::platform::Show_Whole_Captions(tree);
    EXPECT_EQ(tree.itemDelegate(), own);
}

}  // namespace
