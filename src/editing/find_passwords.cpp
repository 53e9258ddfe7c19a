/*
 * Implements Find Next over the password lists. FindNextPassword walks the request's groups in a
 * ring from the selected one. For each group, GroupSearch rebuilds the rows as the list shows
 * them, sorts them in the list's order and tests each row's cells, then its comments. Only fields
 * the main window shows in plain text are searched. A hit names the group index, the row index in
 * sorted order, the stored PasswordID and the field that matched.
 */
#include "editing/find_passwords.h"

#include <algorithm>
#include <array>

#include "app/session/logon.h"
#include "app/session/session_state.h"
#include "editing/text_search.h"
#include "platform/error_message.h"
#include "store/block_search.h"
#include "store/password_rows.h"
#include "store/scoped_wipe.h"

namespace tolvane {
namespace {

struct SearchedCell {
    FoundField field;
    PasswordCell cell;
    // Points to the FindOptions flag that switches this cell's search on.
    bool FindOptions::*checked;
};

// The list's cells in the order they are tested; comments come last.
constexpr std::array<SearchedCell, 5> kSearchedCells{{
    {FoundField::Description, kDescriptionCell, &FindOptions::description},
    {FoundField::Username, kUsernameCell, &FindOptions::username},
    {FoundField::Password, kPasswordCell, &FindOptions::password},
    {FoundField::Url, kUrlCell, &FindOptions::url},
    {FoundField::Email, kEmailCell, &FindOptions::email},
}};

// Whether the main window shows the field in plain text.
bool ShownInPlain(FoundField field, const FindDisplay& display) {
    switch (field) {
        case FoundField::Description:
            // Descriptions are plain when either flag is set. Every other field except comments is
            // plain only with showPasswords.
            return display.showPasswords || display.showDescriptions;
        case FoundField::Comments:
            return display.showPasswords || display.showComments;
        default:
            return display.showPasswords;
    }
}

class GroupSearch {
public:
    GroupSearch(Session& session, const FindRequest& request)
        : session_(session), request_(request), options_(request.options) {}

    // The first row from firstRow on in the group's list that holds the text.
    std::optional<FindHit> Search(int group, int firstRow) {
        PasswordRows read = ReadGroupPasswordRows(
            session_.lines.Lines(), session_.cipher, request_.groups[group].storedGroupID,
            {request_.display.showPasswords, request_.display.showDescriptions}, session_.clock);
        if (read.failedPosition) throw TolvaneError(read.failure);
        // Sorting in the list's order makes row indices match the rows the user sees, so lastHit
        // and the returned row index refer to the same rows.
        SortPasswordRows(read.rows, request_.order);
        // max treats a negative start as the first row.
        for (int row = std::max(firstRow, 0); row < static_cast<int>(read.rows.size()); ++row) {
            if (const auto field = FieldHolding(read.rows[row])) {
                return FindHit{group, row, read.rows[row].storedPasswordID, *field};
            }
        }
        return std::nullopt;
    }

private:
    bool Searched(FoundField field, bool checked) const {
        return checked && ShownInPlain(field, request_.display);
    }

    bool Holds(std::string_view value) const {
        // With matchCase off, the case-blind flag passed to FindText is true.
        return FindText(value, options_.text, !options_.matchCase) != std::string_view::npos;
    }

    std::optional<FoundField> FieldHolding(const PasswordRowData& row) {
        for (const SearchedCell& searched : kSearchedCells) {
            if (Searched(searched.field, options_.*searched.checked) &&
                Holds(row.cells[searched.cell])) {
                return searched.field;
            }
        }
        // Comments are not in the rows, so each is read and decrypted on demand. Testing them last
        // spares that read for rows whose cells already match.
        if (Searched(FoundField::Comments, options_.comments) &&
            CommentsHold(row.storedPasswordID)) {
            return FoundField::Comments;
        }
        return std::nullopt;
    }

    bool CommentsHold(const std::string& storedPasswordID) {
        RecordStore& records = session_.records;
        if (records.ReadPassword(storedPasswordID)) RaiseDataFileError();
        std::string comments = session_.cipher.DecryptField(records.Password().Comments);
        ScopedWipe wipeComments(comments);
        return Holds(comments);
    }

    Session& session_;
    const FindRequest& request_;
    const FindOptions& options_;
};

}  // namespace

bool CanFindText(std::string_view typed) {
    return !TrimBlanks(typed).empty();
}

std::optional<FindHit> FindNextPassword(Session& session, const FindRequest& request) {
    const int count = static_cast<int>(request.groups.size());
    // Blank search text finds nothing, because "  " trims to empty.
    if (count == 0 || !CanFindText(request.options.text)) return std::nullopt;
    // An out-of-range selection falls back to the first group.
    const int start =
        request.selectedGroup >= 0 && request.selectedGroup < count ? request.selectedGroup : 0;

    GroupSearch search(session, request);
    // One round per group plus one: the selected group is searched first
    // after the last hit and, at the end, again from its first row.
    int group = start;
    int firstRow = request.lastHit + 1;
    // With 3 groups and group 1 selected, the rounds search groups 1, 2 and 0, then group 1 again
    // from row 0. That last round covers the rows of group 1 above the last hit.
    for (int round = 0; round <= count; ++round) {
        if (auto hit = search.Search(group, firstRow)) return hit;
        firstRow = 0;
        group = (group + 1) % count;
    }
    return std::nullopt;
}

}  // namespace tolvane
