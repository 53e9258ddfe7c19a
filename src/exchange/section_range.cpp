/*
 * Locates a section's marker pair: the begin marker by whole-line look-up, then a forward scan for
 * the first matching end marker, raising a data file error when either is absent.
 */
#include "exchange/section_range.h"

#include "store/block_search.h"
#include "store/line_rules.h"
#include "store/line_store.h"

namespace tolvane {

SectionRange FindSection(const LineStore& lines, std::string_view begin, std::string_view end) {
    const int first = lines.IndexOfLine(begin);
    if (first < 0) RaiseDataFileError();
    for (int i = first + 1; i < lines.Count(); ++i) {
        if (EqualsIgnoringCase(lines.Line(i), end)) return {first, i};
    }
    RaiseDataFileError();
}

}  // namespace tolvane
