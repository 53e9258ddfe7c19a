/*
 * Sorts a group's rows into list order, comparing the sort column's text with GroupCaptionLess.
 */
#include "editing/password_order.h"

#include <algorithm>

#include "store/group_tree.h"

namespace tolvane {

void SortPasswordRows(std::vector<PasswordRowData>& rows, PasswordListOrder order) {
    // An out-of-range column falls back to 0, so cells[column] stays in bounds.
    const int column = order.column >= 0 && order.column < kPasswordCellCount ? order.column : 0;
    std::stable_sort(rows.begin(), rows.end(),
                     [&](const PasswordRowData& a, const PasswordRowData& b) {
                         const std::string& x = a.cells[column];
                         const std::string& y = b.cells[column];
                         // Descending swaps the arguments instead of negating the result, so equal
                         // texts stay "not less" and keep data-file order under stable_sort.
                         return order.ascending ? GroupCaptionLess(x, y) : GroupCaptionLess(y, x);
                     });
}

}  // namespace tolvane
