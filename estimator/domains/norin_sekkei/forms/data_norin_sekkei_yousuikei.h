// The older waterway forms of agricultural design, one class driven by a table per form: irrigation channel
// route (Data_norin_sekkei_yousuikei), open channel (_kaisuiro), waterway tunnel (_tonneru), drainage
// channel (_haisuiro) and pipeline route (_piprosen). Each shows a column per flow class: its class box,
// length (and portals on the tunnel form), design kind, work steps and corrections, each class in a block
// of elements of its own.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "estimator/app/data_entry_form.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace valkaro::norin_sekkei {

struct Waterway_Def {
    app::Data_Form_Spec spec;
    std::string_view title;
    double width = 0, height = 0;  // the design's client area, twips
    int s = 0;                     // elements of a class's block
    int d = 0;                     // element of the design kind in a block (2; 3 with the portals)
    std::span<const std::string_view> classes;  // the class boxes: n = their count
    std::span<const std::string_view> kinds;
    std::span<const std::string_view> steps;        // m
    std::span<const std::string_view> corrections;  // c
    std::string_view length_label;
    bool numbers_only = true;  // the length and portal boxes turn the input method off
    std::span<std::int16_t> (*sel)(Global_Block&) = nullptr;
    std::span<double> (*val)(Global_Block&) = nullptr;
};

class Norin_Waterway_Form : public app::Data_Form_Protocol {
    Q_OBJECT
  public:
    Norin_Waterway_Form(Global_Block& g, const Waterway_Def& def, QWidget* parent = nullptr);
    void Save_Data() override;
    void Exit_Data() override;

    static const Waterway_Def& Yousuikei();
    static const Waterway_Def& Kaisuiro();
    static const Waterway_Def& Tonneru();
    static const Waterway_Def& Haisuiro();
    static const Waterway_Def& Piprosen();

  private:
    struct Column {
        QCheckBox* class_box = nullptr;
        QLineEdit* length = nullptr;
        QLineEdit* portals = nullptr;
        QComboBox* kind = nullptr;
        std::vector<QCheckBox*> steps;
        std::vector<QCheckBox*> corrections;
    };
    const Waterway_Def& def_;
    std::vector<Column> columns_;
};

}  // namespace valkaro::norin_sekkei
