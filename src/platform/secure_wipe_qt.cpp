#include "platform/secure_wipe_qt.h"

namespace tolvane {

namespace {

template <typename Text, typename Unit>
bool WipeOwned(Text& text, Unit zero) {
    auto& pointer = text.data_ptr();
    if (!pointer.isMutable()) {  // no buffer of its own: null, empty or a literal
        text = Text();
        return true;
    }
    if (pointer.isShared()) return false;
    // Volatile, so that the writes to a buffer released right after are kept.
    volatile Unit* start = pointer.data() - pointer.freeSpaceAtBegin();
    const qsizetype units = pointer.allocatedCapacity();
    for (qsizetype i = 0; i < units; ++i) start[i] = zero;
    text = Text();
    return true;
}

}  // namespace

bool WipeAndClear(QString& text) {
    return WipeOwned(text, char16_t{u'0'});
}

bool WipeAndClear(QByteArray& bytes) {
    return WipeOwned(bytes, '0');
}

}  // namespace tolvane
