// The Qt dialogs of the price masters.
#include "estimator/calc/forms/price_dialogs.h"

#include <QFileDialog>

#include "platform/desktop/desktop.h"
#include "platform/desktop/message_box.h"

namespace valkaro::calc {

// Puts the price masters' questions, messages and file choices on the screen through the platform
// boxes and Qt's file dialogs. Both file dialogs pass their filter through Qt_Filter first and
// turn a cancelled choice into an empty optional.
QString Qt_Filter(const QString& filter) {
    const QStringList parts = filter.split('|', Qt::SkipEmptyParts);
    QStringList out;
    // Parts come in pairs of text and pattern, and only the texts are kept: "A (*.a)|*.a|B
    // (*.b)|*.b|" gives four parts and becomes "A (*.a);;B (*.b)". A last text without a pattern
    // is dropped.
    for (int i = 0; i + 1 < parts.size(); i += 2) out << parts[i];
    return out.join(";;");
}

namespace {

class Qt_Price_Dialogs : public Price_Dialogs {
  public:
    bool Ok_Cancel(QWidget* parent, const QString& text, const QString& title,
                   Default_Answer default_answer) override {
        return platform::Ok_Cancel_Box(parent, title, text, default_answer);
    }
    void Message(QWidget* parent, const QString& text, const QString& title) override {
        platform::Notice_Box(parent, title, text);
    }
    void Warning(QWidget* parent, const QString& text, const QString& title) override {
        platform::Warning_Box(parent, title, text);
    }
    std::optional<QString> Open_File(QWidget* parent, const QString& folder, const QString& filter) override {
        const QString path = QFileDialog::getOpenFileName(parent, QString(), folder, Qt_Filter(filter));
        // Qt returns an empty path when the user cancels.
        if (path.isEmpty()) return std::nullopt;
        return path;
    }
    std::optional<QString> Save_File(QWidget* parent, const QString& proposed,
                                     const QString& filter) override {
        const QString path = QFileDialog::getSaveFileName(parent, QString(), proposed, Qt_Filter(filter));
        if (path.isEmpty()) return std::nullopt;
        return path;
    }
};

}  // namespace

Price_Dialogs& Standard_Price_Dialogs() {
    // Built on the first call and kept until the program ends, so forms can hold the reference.
    static Qt_Price_Dialogs dialogs;
    return dialogs;
}

}  // namespace valkaro::calc
