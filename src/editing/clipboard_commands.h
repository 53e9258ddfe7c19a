#pragma once
// Cut, copy and paste of whole passwords through the InternalClipboard, on the
// records themselves. The password list passes the stored PasswordIDs of its
// selected rows in list order, and the stored GroupID of the group selected in
// the tree; it hides the Find window before and refreshes itself after.
//
// Cut and copy replace the entries only when they are given passwords: with
// none (the list does not have the focus, or the user copies text from the
// comments pane) the entries stay. Cut passwords live nowhere but in the
// clipboard until they are pasted, so emptying it there would lose them.
//
// A password that cannot be read stops the command with
// TolvaneError("Data File Error"): the passwords handled before it stay
// handled, so the list should be filled again from the records.

#include <string>
#include <string_view>
#include <vector>

namespace tolvane {

class InternalClipboard;
class Session;

// Empties the clipboard, then for each password in order: reads it, appends
// its entry under its own PasswordID (a cut password moves with its
// identifier) and deletes it, which saves the data file. Sets dataChanged.
void CutPasswords(Session& session, InternalClipboard& clipboard,
                  const std::vector<std::string>& storedPasswordIDs);

// Empties the clipboard, then appends an entry for each password in order,
// each under a new identifier that no record and no other entry has. Writes
// nothing.
void CopyPasswords(Session& session, InternalClipboard& clipboard,
                   const std::vector<std::string>& storedPasswordIDs);

// Adds one password per entry to the group, in entry order, under the entry's
// PasswordID, with CreateDate and LastUpdated set to now; each addition saves
// the data file. The clipboard is empty afterwards, so a second paste adds
// nothing. Sets dataChanged (also when there was nothing to paste). Returns
// the stored PasswordIDs of the new records in entry order.
//
// Throws TolvaneError("Data File Error"), adding nothing, when the group is
// not in the data file. When an addition fails, the entries already added are
// gone from the clipboard and the rest stay, so pasting again does not add a
// password twice. An entry whose identifier a record already has is pasted
// under a new identifier, since two records must never share one.
std::vector<std::string> PastePasswords(Session& session, InternalClipboard& clipboard,
                                        std::string_view storedGroupID);

}  // namespace tolvane
