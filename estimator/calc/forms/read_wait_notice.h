// What Valkaro shows while it waits for a price master or a labour table that another program wrote a moment
// ago to stand still (common::Read_File_Steady): a box over the main window that names the file and says why
// the work waits, while the window goes on drawing.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QWidget>
#include <cstdint>
#include <filesystem>

namespace valkaro::calc {

// The box. It cannot be closed: the wait ends by itself, within the steady read's bounds.
class Read_Wait_Notice : public QDialog {
    Q_OBJECT
  public:
    explicit Read_Wait_Notice(QWidget* parent);
    // Says that `path` is waited for.
    void Show_File(const std::filesystem::path& path);
    QString Text() const { return text_->text(); }

  protected:
    void reject() override {}

  private:
    QLabel* text_ = nullptr;
    QProgressBar* busy_ = nullptr;
};

// Makes `parent`'s notice the steady read's waiter for as long as it lives: a wait on the window's thread
// shows the notice and keeps the window's events going (input goes to the notice alone, so no command runs
// inside the one that waits); a wait on another thread sleeps. When it goes, a wait sleeps again.
class Read_Wait_Scope {
  public:
    explicit Read_Wait_Scope(QWidget* parent);
    ~Read_Wait_Scope();
    Read_Wait_Scope(const Read_Wait_Scope&) = delete;
    Read_Wait_Scope& operator=(const Read_Wait_Scope&) = delete;
    // The notice, made at the first wait (null before).
    Read_Wait_Notice* Notice() const { return notice_.data(); }

  private:
    void Wait(const std::filesystem::path& path, std::int64_t ns);
    void Done();
    QPointer<QWidget> parent_;
    QPointer<Read_Wait_Notice> notice_;
};

}  // namespace valkaro::calc
