// What the surveying forms share: their class lists, and small makers of named controls so that each
// control carries its original name ("Check1(3)", "Text1(0)", "Combo1(5)").
#pragma once

#include <QString>
#include <functional>
#include <initializer_list>
#include <span>
#include <string_view>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace valkaro::soku {

// The region and terrain classes of the surveying lists.
inline constexpr std::string_view Region_List[] = {"大市街地", "市街地甲", "市街地乙", "都市近郊",
                                                   "耕　　地", "原　　野", "森　　林"};
inline constexpr std::string_view Terrain_List[] = {"平　地", "丘陸地", "低山地", "高山地"};
inline constexpr std::string_view Road_List[] = {"道路上", "道路外"};

QString Q(std::string_view s);
// "Name(index)", the name of one element of a control array.
QString Element_Name(std::string_view array, int index);

QCheckBox* Make_Check(QWidget* parent, std::string_view array, int index, std::string_view caption);
QLineEdit* Make_Text(QWidget* parent, std::string_view array, int index);
QComboBox* Make_Combo(QWidget* parent, std::string_view array, int index,
                      std::span<const std::string_view> items = {});
QPushButton* Make_Button(QWidget* parent, std::string_view name, std::string_view caption);
QLabel* Make_Label(QWidget* parent, std::string_view caption);
// A label centred in its cell, such as a row number under the heading "番号".
QLabel* Make_Centred_Label(QWidget* parent, std::string_view caption);
QGroupBox* Make_Frame(QWidget* parent, std::string_view name, std::string_view caption);
void Fill_List(QComboBox* box, std::span<const std::string_view> items);

// A button that shows a chart or help window (modeless, one instance) and never saves.
struct Window_Button {
    std::string_view name;
    std::string_view caption;
    std::string_view window;
};
// The buttons in a row; `show` shows a window by name.
QWidget* Make_Window_Buttons(QWidget* parent, std::span<const Window_Button> buttons,
                             const std::function<void(std::string_view)>& show);

// The chart and help buttons of the two levelling forms.
inline constexpr Window_Button Levelling_Buttons[] = {{"Command2", "変化率表  表示", "Henka_suijyun_2"},
                                                      {"Command3(4)", "地域分類", "Help_soku_tiiki"},
                                                      {"Command4(4)", "地形分類", "Help_soku_tikei"},
                                                      {"Command5(4)", "道路分類", "Help_soku_douro"}};

}  // namespace valkaro::soku
