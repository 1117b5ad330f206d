#include "estimator/result_owner/standing.h"

#include <array>

namespace valkaro::result_owner {

namespace {

// A column's value in a row: either, or only true, or only false.
enum class Is { Any, Yes, No };

bool Matches(Is is, bool value) {
    return is == Is::Any || (is == Is::Yes) == value;
}

struct Row {
    Is result;     // a result stands there
    Is tells;      // the stamp tells of it (read, this user's, no command stopped between its mark and it)
    Is given_up;   // the version 変更を破棄 gave up
    Is of_project; // the stamp names the open project (by this run's mark, or its file as read)
    Is as_put;     // as its command put it there, or written back unchanged
    Is edit;       // other content, plausibly an edit of what the stamp tells of (or unread)
    Is noted;      // the open project's file notes these bytes as the copy it was saved with
    Is note_edit;  // that note says the result held an edit, or does not say
    Is held;       // the open project's own copy holds it
    Is beside;     // the copy beside the project the stamp names holds it
    Standing standing;
};

// clang-format off
// The table of standings, read from the top: the first row whose every column the facts match gives the
// standing ('-' matches either).
//
//  result tells given up of project as put edit  noted note edit held  beside  standing
//  no     -     -        -          -      -     -     -         -     -       Nothing
//  -      yes   yes      -          -      -     -     -         -     -       Given_Up
//  -      yes   -        yes        yes    -     -     -         -     -       Own_Calculated
//  -      yes   -        yes        -      yes   -     -         -     -       Own_Edited
//  yes    -     -        -          -      -     yes   no        -     -       Own_Calculated
//  yes    -     -        -          -      -     yes   -         -     -       Own_Edited
//  yes    -     -        -          -      -     -     -         yes   -       Another
//  -      yes   -        -          yes    -     -     -         -     -       Another
//  -      yes   -        -          -      yes   -     -         -     yes     Another
//  -      -     -        -          -      -     -     -         -     -       Cannot_Tell
//
// The project's own result is what the stamp says the open project put there, as it stands or edited since;
// or the result its file notes as the copy it was saved with (a save stopped before its copy was written
// leaves it so): an edit unless the note says it held none. Another's result, or nobody's, loses nothing
// where the calculation makes it again or a copy holds it; anything else may be work saved nowhere, and
// cannot be told: a result no stamp tells of, or whose heading is not the stamped one, is nobody's known.
// clang-format on
constexpr std::array Rows = {
    // clang-format off
    Row{Is::No,  Is::Any, Is::Any, Is::Any, Is::Any, Is::Any, Is::Any, Is::Any, Is::Any, Is::Any, Standing::Nothing},
    Row{Is::Any, Is::Yes, Is::Yes, Is::Any, Is::Any, Is::Any, Is::Any, Is::Any, Is::Any, Is::Any, Standing::Given_Up},
    Row{Is::Any, Is::Yes, Is::Any, Is::Yes, Is::Yes, Is::Any, Is::Any, Is::Any, Is::Any, Is::Any, Standing::Own_Calculated},
    Row{Is::Any, Is::Yes, Is::Any, Is::Yes, Is::Any, Is::Yes, Is::Any, Is::Any, Is::Any, Is::Any, Standing::Own_Edited},
    Row{Is::Yes, Is::Any, Is::Any, Is::Any, Is::Any, Is::Any, Is::Yes, Is::No,  Is::Any, Is::Any, Standing::Own_Calculated},
    Row{Is::Yes, Is::Any, Is::Any, Is::Any, Is::Any, Is::Any, Is::Yes, Is::Any, Is::Any, Is::Any, Standing::Own_Edited},
    Row{Is::Yes, Is::Any, Is::Any, Is::Any, Is::Any, Is::Any, Is::Any, Is::Any, Is::Yes, Is::Any, Standing::Another},
    Row{Is::Any, Is::Yes, Is::Any, Is::Any, Is::Yes, Is::Any, Is::Any, Is::Any, Is::Any, Is::Any, Standing::Another},
    Row{Is::Any, Is::Yes, Is::Any, Is::Any, Is::Any, Is::Yes, Is::Any, Is::Any, Is::Any, Is::Yes, Standing::Another},
    Row{Is::Any, Is::Any, Is::Any, Is::Any, Is::Any, Is::Any, Is::Any, Is::Any, Is::Any, Is::Any, Standing::Cannot_Tell},
    // clang-format on
};
static_assert(Rows.back().standing == Standing::Cannot_Tell, "the last row takes every case the others leave");

}  // namespace

Standing Standing_Of(const Facts& f) {
    const bool tells = f.stamp.Tells();
    for (const Row& row : Rows) {
        if (Matches(row.result, f.version.exists) && Matches(row.tells, tells) &&
            Matches(row.given_up, tells && f.given_up) && Matches(row.of_project, tells && f.of_project) &&
            Matches(row.as_put, tells && f.as_put) && Matches(row.edit, tells && f.plausible_edit) &&
            Matches(row.noted, f.noted_by_project) &&
            Matches(row.note_edit, f.project.note.edited != Edit_Known::No) && Matches(row.held, f.copy_holds) &&
            Matches(row.beside, f.saved_beside_stamped))
            return row.standing;
    }
    return Standing::Cannot_Tell;
}

bool Is_Own(Standing standing) {
    return standing == Standing::Own_Calculated || standing == Standing::Own_Edited;
}

bool Own_Result_Unsaved(const Facts& f) {
    return Is_Own(Standing_Of(f)) && !f.copy_holds;
}

}  // namespace valkaro::result_owner
