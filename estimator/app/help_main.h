// Help_main: the about box with the program's title, version and display name.
#pragma once

#include <QWidget>

class QLabel;

namespace valkaro::app {

class Help_main : public QWidget {
    Q_OBJECT
  public:
    explicit Help_main(QWidget* parent = nullptr);
    QLabel* lblVersion;
    QLabel* lblTitle;
    QLabel* lblDescription;
    QLabel* Label1;  // the support page link
};

}  // namespace valkaro::app
