#include "platform/secure_wipe_qt.h"

namespace tolvane {

namespace {

// Whether the text has a buffer of its own: not null, empty, static or shared.
template <typename Text>
bool OwnsBuffer(Text& text) {
    auto& pointer = text.data_ptr();
    return pointer.isMutable() && !pointer.isShared();
}

template <typename Text, typename Unit>
bool WipeOwned(Text& text, Unit zero) {
    if (!OwnsBuffer(text)) return false;
    auto& pointer = text.data_ptr();
    // Volatile, so that the writes to a buffer released right after are kept.
    volatile Unit* start = pointer.data() - pointer.freeSpaceAtBegin();
    const qsizetype units = pointer.allocatedCapacity();
    for (qsizetype i = 0; i < units; ++i) start[i] = zero;
    return true;
}

template <typename Text, typename Unit>
bool WipeOwnedAndClear(Text& text, Unit zero) {
    const bool hadNothingOwn = !text.data_ptr().isMutable();
    const bool wiped = WipeOwned(text, zero);
    text = Text();
    return wiped || hadNothingOwn;
}

}  // namespace

bool WipeText(QString& text) {
    return WipeOwned(text, char16_t{u'0'});
}

bool WipeText(QByteArray& bytes) {
    return WipeOwned(bytes, '0');
}

bool WipeAndClear(QString& text) {
    return WipeOwnedAndClear(text, char16_t{u'0'});
}

bool WipeAndClear(QByteArray& bytes) {
    return WipeOwnedAndClear(bytes, '0');
}

}  // namespace tolvane
