// The help pictures of the surveying forms (Help_soku_tiiki, Help_soku_tikei, Help_soku_douro,
// Help_soku_keijyou): labels that explain the region, terrain and road classes, a drawn picture of the
// shape change rate of levelling, and an OK button.
#pragma once

#include <QWidget>
#include <string_view>

class QPushButton;

namespace valkaro::soku {

class Help_soku : public QWidget {
    Q_OBJECT
  public:
    // One of the four names above; any other name gives an empty window.
    explicit Help_soku(std::string_view name, QWidget* parent = nullptr);
    QPushButton* Command1() const { return command1_; }

  private:
    QPushButton* command1_;
};

inline constexpr std::string_view Help_Soku_Names[] = {"Help_soku_tiiki", "Help_soku_tikei",
                                                       "Help_soku_douro", "Help_soku_keijyou"};

}  // namespace valkaro::soku
