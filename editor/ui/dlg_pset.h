// dlgPSet "出力設定": the output settings of "POut.ini" in two tabs. The dialog works on a copy of the
// settings: OK stores the copy, writes the file and leaves the recalculation to its caller; Cancel stores
// nothing, not even a cover type clicked or set by ticking "設計業務の内訳を別紙にする".
#pragma once

#include <QDialog>
#include <array>

#include "editor/model/editor_settings.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace editor {
struct Editor_Session;
}

namespace editor::ui {

class Editor_Dialogs;

class dlgPSet : public QDialog {
    Q_OBJECT
  public:
    // Builds the dialog and fills it from the session's settings (its Form_Load).
    dlgPSet(Editor_Session& session, Editor_Dialogs& dialogs, QWidget* parent = nullptr);

    // OK: the controls into the session's settings, "POut.ini" written, the dialog closed as accepted. The
    // caller then shows the file commands and enables the adjustment box as the settings say, and
    // recalculates.
    void OKButton_Click();
    void CancelButton_Click();
    // The click rule of "設計業務の内訳を別紙にする".
    void Check1_2_Click();

    QTabWidget* SSTab1 = nullptr;
    QGroupBox* Frame2 = nullptr;  // "鑑選択"
    std::array<QRadioButton*, 5> optOmote{};
    QGroupBox* frmPV = nullptr;  // "印字有無"
    std::array<QCheckBox*, 2> chkPV{};
    QGroupBox* Frame1 = nullptr;  // "小計位置", never shown
    std::array<QRadioButton*, 3> Option1{};
    std::array<QCheckBox*, 3> Check1{};  // 1 is never shown
    QLabel* lblTKin = nullptr;
    QComboBox* cboMaru = nullptr;
    QCheckBox* Check2_0 = nullptr;  // "ファイル操作を有効にする。"
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;
    QPushButton* cmdStandard = nullptr;  // "標準設定", never shown

    // The cover type the dialog holds (clicked, or set by the separate-sheet box); stored by OK alone.
    std::int16_t Cover_Type() const { return cover_type_; }

  private:
    void Build();
    void Form_Load();
    void Select_Cover(int index);

    Editor_Session& session_;
    Editor_Dialogs& dialogs_;
    std::int16_t cover_type_ = 0;
};

}  // namespace editor::ui
