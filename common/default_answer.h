// Which answer of a question Return gives. Every question of the programs names it where it is asked, so
// that a question whose answer can lose work has the answer that loses nothing as its default. Plain C++:
// the calculation commands ask through their host as the windows ask through their dialogs.
#pragma once

namespace common {

// Accept: OK, or はい; Decline: キャンセル, or いいえ.
enum class Default_Answer { Accept, Decline };

}  // namespace common
