#include "editing/clipboard_commands.h"

#include <cstdint>

#include "app/session/session_state.h"
#include "crypto/secure_wipe.h"
#include "editing/internal_clipboard.h"
#include "editing/stored_now.h"
#include "store/block_search.h"
#include "store/data_file_layout.h"

namespace tolvane {
namespace {

PasswordBuffer& ReadOrFail(RecordStore& records, std::string_view storedPasswordID) {
    if (records.ReadPassword(storedPasswordID)) RaiseDataFileError();
    return records.Password();
}

bool PasswordIDTaken(const RecordStore& records, std::string_view id) {
    return records.FindBlockBegin(id, kPasswordKind) >= 0;
}

// A new identifier that neither a record nor an entry already has. Copying
// many rows within one second draws the random part many times over the same
// date-time text, so a repeat is possible, and two records sharing an
// identifier would make one of them unreachable.
std::string UnusedIdentifier(RecordStore& records, const InternalClipboard& clipboard) {
    while (true) {
        std::string id = records.NewIdentifier();
        if (!clipboard.HoldsPasteID(id) && !PasswordIDTaken(records, id)) return id;
        WipeAndClear(id);
    }
}

// Fills the PasswordBuffer from entry for adding it to the group.
void FillFromEntry(Session& session, const InternalClipboard& clipboard, int entry,
                   std::string_view storedGroupID) {
    PasswordBuffer& buffer = session.records.Password();
    buffer.WipeAndClear();
    buffer.PasswordID = clipboard.Line(entry, InternalClipboard::kPasteIDLine);
    buffer.GroupID = std::string(storedGroupID);
    int line = InternalClipboard::kFirstPastedLine;
    for (const auto& field : InternalClipboard::kPastedFields) {
        buffer.*field.field = clipboard.Line(entry, line++);
    }
    buffer.CreateDate = StoredNow(session);
    buffer.LastUpdated = buffer.CreateDate;
}

}  // namespace

void CutPasswords(Session& session, InternalClipboard& clipboard,
                  const std::vector<std::string>& storedPasswordIDs) {
    if (storedPasswordIDs.empty()) return;
    clipboard.Clear();
    RecordStore& records = session.records;
    for (const std::string& id : storedPasswordIDs) {
        const PasswordBuffer& record = ReadOrFail(records, id);
        clipboard.Append(record, record.PasswordID);
        session.dataChanged = true;
        records.DeletePassword(id);
    }
}

void CopyPasswords(Session& session, InternalClipboard& clipboard,
                   const std::vector<std::string>& storedPasswordIDs) {
    if (storedPasswordIDs.empty()) return;
    clipboard.Clear();
    RecordStore& records = session.records;
    for (const std::string& id : storedPasswordIDs) {
        ReadOrFail(records, id);
        std::string pasteID = UnusedIdentifier(records, clipboard);
        clipboard.Append(records.Password(), pasteID);
        WipeAndClear(pasteID);
    }
}

std::vector<std::string> PastePasswords(Session& session, InternalClipboard& clipboard,
                                        std::string_view storedGroupID) {
    RecordStore& records = session.records;
    const int entries = clipboard.EntryCount();
    // Passwords pasted into a group that does not exist would be listed
    // nowhere, and the clipboard would be emptied of them.
    if (entries > 0 &&
        (storedGroupID.empty() || records.FindBlockBegin(storedGroupID, kGroupKind) < 0)) {
        RaiseDataFileError();
    }

    std::vector<std::string> pasted;
    int used = 0;
    try {
        for (; used < entries; ++used) {
            FillFromEntry(session, clipboard, used, storedGroupID);
            const std::string& pasteID = clipboard.Line(used, InternalClipboard::kPasteIDLine);
            const std::string_view identifier =
                PasswordIDTaken(records, pasteID) ? std::string_view() : pasteID;
            const std::int32_t before = records.TotalPasswords();
            try {
                pasted.push_back(records.AddPassword(identifier));
            } catch (...) {
                // The block is in the lines when only the save failed; the
                // next save writes it, so the entry is used up all the same.
                if (records.TotalPasswords() != before) ++used;
                throw;
            }
        }
    } catch (...) {
        clipboard.DropFront(used);
        if (used > 0) session.dataChanged = true;
        WipeAndClear(pasted);
        throw;
    }
    clipboard.Clear();
    session.dataChanged = true;
    return pasted;
}

}  // namespace tolvane
