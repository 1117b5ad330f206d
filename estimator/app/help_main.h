// Help_main: the about box with the program's title, version and display name, the support link, and the
// hidden updater button and web-address controls it has always carried.
#pragma once

#include <QWidget>
#include <array>
#include <functional>

class QLabel;
class QPushButton;

namespace valkaro::app {

class Help_main : public QWidget {
    Q_OBJECT
  public:
    explicit Help_main(QWidget* parent = nullptr);
    QLabel* lblVersion;
    QLabel* lblTitle;
    QLabel* lblDescription;
    std::array<QLabel*, 3> lblDisclaimer{};  // 1, the web address as text, is never shown
    QLabel* Label1;                          // the support page link
    QPushButton* Command1;                   // "ＯＫ"
    QPushButton* Command2;                   // hidden: starts the updater
    QPushButton* Command3;                   // hidden: opens the support page like the link

    void Command2_Click();
    void Open_Support_Page();
    // What starting a program and opening a page do; tests replace them.
    std::function<bool(const QString&)> start_program;
    std::function<bool(const QString&)> open_url;

    static constexpr const char* Updater_Program = "down_main.exe";
};

}  // namespace valkaro::app
