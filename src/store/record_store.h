#pragma once
// RecordStore: the operations by which the rest of the program finds, reads,
// adds, changes and removes group and password blocks in the LineStore.
// Values pass through in their stored (encrypted) form; only new identifiers
// are encrypted here. Adding or removing a record saves the whole file;
// updates are saved by their callers.

#include <QString>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "store/data_file_guard.h"
#include "store/group_tree_seam.h"
#include "store/record_buffers.h"

namespace tolvane {

class Clock;
class FieldCipher;
class LineStore;
class MessageSink;
class RandomSource;

class RecordStore {
public:
    RecordStore(LineStore& lines, FieldCipher& cipher, const Clock& clock, RandomSource& random);
    ~RecordStore() { ClearRecordBuffers(); }
    RecordStore(const RecordStore&) = delete;
    RecordStore& operator=(const RecordStore&) = delete;

    // The session's data file, where every save goes. A new path forgets
    // what the old file was.
    void SetDataFilePath(const QString& path);
    const QString& DataFilePath() const { return dataFilePath_; }
    // Reads the data file into the lines and remembers it as this session's
    // copy, so that a save notices when another program changed it since.
    void LoadDataFile();
    // Writes the lines as the data file. When another program changed or
    // removed the file since it was read or last saved, the lines go to a
    // conflict file beside it instead and this throws (see DataFileGuard).
    void SaveDataFile();
    // The conflict file this session's saves go to; empty while there is none.
    const QString& ConflictPath() const { return guard_.ConflictPath(); }

    // While saves are held, SaveDataFile only notes that the file is behind the
    // lines. Import and migration add thousands of records this way and write
    // the file once, atomically, instead of once per record; a crash meanwhile
    // leaves the old file whole.
    void HoldSaves();
    // Ends the hold and, when a save was held back, saves now (throws on failure).
    void ReleaseSaves();
    // Ends the hold without saving: the caller restores the lines and saves them.
    void DropHeldSaves();

    // Counters mirroring the header's "TotalGroups" and "TotalPasswords".
    std::int32_t TotalGroups() const { return totalGroups_; }
    std::int32_t TotalPasswords() const { return totalPasswords_; }
    void SetTotals(std::int32_t groups, std::int32_t passwords);
    // Reads both counters from the header. Throws TolvaneError
    // ("'x' is not a valid integer value") when one is not a whole number.
    void ReadTotalsFromHeader();

    // The two shared record buffers.
    GroupBuffer& Group() { return group_; }
    PasswordBuffer& Password() { return password_; }
    // Wipes, then empties, all seventeen buffer fields.
    void ClearRecordBuffers();

    // Block look-ups by stored identifier; kind "Group" or anything else for a password.
    int FindBlockBegin(std::string_view id, std::string_view kind) const;
    int FindBlockEnd(std::string_view id, std::string_view kind) const;

    // Fill the buffer from the record's block; true when it is not found
    // (the buffer is then empty).
    bool ReadGroup(std::string_view id);
    bool ReadPassword(std::string_view id);

    // Adds a group block from the GroupBuffer under existing, or under a new
    // identifier when existing is empty, and saves. Failures are reported
    // through sink and give an empty result. With a tree, the new node is
    // added, selected and its (empty) password list shown.
    std::string AddGroup(std::string_view existing, MessageSink& sink,
                         GroupTreeSeam* tree = nullptr);

    // Adds a password block from the PasswordBuffer and saves; returns its PasswordID.
    std::string AddPassword(std::string_view existing);

    // Rewrite the block's lines from the buffer and wipe the buffer; true when
    // the record is not found. The caller saves. A password's CreateDate is kept.
    bool UpdateGroup(std::string_view id);
    bool UpdatePassword(std::string_view id);

    // Removes the password's block and saves; a missing password is ignored.
    void DeletePassword(std::string_view id);

    // Removes the group, every group below it in the tree (the nodes after
    // selectedIndex that lie deeper) and all their passwords, then saves.
    // onStep runs after each record removed, so the window can repaint.
    void DeleteGroup(std::string_view id, const std::vector<GroupTreeNode>& nodes,
                     int selectedIndex, const std::function<void()>& onStep = {});

    // The PasswordIDs of the groups' passwords, group by group in file order.
    // Failures are reported through sink and give an empty list.
    std::vector<std::string> GetPasswordIDsInGroup(const std::vector<std::string>& groupIDs,
                                                   MessageSink& sink);

    // A pseudo-random whole number from 1 to 10000000.
    std::uint32_t NewIdentifierNumber();

    // A new record identifier: the encrypted text of the number, " - " and the
    // date-time text of now.
    std::string NewIdentifier();

private:
    // A counter moved by delta, wrapping like the header's 32-bit value.
    static std::int32_t Counted(std::int32_t counter, int delta);
    void SetTotalGroupsLine();
    void SetTotalPasswordsLine();

    LineStore& lines_;
    FieldCipher& cipher_;
    const Clock& clock_;
    RandomSource& random_;
    QString dataFilePath_;
    DataFileGuard guard_;
    bool savesHeld_ = false;
    bool savePending_ = false;
    std::int32_t totalGroups_ = 0;
    std::int32_t totalPasswords_ = 0;
    GroupBuffer group_;
    PasswordBuffer password_;
};

}  // namespace tolvane
