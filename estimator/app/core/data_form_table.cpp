/*
 * Maps data keys to the names of the forms that serve them, and a form name back to the key it
 * stores when it loads. Both directions search constant tables from front to back and return
 * nullopt when nothing matches. The way back is not a plain inverse: a form shared by several keys
 * has its load key in Shared_Forms, which is searched before Table.
 */
#include "estimator/app/core/data_form_table.h"

#include <array>

namespace valkaro::app {

namespace {

// The size is fixed by Data_Form_Key_Count: too many rows do not compile, while too few compile
// and leave value-initialised entries at the end, so count and rows must change together. Names
// are compared with their case, so a spelling such as DAta_sekkei_kyodai must be the same here and
// in Shared_Forms.
constexpr std::array<Data_Form_Entry, Data_Form_Key_Count> Table = {{
    {"as1", "Data_soku_jyoken"},
    {"as2", "Data_soku_kijyun"},
    {"as3", "Data_soku_suijyun"},
    {"as31", "Data_soku_suijyun1"},
    {"as4", "Data_soku_heiban"},
    {"as51", "Data_soku_rosen"},
    {"as52", "Data_soku_rosen_1"},
    {"as53", "Data_soku_rosen_2"},
    {"as61", "Data_soku_youchi"},
    {"as62", "Data_soku_kokyou"},
    {"as7", "Data_soku_kasen"},
    {"as8", "Data_soku_sinsan"},
    {"ae1", "Data_sekkei_jyoken"},
    {"ae2", "Data_sekkei_douro"},
    {"ae3", "Data_sekkei_kosa"},
    {"ae4", "Data_sekkei_hodou"},
    {"ae5", "Data_sekkei_sonota"},
    {"ae61", "Data_sekkei_pan_mon"},
    {"ae62", "Data_sekkei_pan_you"},
    {"ae63", "Data_sekkei_pan_nori"},
    {"ae64", "Data_sekkei_pan_kiso"},
    {"ae65", "Data_sekkei_pan_raku"},
    {"ae71", "DAta_sekkei_kyodai"},
    {"ae72", "DAta_sekkei_kyodai"},
    {"ae73", "Data_sekkei_kyaku"},
    {"ae74", "Data_sekkei_kjyoubu"},
    {"ae75", "Data_sekkei_kase_hasi"},
    {"ae76", "Data_sekkei_ouhasi"},
    {"ae8", "Data_sekkei_kyodo"},
    {"ae9", "Data_sekkei_denkyo"},
    {"ae10", "Data_sekkei_kasetu"},
    {"ae11", "Data_sekkei_kasen"},
    {"ae12", "Data_sekkei_sabou"},
    {"ae13", "Data_sekkei_tika"},
    {"at1", "Data_dositu_jyoken"},
    {"at2", "Data_dositu_boling"},
    {"at3", "Data_dositu_sijyou1"},
    {"at4", "Data_dositu_sijyou2"},
    {"at5", "Data_dositu_asietc"},
    {"at6", "Data_dositu_asietc"},
    {"at7", "Data_dositu_asietc"},
    {"at8", "Data_dositu_boling"},
    {"at9", "Data_dositu_siken"},
    {"at10", "Data_dositu_nanjyaku"},
    {"at11", "Data_dositu_suberi"},
    {"ag1", "Data_gesui_jyoken"},
    {"ag2", "Data_gesui_kihon"},
    {"ag3", "Data_gesui_jitusi"},
    {"ag4", "Data_gesui_syosai"},
    {"ak1", "Data_koen_jyoken"},
    {"ak2", "Data_koen_input"},
    {"as1n", "Data_norin_sokU_jyoken"},
    {"as2n", "Data_norin_soku_kijyun"},
    {"as3n", "Data_norin_soku_suijyun"},
    {"as31n", "Data_norin_soku_suijyun1"},
    {"as4n", "Data_norin_soku_heiban"},
    {"as51n", "Data_norin_soku_rosen"},
    {"as52n", "Data_norin_soku_rosen1"},
    {"as53n", "Data_norin_soku_rosen2"},
    {"as6n", "Data_norin_soku_youchi"},
    {"ae1n", "Data_norin_sekkei_jyoken"},
    {"ae2n", "Data_norin_sekkei_douro"},
    {"ae3n", "Data_norin_sekkei_suiro"},
    {"ae8n", "Data_norin_sekkei_sankou"},
    {"ae9n", "Data_norin_sekkei_zousei"},
    {"ae10n", "Data_norin_sekkei_hojyou"},
    {"ae11n1", "Data_norin_sekkei_kangai"},
    {"ae11n2", "Data_norin_sekkei_kangai1"},
    {"ae11n3", "DAta_norin_sekkei_kangai2"},
    {"ae12n1", "Data_norin_sekkei_hojyou"},
    {"ae12n2", "Data_norin_sekkei_hojyou1"},
    // The older agricultural design forms: each stores a key naming only itself, so the main window closes it.
    {"ae31", "Data_norin_sekkei_yousuikei"},
    {"ae32", "Data_norin_sekkei_kaisuiro"},
    {"ae33", "Data_norin_sekkei_tonneru"},
    {"ae34", "Data_norin_sekkei_haisuiro"},
    {"ae35", "Data_norin_sekkei_piprosen"},
    {"ae36", "Data_norin_sekkei_einou1"},
    {"ae37", "Data_norin_sekkei_einou"},
    {"ae38", "Data_norin_sekkei_zousei1"},
    {"aj1", "Data_jiki_jyoken"},
    {"aj2", "Data_jiki_main"},
    {"ah1", "Data_hosyou_jyoken"},
    {"ah2", "Data_hosyou_tate"},
    {"ad1", "Data_suido_jyoken"},
    {"ad2", "Data_suido_kaisaku"},
    {"ad3", "Data_suido_suisin"},
    {"ad4", "Data_suido_shild"},
    {"ad5", "Data_suido_haisui"},
    {"ad6", "Data_suido_haisui1"},
    {"ad7", "Data_suido_pump"},
    {"ab1", "Data_sekou_jyoken"},
    {"ab2", "Data_sekou_input"},
}};

// Forms that serve several keys store one of them when they load.
struct Shared_Form {
    std::string_view form;
    std::string_view load_key;
};
// For three of these forms the load key is also their first row in Table. Data_norin_sekkei_hojyou
// differs: its first row is ae10n but its load key is ae12n1, so without this entry the lookup
// would give ae10n.
constexpr std::array<Shared_Form, 4> Shared_Forms = {{
    {"DAta_sekkei_kyodai", "ae71"},
    {"Data_dositu_boling", "at2"},
    {"Data_dositu_asietc", "at5"},
    {"Data_norin_sekkei_hojyou", "ae12n1"},
}};

}  // namespace

// The span points at the constant table itself, so it stays valid for the whole run.
std::span<const Data_Form_Entry> Data_Form_Table() {
    return Table;
}

// The whole key must match: ae3, ae31 and ae3n are three rows with three different forms.
std::optional<std::string_view> Form_Of_Key(std::string_view key) {
    for (const auto& e : Table)
        if (e.key == key) return e.form;
    return std::nullopt;
}

// Going from key to form and back may change the key: at8 gives Data_dositu_boling, and that form
// gives at2.
std::optional<std::string_view> Load_Key_Of_Form(std::string_view form) {
    for (const auto& s : Shared_Forms)
        if (s.form == form) return s.load_key;
    // Takes the first row with this form, which is enough while the form has a single row; a form
    // that gains a second key needs an entry in Shared_Forms unless it stores the first one.
    for (const auto& e : Table)
        if (e.form == form) return e.key;
    return std::nullopt;
}

}  // namespace valkaro::app
