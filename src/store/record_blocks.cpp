// Reading a record's block into a buffer and writing a buffer back over it.
#include <array>

#include "platform/error_message.h"
#include "store/block_search.h"
#include "store/data_file_layout.h"
#include "store/line_rules.h"
#include "store/line_store.h"
#include "store/record_store.h"
#include "store/scoped_wipe.h"

namespace tolvane {
namespace {

// Every line of the block whose name is one of the fields sets that field; a
// later line of the same name wins.
template <typename Buffer, std::size_t N>
void ReadFields(const LineStore& lines, BlockRange block,
                const std::array<RecordField<Buffer>, N>& fields, Buffer& buffer) {
    for (int i = block.first; i <= block.last; ++i) {
        const std::string& line = lines.Line(i);
        const std::string_view name = NameOfLine(line);
        for (const RecordField<Buffer>& field : fields) {
            if (name == field.name) buffer.*field.field = ValueOfLine(line);
        }
    }
}

// Rewrites, in place, every line of the block named like one of the fields
// (except keep); key lines that are missing are not added.
template <typename Buffer, std::size_t N>
void WriteFields(LineStore& lines, BlockRange block,
                 const std::array<RecordField<Buffer>, N>& fields, const Buffer& buffer,
                 std::string_view keep = {}) {
    for (int i = block.first; i <= block.last; ++i) {
        const std::string_view name = NameOfLine(lines.Line(i));
        if (name.empty() || name == keep) continue;
        for (const RecordField<Buffer>& field : fields) {
            if (name == field.name) {
                lines.Replace(i, std::string(field.name) + "=" + buffer.*field.field);
                break;
            }
        }
    }
}

// Reads the block of id into buffer; true when it is not found.
template <typename Buffer, std::size_t N>
bool ReadRecord(const LineStore& lines, std::string_view id, std::string_view kind,
                const std::array<RecordField<Buffer>, N>& fields, Buffer& buffer) {
    std::string key(id);  // id may be one of the buffer's own fields
    ScopedWipe wipeKey(key);
    buffer.WipeAndClear();
    const BlockRange block = FindBlock(lines, key, kind);
    if (block.first < 0) return true;
    ReadFields(lines, block, fields, buffer);
    return false;
}

// Writes buffer over the block of id and wipes it; true when it is not found.
template <typename Buffer, std::size_t N>
bool UpdateRecord(LineStore& lines, std::string_view id, std::string_view kind,
                  const std::array<RecordField<Buffer>, N>& fields, Buffer& buffer,
                  std::string_view keep = {}) {
    const BlockRange block = FindBlock(lines, id, kind);
    if (block.first < 0) return true;
    WriteFields(lines, block, fields, buffer, keep);
    buffer.Wipe();
    return false;
}

}  // namespace

bool RecordStore::ReadGroup(std::string_view id) {
    return ReadRecord(lines_, id, kGroupKind, kGroupFields, group_);
}

bool RecordStore::ReadPassword(std::string_view id) {
    return ReadRecord(lines_, id, kPasswordKind, kPasswordFields, password_);
}

bool RecordStore::UpdateGroup(std::string_view id) {
    return UpdateRecord(lines_, id, kGroupKind, kGroupFields, group_);
}

bool RecordStore::UpdatePassword(std::string_view id) {
    // A password's creation date is never rewritten.
    return UpdateRecord(lines_, id, kPasswordKind, kPasswordFields, password_, "CreateDate");
}

}  // namespace tolvane
