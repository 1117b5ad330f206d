// The notice of a read that waits for a file to stand still.
#include "estimator/calc/forms/read_wait_notice.h"

#include <time.h>

#include <QApplication>
#include <QEventLoop>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

#include "common/steady_read.h"

namespace valkaro::calc {

Read_Wait_Notice::Read_Wait_Notice(QWidget* parent) : QDialog(parent) {
    setObjectName("Read_Wait_Notice");
    setWindowTitle(QStringLiteral("ファイルの読込"));
    // No close box: the wait ends by itself.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowModality(Qt::ApplicationModal);
    auto* layout = new QVBoxLayout(this);
    text_ = new QLabel(this);
    text_->setWordWrap(true);
    busy_ = new QProgressBar(this);
    busy_->setRange(0, 0);  // moving: the program is not stuck
    busy_->setTextVisible(false);
    layout->addWidget(text_);
    layout->addWidget(busy_);
    setMinimumWidth(500);
}

void Read_Wait_Notice::Show_File(const std::filesystem::path& path) {
    text_->setText(
        QStringLiteral("次のファイルが書き換えられたばかりのため、書き換えが終わるのを待っています。\n%1\n"
                       "しばらく変わらないのを確かめてから読み込みます。")
            .arg(QString::fromStdString(path.string())));
    adjustSize();
    if (!isVisible()) show();
    raise();
}

Read_Wait_Scope::Read_Wait_Scope(QWidget* parent) : parent_(parent) {
    common::Set_Steady_Read_Waiter(
        {[this](const std::filesystem::path& path, std::int64_t ns) { Wait(path, ns); }, [this] { Done(); }});
}

Read_Wait_Scope::~Read_Wait_Scope() {
    common::Set_Steady_Read_Waiter({});
    delete notice_.data();
}

void Read_Wait_Scope::Wait(const std::filesystem::path& path, std::int64_t ns) {
    if (!parent_ || QThread::currentThread() != qApp->thread()) {
        const timespec pause{static_cast<time_t>(ns / 1000000000), static_cast<long>(ns % 1000000000)};
        ::nanosleep(&pause, nullptr);
        return;
    }
    if (!notice_) notice_ = new Read_Wait_Notice(parent_);
    notice_->Show_File(path);
    // The window's events go on meanwhile; the timer is monotonic, as the read's own clock.
    QEventLoop loop;
    QTimer::singleShot(static_cast<int>((ns + 999'999) / 1'000'000), Qt::PreciseTimer, &loop,
                       &QEventLoop::quit);
    loop.exec();
}

void Read_Wait_Scope::Done() {
    if (notice_) notice_->hide();
}

}  // namespace valkaro::calc
