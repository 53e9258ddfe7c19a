/*
 * Implements the RecordStore members for the data file's path, load and save through guard_, the
 * held-save flags, the header counters, the record buffers and new identifiers. Every save passes
 * through SaveDataFile, which while saves are held only sets savePending_ so that ReleaseSaves can
 * save once. The counters change in memory and reach the lines only through the SetTotal...Line
 * calls.
 */
#include "store/record_store.h"

#include "crypto/field_cipher.h"
#include "platform/clock.h"
#include "platform/error_message.h"
#include "store/block_search.h"
#include "store/data_file_layout.h"
#include "store/date_time_text.h"
#include "store/header_counter.h"
#include "store/line_store.h"
#include "store/random_source.h"
#include "store/scoped_wipe.h"

namespace tolvane {

RecordStore::RecordStore(LineStore& lines, FieldCipher& cipher, const Clock& clock,
                         RandomSource& random)
    : lines_(lines), cipher_(cipher), clock_(clock), random_(random) {}

void RecordStore::SetDataFilePath(const QString& path) {
    dataFilePath_ = path;
    guard_.Forget();
}

void RecordStore::LoadDataFile() {
    guard_.Remember(lines_.LoadDataFile(dataFilePath_));
}

void RecordStore::SaveDataFile() {
    if (savesHeld_) {
        savePending_ = true;
        return;
    }
    guard_.Save(lines_, dataFilePath_, clock_);
}

void RecordStore::HoldSaves() {
    savesHeld_ = true;
    savePending_ = false;
}

void RecordStore::ReleaseSaves() {
    // The flag is read before DropHeldSaves clears it, and the hold ends first so that this
    // SaveDataFile call writes instead of being held again.
    const bool pending = savePending_;
    DropHeldSaves();
    if (pending) SaveDataFile();
}

void RecordStore::DropHeldSaves() {
    savesHeld_ = false;
    savePending_ = false;
}

void RecordStore::SetTotals(std::int32_t groups, std::int32_t passwords) {
    totalGroups_ = groups;
    totalPasswords_ = passwords;
}

void RecordStore::ReadTotalsFromHeader() {
    const std::int32_t groups = ParseCounter(lines_.Value(kTotalGroupsKey));
    const std::int32_t passwords = ParseCounter(lines_.Value(kTotalPasswordsKey));
    SetTotals(groups, passwords);
}

std::int32_t RecordStore::Counted(std::int32_t counter, int delta) {
    // Adds in unsigned arithmetic so that overflow wraps modulo 2^32 instead of being undefined:
    // counter 0 with delta -1 gives 0xFFFFFFFF, read back as -1, and INT32_MAX plus 1 gives
    // INT32_MIN.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(counter) +
                                     static_cast<std::uint32_t>(delta));
}

void RecordStore::SetTotalGroupsLine() {
    lines_.SetValue(kTotalGroupsKey, std::to_string(totalGroups_));
}

void RecordStore::SetTotalPasswordsLine() {
    lines_.SetValue(kTotalPasswordsKey, std::to_string(totalPasswords_));
}

void RecordStore::ClearRecordBuffers() {
    password_.WipeAndClear();
    group_.WipeAndClear();
}

int RecordStore::FindBlockBegin(std::string_view id, std::string_view kind) const {
    return tolvane::FindBlockBegin(lines_, id, kind);
}

int RecordStore::FindBlockEnd(std::string_view id, std::string_view kind) const {
    return tolvane::FindBlockEnd(lines_, id, kind);
}

std::uint32_t RecordStore::NewIdentifierNumber() {
    // Adding 1 shifts the source's range up by one, giving the 1 to 10000000 the header states.
    return random_.Random(10000000) + 1;
}

std::string RecordStore::NewIdentifier() {
    std::string plain =
        std::to_string(NewIdentifierNumber()) + " - " + DateTimeText(clock_.NowLocal());
    // The plain text is wiped on return, after EncryptField has produced the cipher text that is
    // returned.
    ScopedWipe wipePlain(plain);
    return cipher_.EncryptField(plain);
}

}  // namespace tolvane
