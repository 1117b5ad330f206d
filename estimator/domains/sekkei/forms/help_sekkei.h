// The design help windows: the terrain classes of road design and of road rest facilities, and the
// cross-section shapes of portal frames and of box culverts. Read-only, one instance each, closed by OK.
#pragma once

#include <QImage>
#include <QWidget>
#include <string_view>

class QPushButton;

namespace valkaro::sekkei {

inline constexpr std::string_view Help_Sekkei_Names[] = {
    "Help_sekkei_douro_tikei", "Help_douro_kyukei", "Help_sekkei_pan_mon_danmen", "Help_sekkei_pan_mon_hako"};

enum class Cross_Section : std::uint8_t { Portal_Frame, Box_Culvert };
// The four shapes (1連1層, 2連1層, 3連1層, 1連2層) side by side with their labels: 379 × 100 pixels for the
// portal frames, 418 × 120 for the box culverts.
QImage Cross_Section_Picture(Cross_Section kind);

class Help_sekkei : public QWidget {
    Q_OBJECT
  public:
    explicit Help_sekkei(std::string_view name, QWidget* parent = nullptr);
    QPushButton* Command1() const { return command1_; }

  private:
    QPushButton* command1_ = nullptr;
};

}  // namespace valkaro::sekkei
