// The protocol every data-entry form follows, and the table the domain forms plug themselves into. A form
// stores its key in Current_Form_Code when it loads, places itself beside the tree, fills its controls from
// its records when a project is open, and stores them whenever it is unloaded.
#pragma once

#include <QWidget>
#include <functional>
#include <map>
#include <string>

#include "estimator/project/global_block.h"

namespace valkaro::app {

class Data_Entry_Form : public QWidget {
    Q_OBJECT
  public:
    Data_Entry_Form(Global_Block& g, std::string key, QWidget* parent = nullptr)
        : QWidget(parent), g_(g), key_(std::move(key)) {}
    const std::string& Work_Item_Key() const { return key_; }
    // Records to controls, and controls to records.
    virtual void Exit_Data() = 0;
    virtual void Save_Data() = 0;
    // The load step: the key into Current_Form_Code, and the controls from the records when a project is
    // open.
    void Load_Step() {
        g_.Current_Form_Code = key_;
        if (g_.Project_State == 2) Exit_Data();
    }

  protected:
    Global_Block& g_;

  private:
    std::string key_;
};

// Form name -> how to make its one instance. The domain forms register here; a form without an entry
// opens nothing.
using Data_Form_Factory = std::function<Data_Entry_Form*(Global_Block&)>;
std::map<std::string, Data_Form_Factory, std::less<>>& Data_Form_Factories();

// Window name -> how to make its one instance (labour-table editors, price masters, settings windows).
using Window_Factory = std::function<QWidget*(Global_Block&)>;
std::map<std::string, Window_Factory, std::less<>>& Window_Factories();

}  // namespace valkaro::app
