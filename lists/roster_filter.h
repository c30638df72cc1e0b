#pragma once

#include <Qt>

// Which entries a tab's roster filter lets through, in the order of its box's items.
enum class RosterFilter { all, in_roster, not_in_roster };

// Whether `filter` shows an entry; `named` tells whether the roster names the entry's file.
constexpr bool roster_filter_passes(RosterFilter filter, bool named)
{
    return filter == RosterFilter::all || named == (filter == RosterFilter::in_roster);
}

// An entry's data under this role is true when the tab's search, the last time it ran over that entry, kept it out.
// The search and the roster filter both decide whether an entry is hidden, and a change of either must know what
// the other decided; a rebuilt entry (after a sort or a scan) has no such data until the search runs again.
constexpr int search_hidden_role = Qt::UserRole + 100;
