// The questions, messages and file dialogs of the price masters and the regional choice, behind one
// interface so that tests can answer them. Filters are given in the original's "text|pattern|" form.
#pragma once

#include <QString>
#include <QWidget>
#include <optional>

#include "common/default_answer.h"

namespace valkaro::calc {

class Price_Dialogs {
  public:
    using Default_Answer = common::Default_Answer;
    virtual ~Price_Dialogs() = default;
    // OK/Cancel question; true for OK. Return gives `default_answer`: Decline where OK can lose work.
    virtual bool Ok_Cancel(QWidget* parent, const QString& text, const QString& title,
                           Default_Answer default_answer) = 0;
    // A notice, with the information icon, and a failure, with the warning icon.
    virtual void Message(QWidget* parent, const QString& text, const QString& title) = 0;
    virtual void Warning(QWidget* parent, const QString& text, const QString& title) = 0;
    virtual std::optional<QString> Open_File(QWidget* parent, const QString& folder,
                                             const QString& filter) = 0;
    virtual std::optional<QString> Save_File(QWidget* parent, const QString& proposed,
                                             const QString& filter) = 0;
};

// "単価ファイル (*.tnk)|*.tnk|" as a Qt filter, "単価ファイル (*.tnk)".
QString Qt_Filter(const QString& filter);

// The Qt message boxes and file dialogs.
Price_Dialogs& Standard_Price_Dialogs();

}  // namespace valkaro::calc
