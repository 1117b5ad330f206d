// The print preview of a list of sheets: a modal window that shows the pages of the print job one at a
// time, each on its own paper and orientation and drawn as the printer draws it, and prints from there.
#pragma once

#include <QDialog>
#include <QImage>
#include <QPageLayout>
#include <QRect>
#include <QSizeF>
#include <string>
#include <vector>

#include "platform/workbook/workbook.h"
#include "platform/workbook_view/sheet_view.h"

class QAction;
class QComboBox;
class QLabel;
class QScrollArea;

namespace workbook_view {

// How large the preview shows its page.
enum class Zoom_Kind { Whole_Page, Page_Width, Percent };
struct Zoom {
    Zoom_Kind kind = Zoom_Kind::Whole_Page;
    int percent = 100;  // of the paper's real size on the screen, for Zoom_Kind::Percent
};
// The entries of the zoom box, in its order; the first is where the preview starts.
struct Zoom_Choice {
    const char* text;
    Zoom zoom;
};
inline constexpr Zoom_Choice Zoom_Choices[] = {
    {"ページ全体", {Zoom_Kind::Whole_Page, 0}}, {"幅に合わせる", {Zoom_Kind::Page_Width, 0}},
    {"50%", {Zoom_Kind::Percent, 50}},          {"75%", {Zoom_Kind::Percent, 75}},
    {"100%", {Zoom_Kind::Percent, 100}},        {"150%", {Zoom_Kind::Percent, 150}},
    {"200%", {Zoom_Kind::Percent, 200}},
};

// Screen pixels per point for a page of `paper` points shown in `room` pixels (the view less its margins)
// on a screen of `screen_dpi` dots per inch. A page shown by its width that is taller than the room gets
// a vertical scroll bar of `scroll_bar` pixels, which the width leaves room for.
double Preview_Scale(QSizeF paper, QSizeF room, Zoom zoom, double screen_dpi, int scroll_bar);

// Where the preview opens, frame not included: nine tenths of the screen's `available` area, wider when
// its toolbar of `toolbar_width` pixels needs it, centred over its `owner` (the screen's centre when the
// owner is a null rectangle) and kept on the screen with room for a window frame.
QRect Preview_Geometry(const QRect& available, int toolbar_width, const QRect& owner);

// The preview window "印刷プレビュー". It keeps the pages' places, not their pictures: only the page on
// screen is drawn, so a statement of many pages costs the memory of one.
class Print_Preview : public QDialog {
    Q_OBJECT

  public:
    // The book must outlive the window.
    Print_Preview(workbook::Workbook& book, const std::vector<std::string>& sheets,
                  QWidget* parent = nullptr);

    int Page_Count() const { return static_cast<int>(pages_.size()); }
    int Current_Page() const { return current_; }  // zero-based
    // Shows a page (zero-based); one out of range is ignored.
    void Show_Page(int index);
    // The paper of a page (zero-based), as the printer is given it.
    QPageLayout Page_Layout(int index) const;
    // The picture of the page on screen, at the size shown; a null image when the job has no pages.
    QImage Shown_Page() const;

  protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void Render();
    void Print();

    workbook::Workbook& book_;
    std::vector<std::string> sheets_;
    std::vector<Job_Page> pages_;
    int current_ = 0;
    Zoom zoom_;
    QAction* print_ = nullptr;
    QAction* previous_ = nullptr;
    QAction* next_ = nullptr;
    QLabel* page_number_ = nullptr;
    QComboBox* zoom_box_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QLabel* page_view_ = nullptr;
};

}  // namespace workbook_view
