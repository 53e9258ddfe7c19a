/*
 * Implements both buffers' wipe operations by walking each buffer's field table and applying one
 * per-field action through its member pointer, so a field added to a table is wiped with no change
 * here.
 */
#include "store/record_buffers.h"

#include "crypto/secure_wipe.h"

namespace tolvane {
namespace {

template <typename Buffer, std::size_t N>
void ForEachField(Buffer& buffer, const std::array<RecordField<Buffer>, N>& fields,
                  void (*action)(std::string&)) {
    // Reaches each field through its member pointer; a field absent from the table is never wiped.
    for (const RecordField<Buffer>& field : fields) action(buffer.*field.field);
}

void WipeOnly(std::string& text) {
    WipeText(text);
}
void WipeAndEmpty(std::string& text) {
    WipeAndClear(text);
}

}  // namespace

void GroupBuffer::Wipe() {
    ForEachField(*this, kGroupFields, WipeOnly);
}
void GroupBuffer::WipeAndClear() {
    ForEachField(*this, kGroupFields, WipeAndEmpty);
}
void PasswordBuffer::Wipe() {
    ForEachField(*this, kPasswordFields, WipeOnly);
}
void PasswordBuffer::WipeAndClear() {
    ForEachField(*this, kPasswordFields, WipeAndEmpty);
}

}  // namespace tolvane
