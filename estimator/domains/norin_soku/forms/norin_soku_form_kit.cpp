/*
 * Builds the column of help and chart buttons for a levelling form and hands back the panel with
 * its shape button. Each click passes a window name to the caller's `show`. The caller places the
 * panel and may hide the shape button.
 */
#include "estimator/domains/norin_soku/forms/norin_soku_form_kit.h"

#include <QGridLayout>
#include <QPushButton>

namespace valkaro::norin_soku {

Levelling_Panel Make_Levelling_Panel(QWidget* parent, Global_Block& g,
                                     const std::function<void(std::string_view)>& show) {
    auto* buttons = new QWidget(parent);
    auto* bg = new QGridLayout(buttons);
    bg->setContentsMargins(0, 0, 0, 0);
    const Window_Button Help_Buttons[] = {{"Command5(4)", "道路分類", "Help_soku_douro"},
                                          {"Command3(4)", "地域分類", "Help_soku_tiiki"},
                                          {"Command4(4)", "地形分類", "Help_soku_tikei"}};
    for (int i = 0; i < 3; ++i) {
        QPushButton* button = Make_Button(buttons, Help_Buttons[i].name, Help_Buttons[i].caption);
        const std::string_view window = Help_Buttons[i].window;
        // Copies `show`, since the caller's function object may be gone by the time of a click.
        QObject::connect(button, &QPushButton::clicked, buttons, [show, window] { show(window); });
        bg->addWidget(button, i, 0);
    }
    QPushButton* chart = Make_Button(buttons, "Command2", "変化率表  表示");
    // The edition is looked up at each click, so a changed setting takes effect at once. `g` is
    // held by reference and must outlive the buttons.
    QObject::connect(chart, &QPushButton::clicked, buttons, [&g, show] { show(Levelling_Chart(g)); });
    bg->addWidget(chart, 0, 1);
    QPushButton* shape = Make_Button(buttons, "Command6(0)", "形状による変化率(30km範囲)");
    QObject::connect(shape, &QPushButton::clicked, buttons, [show] { show("Help_soku_keijyou"); });
    bg->addWidget(shape, 1, 1);
    bg->setColumnStretch(2, 1);
    return {buttons, shape};
}

}  // namespace valkaro::norin_soku
