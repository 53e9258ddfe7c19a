#pragma once
// Looks through this process's own memory for copies of a secret: every
// readable private mapping (heap, stacks, anonymous memory, the writable data
// of libraries), freed blocks included, as single bytes (Latin-1, which for
// the letters and digits used here is also UTF-8 and Windows-1252) and as
// UTF-16LE (QString's form).
//
// The secret exists in the test only in a masked form, so that looking for it
// does not find the test's own copy. Its plain characters come out one at a
// time (for typing) or in a buffer that is wiped when the caller is done.

#include <QString>

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace tolvane::test {

class MaskedSecret {
public:
    // A random text of letters and digits, different in every run.
    static MaskedSecret Random(int length);

    int Length() const { return static_cast<int>(masked_.size()); }
    // The secret from a position on: what is left of a copy whose first
    // characters were overwritten.
    MaskedSecret Tail(int from) const;
    // The plain character at a position.
    char At(int index) const;
    // Runs use with the plain text in a heap buffer that is wiped afterwards.
    void WithPlain(const std::function<void(std::string& plain)>& use) const;
    // Whether a text equals the secret, compared without unmasking it whole
    // and without copying the text.
    bool Equals(const QString& text) const;
    bool Equals(std::string_view bytes) const;

    const std::string& Masked() const { return masked_; }

private:
    std::string masked_;
};

struct MemoryHits {
    int bytes = 0;  // single-byte copies
    int utf16 = 0;  // UTF-16LE copies
    int Total() const { return bytes + utf16; }
};

// Counts the copies of the secret in the process's memory now. When where is
// given, it receives one line per copy: its address, its encoding and the
// mapping that holds it. Both counts are -1 when the memory cannot be read.
MemoryHits CountInMemory(const MaskedSecret& secret, std::vector<std::string>* where = nullptr);

// "2 single-byte, 1 UTF-16" for a message.
QString Describe(const MemoryHits& hits);

struct NamedSecret {
    const char* name;
    const MaskedSecret& secret;
};

// Scans for every secret and logs how many copies of each were found, with
// when as the moment ("after the session ended"). Returns an empty text when
// none is left, else the counts and where the copies lie, for the failure.
QString CopiesLeft(const char* when, std::initializer_list<NamedSecret> secrets);

}  // namespace tolvane::test
