/*
 * Walks the stored lines once from the first line, skipping lines until each block-begin marker,
 * filling one new buffer per block from its key lines until the block-end marker, and returning at
 * the section-end marker. The group and password walks share the template and differ only in
 * markers and field table.
 */
#include "store/record_walk.h"

#include <string_view>

#include "platform/error_message.h"
#include "store/data_file_layout.h"
#include "store/line_rules.h"
#include "store/line_store.h"

namespace tolvane {
namespace {

template <typename Buffer, std::size_t kFieldCount>
std::vector<Buffer> ReadAllBlocks(const LineStore& store, std::string_view sectionEnd,
                                  std::string_view blockBegin, std::string_view blockEnd,
                                  const std::array<RecordField<Buffer>, kFieldCount>& fields) {
    const std::vector<std::string>& lines = store.Lines();
    std::vector<Buffer> records;
    std::size_t i = 0;
    while (true) {
        // Running out of lines before the section end means the file is damaged.
        if (i >= lines.size()) throw TolvaneError(std::string(kDataFileError));
        if (lines[i] == sectionEnd) return records;
        if (lines[i] != blockBegin) {
            ++i;
            continue;
        }
        Buffer& record = records.emplace_back();
        for (++i;; ++i) {
            // Another block begin or the section end inside a block means this block's end line is
            // missing; the records gathered so far are discarded with the throw.
            if (i >= lines.size() || lines[i] == blockBegin || lines[i] == sectionEnd) {
                throw TolvaneError(std::string(kDataFileError));
            }
            if (lines[i] == blockEnd) break;
            const std::string_view name = NameOfLine(lines[i]);
            for (const auto& field : fields) {
                if (name == field.name) record.*field.field = std::string(ValueOfLine(lines[i]));
            }
        }
        // Steps past the block-end line before looking for the next block.
        ++i;
    }
}

}  // namespace

std::vector<GroupBuffer> ReadAllGroups(const LineStore& lines) {
    return ReadAllBlocks(lines, kEndGroups, kBeginGroup, kEndGroup, kGroupFields);
}

std::vector<PasswordBuffer> ReadAllPasswords(const LineStore& lines) {
    return ReadAllBlocks(lines, kEndPasswords, kBeginPassword, kEndPassword, kPasswordFields);
}

}  // namespace tolvane
