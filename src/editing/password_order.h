#pragma once
// The order in which the password list shows a group's rows: by the text of
// the sort column, ASCII letters compared without regard to case, ascending or
// descending; rows with equal texts keep their data-file order, as the list's
// stable sort leaves them. Find walks rows in this order, so that "the next
// hit" is the next row the user sees.

#include <vector>

#include "store/password_rows.h"

namespace tolvane {

struct PasswordListOrder {
    int column = 0;  // 0..5; any other value sorts by column 0
    bool ascending = true;
};

// Sorts rows that are in data-file order into list order.
void SortPasswordRows(std::vector<PasswordRowData>& rows, PasswordListOrder order);

}  // namespace tolvane
