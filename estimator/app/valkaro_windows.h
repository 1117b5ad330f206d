// The windows that the menus and the toolbar show by name: the frame's own (initial settings, labour-table
// set copy, about box, database settings), and the labour-table editors, which place themselves in the
// main window's MDI area.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "estimator/app/dialogs.h"
#include "estimator/calc/forms/price_dialogs.h"
#include "estimator/project/global_block.h"

class QMdiArea;
class QMdiSubWindow;

namespace valkaro::app {

void Register_Frame_Windows(Dialogs& dialogs);

// The price masters and the regional choice ask through the main window's dialogs.
class Price_Dialogs_Adapter : public calc::Price_Dialogs {
  public:
    explicit Price_Dialogs_Adapter(Dialogs& dialogs) : d_(dialogs) {}
    bool Ok_Cancel(QWidget* parent, const QString& text, const QString& title,
                   Default_Answer default_answer) override {
        return d_.Ok_Cancel(parent, text, title, default_answer);
    }
    void Message(QWidget* parent, const QString& text, const QString& title) override {
        d_.Message(parent, text, title);
    }
    void Warning(QWidget* parent, const QString& text, const QString& title) override {
        d_.Warning(parent, text, title);
    }
    std::optional<QString> Open_File(QWidget* parent, const QString& folder, const QString& filter) override {
        return d_.Open_File(parent, folder, calc::Qt_Filter(filter));
    }
    std::optional<QString> Save_File(QWidget* parent, const QString& proposed,
                                     const QString& filter) override {
        return d_.Save_File(parent, proposed, calc::Qt_Filter(filter));
    }

  private:
    Dialogs& d_;
};

// Window name -> shows its one instance in the area (creating it on first use, bringing it to the front
// otherwise) and returns its frame.
using Area_Window = std::function<QMdiSubWindow*(QMdiArea&, Global_Block&)>;
std::map<std::string, Area_Window, std::less<>>& Area_Windows();

}  // namespace valkaro::app
