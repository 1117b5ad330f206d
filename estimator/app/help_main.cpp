/*
 * Builds a fixed-size version box from the product settings and the build's version numbers, with
 * a link to the installed README. Starting a program and opening an address go through two
 * function members set in the constructor, and the click handlers call those members and not the
 * system directly. The README address is kept as the text of a hidden label, which is where the
 * handler reads it.
 */
#include "estimator/app/help_main.h"

#include <QDesktopServices>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVariant>

#include "common/build_version.h"
#include "common/paths.h"
#include "estimator/app/core/startup_files.h"
#include "estimator/app/twips.h"
#include "platform/desktop/area_window.h"
#include "platform/process/process.h"

namespace valkaro::app {

namespace {

// Positions and sizes are given in the units that Px turns into pixels; only the font size is in
// points.
QLabel* Label(QWidget* parent, const char* name, int left, int top, int width, int height, double points) {
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setGeometry(Px(left), Px(top), Px(width), Px(height));
    QFont f("IPAPGothic");
    f.setPointSizeF(points);
    l->setFont(f);
    return l;
}

QPushButton* Button(QWidget* parent, const QString& caption, const char* name, int left, int top, int width,
                    int height) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setGeometry(Px(left), Px(top), Px(width), Px(height));
    return b;
}

}  // namespace

Help_main::Help_main(QWidget* parent) : QWidget(parent) {
    setFixedSize(Px(5805), Px(3450));
    // The box opens at (3000, 1500) in the main window's client area, not beside the tree.
    setProperty(Own_Place_Property, QPoint(3000, 1500));
    // Set before any control is connected, so a click always finds a function to call.
    start_program = [](const QString& program) { return platform::Program_Start(program.toStdString()); };
    open_url = [](const QString& url) { return QDesktopServices::openUrl(QUrl(url)); };

    const Product_Settings s = Read_Product_Settings(common::Data_Folder());
    // The support page is the installed README.
    const QString readme =
        QUrl::fromLocalFile(QString::fromStdString((common::Program_Folder() / "README.md").string()))
            .toString();

    lblTitle = Label(this, "lblTitle", 840, 240, 4815, 495, 14);
    // The title is passed with its length, as it is a view and not a zero-terminated string.
    lblTitle->setText(QString::fromUtf8(Product_Title.data(), static_cast<int>(Product_Title.size())));
    lblVersion = Label(this, "lblVersion", 840, 840, 4095, 225, 12);
    // The build's version: major, minor and revision.
    lblVersion->setText(QString("ﾊﾞｰｼﾞｮﾝ %1.%2.%3")
                            .arg(common::System_Version.major)
                            .arg(common::System_Version.minor)
                            .arg(common::System_Version.revision));
    // Replaces the size given above by the one the finished text needs.
    lblVersion->adjustSize();
    lblDescription = Label(this, "lblDescription", 840, 1080, 4815, 1170, 40);
    lblDescription->setText(QString::fromStdString(s.display_name));
    // Flag 2 changes only the typeface; the size stays at 40 points, as set by Label.
    if (s.flag == 2) {
        QFont f("HGP創英角ポップ体");
        f.setPointSizeF(40);
        lblDescription->setFont(f);
    }
    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setGeometry(Px(120), Px(2280), Px(5760), 1);
    lblDisclaimer[0] = Label(this, "lblDisclaimer_0", 360, 2520, 3870, 225, 9);
    lblDisclaimer[0]->setText("Copyright (C) Valkaro");
    // This text must stay the bare address although the label is hidden: Open_Support_Page opens
    // whatever stands here.
    lblDisclaimer[1] = Label(this, "lblDisclaimer_1", 360, 2760, 3870, 345, 9);
    lblDisclaimer[1]->setText(readme);
    lblDisclaimer[1]->hide();
    lblDisclaimer[2] = Label(this, "lblDisclaimer_2", 360, 3000, 3870, 315, 9);
    lblDisclaimer[2]->setText("お問い合わせは README をご覧ください。");
    Label1 = Label(this, "Label1", 360, 2760, 3375, 255, 9);
    Label1->setText(QString("<a href=\"%1\">README</a>").arg(readme));
    // Makes the link work by mouse and keyboard. QLabel does not open links by itself unless told
    // to, so the click arrives as linkActivated and goes through `open_url`.
    Label1->setTextInteractionFlags(Qt::TextBrowserInteraction);
    connect(Label1, &QLabel::linkActivated, this, [this](const QString&) { Open_Support_Page(); });

    Command1 = Button(this, "ＯＫ", "Command1", 4320, 2520, 1095, 375);
    connect(Command1, &QPushButton::clicked, this, [this] { platform::Close_With_Frame(this); });
    Command2 = Button(this, "Command2", "Command2", 4320, 2880, 1095, 405);
    // Hidden but still connected, so a click sent from code reaches Command2_Click.
    Command2->hide();
    connect(Command2, &QPushButton::clicked, this, &Help_main::Command2_Click);
    Command3 = Button(this, readme, "Command3", 480, 1920, 2535, 285);
    // Hidden as well; it carries the address as its caption and leads to the same handler as the
    // link.
    Command3->hide();
    connect(Command3, &QPushButton::clicked, this, &Help_main::Open_Support_Page);
    // With the focus here, the keyboard acts on OK as soon as the box opens.
    Command1->setFocus();
    setWindowTitle(QString::fromStdString(s.display_name) + "のバージョン情報");
}

void Help_main::Command2_Click() {
    // Started by its bare name; whether it started is not looked at.
    start_program(Updater_Program);
}

// The link's own target is ignored; the hidden label alone decides what is opened, and the result
// of opening is not looked at.
void Help_main::Open_Support_Page() {
    open_url(lblDisclaimer[1]->text());
}

}  // namespace valkaro::app
