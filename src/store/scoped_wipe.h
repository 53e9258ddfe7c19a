#pragma once
// Wipes a local text or list of texts when the scope ends, exceptions included,
// so that copies of identifiers and values never outlive the operation.

#include <string>
#include <vector>

#include "crypto/secure_wipe.h"

namespace tolvane {

template <typename Texts>
class ScopedWipe {
public:
    explicit ScopedWipe(Texts& texts) : texts_(texts) {}
    ~ScopedWipe() { WipeAndClear(texts_); }
    ScopedWipe(const ScopedWipe&) = delete;
    ScopedWipe& operator=(const ScopedWipe&) = delete;

private:
    Texts& texts_;
};

}  // namespace tolvane
