#pragma once
// InternalClipboard: the passwords cut or copied in the password list, held in
// memory in their stored (encrypted) form until a paste uses them. It never
// touches the system clipboard. Each entry is twelve lines:
//
//    0  the PasswordID the pasted password gets
//    1  the GroupID of the group it came from
//    2  Description   3 Username   4 Password   5 URL   6 Email
//    7  ExpirationDate   8 ExpirationInterval   9 Comments
//   10  CreateDate   11 LastUpdated
//
// Lines 1, 10 and 11 are kept but not used by a paste. Every line leaves the
// list overwritten with '0' characters.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "store/record_buffers.h"

namespace tolvane {

class InternalClipboard {
public:
    static constexpr int kLinesPerEntry = 12;
    static constexpr int kPasteIDLine = 0;

    // The lines a paste takes over into the new record, with their fields.
    static constexpr std::array<RecordField<PasswordBuffer>, 8> kPastedFields{{
        {"Description", &PasswordBuffer::Description},
        {"Username", &PasswordBuffer::Username},
        {"Password", &PasswordBuffer::Password},
        {"URL", &PasswordBuffer::URL},
        {"Email", &PasswordBuffer::Email},
        {"ExpirationDate", &PasswordBuffer::ExpirationDate},
        {"ExpirationInterval", &PasswordBuffer::ExpirationInterval},
        {"Comments", &PasswordBuffer::Comments},
    }};
    static constexpr int kFirstPastedLine = 2;

    InternalClipboard() = default;
    ~InternalClipboard() { Clear(); }
    InternalClipboard(const InternalClipboard&) = delete;
    InternalClipboard& operator=(const InternalClipboard&) = delete;

    // Overwrites every line with '0' characters, then empties the list.
    void Clear();

    // Appends the entry of a record read into a PasswordBuffer; pasteID becomes line 0.
    void Append(const PasswordBuffer& record, std::string_view pasteID);

    // Whole entries held: the number of lines divided by 12, rounded down.
    int EntryCount() const { return static_cast<int>(lines_.size()) / kLinesPerEntry; }
    bool HasEntries() const { return EntryCount() > 0; }

    // Line line (0..11) of entry entry.
    const std::string& Line(int entry, int line) const;
    const std::vector<std::string>& Lines() const { return lines_; }

    // True when some entry will paste under this PasswordID (compared exactly).
    bool HoldsPasteID(std::string_view id) const;

    // Wipes and removes the first count entries, the ones a paste has used up.
    void DropFront(int count);

    // Puts lines in place of the held ones (after a change of key), wiping
    // the old ones.
    void ReplaceLines(std::vector<std::string> lines);

private:
    std::vector<std::string> lines_;
};

}  // namespace tolvane
