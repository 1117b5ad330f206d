// dlgAbout "ﾊﾞｰｼﾞｮﾝ情報": nimboEdit's name and version on white, with its icon (platform/desktop/program_icon.h).
#pragma once

#include <QDialog>
#include <QString>

class QLabel;

namespace editor::ui {

// The version the about box shows: the build's major, minor and revision numbers.
struct Program_Version {
    int major = 0, minor = 0, revision = 0;
};

class dlgAbout : public QDialog {
    Q_OBJECT
  public:
    dlgAbout(const QString& display_name, Program_Version version, QWidget* parent = nullptr);

    QLabel* picIcon = nullptr;
    QLabel* lblTitle = nullptr;
    QLabel* lblVersion = nullptr;
    QLabel* lblDescription0 = nullptr;
    QLabel* lblDescription1 = nullptr;
};

}  // namespace editor::ui
