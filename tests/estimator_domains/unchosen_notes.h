// What the end of a run says of a list left unchosen, read back from its notes: which entry the list was
// taken as, so that the entries named for one list can be held to one.
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace unchosen_notes {

// Whether a note of the run names a list left unchosen.
inline bool Names_A_List(std::string_view note) {
    return note.find("未選択") != std::string_view::npos || note.find("選ばれて") != std::string_view::npos;
}

// The entry a note says its list was taken as: the one it names in brackets ("…が未選択のため
// 「コンサルタント」の諸経費率で計算しました" took コンサルタント), what it took when that is no entry of the
// list ("…が未選択のため変化率 0%で計算しました" took 変化率 0%), or, for a list that priced nothing
// ("…が選ばれていないため計上していません"), "計上なし". Empty for a note that names no list.
inline std::string Entry_Taken(std::string_view note) {
    constexpr std::string_view Unchosen = "が未選択のため", Not_Chosen = "が選ばれて", Nothing = "計上なし";
    const std::size_t unchosen = note.find(Unchosen);
    if (unchosen == std::string_view::npos) {
        if (note.find(Not_Chosen) != std::string_view::npos) return std::string(Nothing);
        return {};
    }
    std::string_view took = note.substr(unchosen + Unchosen.size());
    constexpr std::string_view Open = "「", Close = "」", Priced_Nothing = "、";
    if (took.starts_with(Open)) return std::string(took.substr(Open.size(), took.find(Close) - Open.size()));
    if (took.starts_with(Priced_Nothing)) return std::string(Nothing);
    return std::string(took.substr(0, took.find("で計算")));
}

// The entries the notes name their lists as taken, each once.
inline std::set<std::string> Entries_Taken(const std::vector<std::string>& notes) {
    std::set<std::string> entries;
    for (const std::string& n : notes)
        if (Names_A_List(n)) entries.insert(Entry_Taken(n));
    return entries;
}

}  // namespace unchosen_notes
