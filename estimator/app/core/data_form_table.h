// The fixed map from the work-item keys the main window knows to the data-entry forms that serve them, and
// the key each form stores in Current_Form_Code when it loads. Forms are named by their form name.
#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace valkaro::app {

struct Data_Form_Entry {
    std::string_view key;
    std::string_view form;
};

// The 92 keys in the order they are compared.
std::span<const Data_Form_Entry> Data_Form_Table();
inline constexpr int Data_Form_Key_Count = 92;
inline constexpr int Data_Form_Count = 87;

// The form of the first entry whose key equals `key` exactly (case included), or nothing.
std::optional<std::string_view> Form_Of_Key(std::string_view key);

// The key a form of the table writes into Current_Form_Code when it loads (for a form with several keys,
// the one it stores); nothing for a form outside the table.
std::optional<std::string_view> Load_Key_Of_Form(std::string_view form);

// A key names a data-entry form only when its first character is the lower-case "a".
inline bool Names_Data_Form(std::string_view code) {
    return !code.empty() && code.front() == 'a';
}

}  // namespace valkaro::app
