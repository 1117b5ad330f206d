// setup's dialogs: Launcher_Dialog "Tessaly", which starts the installer and the table-data extractor and
// waits for each, and the about box Launcher_About.
#pragma once

#include <QDialog>
#include <QImage>
#include <QString>
#include <QUrl>
#include <filesystem>
#include <functional>
#include <vector>

#include "tools/setup/setup_programs.h"

class QLabel;
class QPushButton;

namespace setup_forms {

// What the dialogs reach outside themselves; tests replace them.
struct Launcher_Services {
    // Starts a program and waits for its end: its exit code, or -1 when it could not be started.
    std::function<int(const std::filesystem::path&)> run;
    std::function<bool(const QUrl&)> open_url;
    std::function<void(QWidget* parent, const QString& title, const QString& text)> warning;
    // The folders searched for the outside programs, the launcher's own file, the temporary folder.
    std::vector<std::filesystem::path> search_folders;
    std::filesystem::path self;
    std::filesystem::path temp_root;
    // The page the about box's button opens.
    std::filesystem::path support_page;
};
Launcher_Services Standard_Launcher_Services();

// One of the three pictures, 600 x 350, drawn here.
QImage Launcher_Picture_Image(setup::Launcher_Picture picture);

class Launcher_About : public QDialog {
    Q_OBJECT
  public:
    explicit Launcher_About(const Launcher_Services& services, QWidget* parent = nullptr);
    QPushButton* Page_Button;
    QLabel* Title_Label;
    QLabel* Version_Label;
    QLabel* Notice_Label;

  protected:
    void mousePressEvent(QMouseEvent* event) override;

  private:
    void Open_Page();
    const Launcher_Services& services_;
};

class Launcher_Dialog : public QDialog {
    Q_OBJECT
  public:
    explicit Launcher_Dialog(Launcher_Services services, QWidget* parent = nullptr);

    // Shows the dialog and returns when it ends (its close box or Escape). Each command hides the dialog
    // while its program runs and shows it again; that ends nothing, so any number of steps can follow.
    int Run();

    void Install_System_Command();
    void Extract_Data_Command();
    // The about box, modal; what the context menu's item opens.
    int Show_About();

    setup::Launcher_Picture Shown_Picture() const { return shown_; }
    // Pixels of a length in dialog units of the dialog font.
    int Dlu_X(int units) const;
    int Dlu_Y(int units) const;

    QPushButton* Install_Button;
    QPushButton* Data_Button;
    QPushButton* Cancel_Button;
    QLabel* Picture_Area;
    std::vector<QLabel*> Labels;
    // Called with the about box once it is shown (tests close it); null in the program.
    std::function<void(Launcher_About&)> about_shown;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

  private:
    void Draw_Picture(setup::Launcher_Picture picture);
    void Leave_Top();
    void Come_Back();

    Launcher_Services services_;
    setup::Launcher_Picture shown_ = setup::Launcher_Picture::Start;
    bool picture_drawn_ = false;
    double unit_x_ = 1.5, unit_y_ = 1.5;
};

}  // namespace setup_forms
