// Data_gesui_syosai: the sewerage detailed design (three pipe runs with their corrections, five special
// structures, outfall, report, meetings, comparison studies and the nine technical-expense rates), with the
// per-run correction dialog Data_gesui_syosai_hosei and its two help forms.
#pragma once

#include <QDialog>
#include <QPointer>
#include <array>
#include <string_view>

#include "estimator/app/data_entry_form.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace valkaro::gesui {

class Data_gesui_syosai_hosei;

class Data_gesui_syosai : public app::Data_Form_Protocol {
    Q_OBJECT
  public:
    explicit Data_gesui_syosai(Global_Block& g, QWidget* parent = nullptr);
    void Save_Data() override;
    void Exit_Data() override;

    QCheckBox* Check1() const { return check1_; }
    QComboBox* Combo1(int i) const { return combo1_[static_cast<std::size_t>(i)]; }
    QLineEdit* Text1(int i) const { return text1_[static_cast<std::size_t>(i)]; }
    QPushButton* Command4(int i) const { return command4_[static_cast<std::size_t>(i)]; }
    // The correction dialog while it is open.
    Data_gesui_syosai_hosei* Hosei() const { return hosei_; }
    // Command4(i): the corrections of pipe run i + 1, in a dialog that holds the form until it closes.
    void Command4_Click(int i);

  private:
    QCheckBox* check1_ = nullptr;
    QCheckBox* check2_ = nullptr;
    QCheckBox* check6_ = nullptr;
    QCheckBox* check7_ = nullptr;
    QCheckBox* check8_ = nullptr;
    QCheckBox* check10_ = nullptr;
    std::array<QComboBox*, 3> combo1_{};
    std::array<QLineEdit*, 3> text1_{};
    std::array<QPushButton*, 3> command4_{};
    std::array<QComboBox*, 5> combo2_{};
    std::array<QLineEdit*, 5> text2_{};
    std::array<QLineEdit*, 5> text3_{};
    std::array<QCheckBox*, 5> check3_{};
    std::array<QLineEdit*, 2> text4_{};
    std::array<QCheckBox*, 7> check11_{};
    std::array<QLineEdit*, 9> text7_{};
    std::array<QLineEdit*, 4> text8_{};
    QPointer<Data_gesui_syosai_hosei> hosei_;
};

// The corrections of one pipe run (block Syosai_Hosei_Row of run E). Stores only on its OK button.
class Data_gesui_syosai_hosei : public QDialog {
    Q_OBJECT
  public:
    Data_gesui_syosai_hosei(Global_Block& g, Data_gesui_syosai* form);
    void Save_Data();
    void Exit_Data();

    QComboBox* Combo4() const { return combo4_; }
    QComboBox* Combo5() const { return combo5_; }
    QCheckBox* Check1() const { return check1_; }
    QCheckBox* Check2() const { return check2_; }
    QLineEdit* Text1() const { return text1_; }
    QLineEdit* Text2() const { return text2_; }
    QPushButton* Command1(int i) const { return command1_[static_cast<std::size_t>(i)]; }
    QPushButton* Command2() const { return command2_; }
    QPushButton* Command3() const { return command3_; }
    // The help form of a name, shown over the dialog (one of each).
    QWidget* Show_Help(std::string_view name);

  protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

  private:
    Global_Block& g_;
    QPointer<Data_gesui_syosai> form_;
    QComboBox* combo4_ = nullptr;
    QComboBox* combo5_ = nullptr;
    QCheckBox* check1_ = nullptr;
    QCheckBox* check2_ = nullptr;
    QLineEdit* text1_ = nullptr;
    QLineEdit* text2_ = nullptr;
    std::array<QPushButton*, 2> command1_{};
    QPushButton* command2_ = nullptr;
    QPushButton* command3_ = nullptr;
    std::array<QPointer<QWidget>, 2> helps_{};
};

// Help_gesui_syosai_sejyo and Help_gesui_syosai_tiban: the design-condition and ground-condition tables.
inline constexpr std::string_view Help_Gesui_Names[] = {"Help_gesui_syosai_sejyo", "Help_gesui_syosai_tiban"};
QWidget* Make_Help_gesui(std::string_view name, QWidget* parent = nullptr);

}  // namespace valkaro::gesui
