#include "estimator/app/help_main.h"

#include <QDesktopServices>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QUrl>

#include "common/paths.h"
#include "estimator/app/core/startup_files.h"
#include "estimator/app/twips.h"

namespace valkaro::app {

namespace {

QLabel* Label(QWidget* parent, const char* name, int left, int top, int width, int height, double points) {
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setGeometry(Px(left), Px(top), Px(width), Px(height));
    QFont f("IPAPGothic");
    f.setPointSizeF(points);
    l->setFont(f);
    return l;
}

}  // namespace

Help_main::Help_main(QWidget* parent) : QWidget(parent) {
    setFixedSize(Px(5805), Px(3450));
    const Product_Settings s = Read_Product_Settings(common::Data_Folder());
    lblTitle = Label(this, "lblTitle", 840, 240, 4815, 495, 14);
    lblTitle->setText(QString::fromUtf8(Product_Title.data(), static_cast<int>(Product_Title.size())));
    lblVersion = Label(this, "lblVersion", 840, 840, 4095, 225, 12);
    lblVersion->setText("ﾊﾞｰｼﾞｮﾝ 4.1.5");
    lblVersion->adjustSize();
    lblDescription = Label(this, "lblDescription", 840, 1080, 4815, 1170, 40);
    lblDescription->setText(QString::fromStdString(s.display_name));
    if (s.flag == 2) {
        QFont f("HGP創英角ポップ体");
        f.setPointSizeF(40);
        lblDescription->setFont(f);
    }
    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setGeometry(Px(120), Px(2280), Px(5760), 1);
    auto* rights = Label(this, "lblDisclaimer_0", 360, 2520, 3870, 225, 9);
    rights->setText("Copyright (C) Valkaro");
    auto* contact = Label(this, "lblDisclaimer_2", 360, 3000, 3870, 315, 9);
    contact->setText("お問い合わせは README をご覧ください。");
    // The support page is the installed README.
    const QString readme = QString::fromStdString((common::Program_Folder() / "README.md").string());
    Label1 = Label(this, "Label1", 360, 2760, 3375, 255, 9);
    Label1->setText(QString("<a href=\"%1\">README</a>").arg(QUrl::fromLocalFile(readme).toString()));
    Label1->setTextInteractionFlags(Qt::TextBrowserInteraction);
    connect(Label1, &QLabel::linkActivated, this,
            [](const QString& url) { QDesktopServices::openUrl(QUrl(url)); });
    auto* ok = new QPushButton("ＯＫ", this);
    ok->setObjectName("Command1");
    ok->setGeometry(Px(4320), Px(2520), Px(1095), Px(375));
    connect(ok, &QPushButton::clicked, this, [this] { (parentWidget() ? parentWidget() : this)->close(); });
    setWindowTitle(QString::fromStdString(s.display_name) + "のバージョン情報");
}

}  // namespace valkaro::app
