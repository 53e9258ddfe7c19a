#pragma once
// Errors raised by the cipher engines. The message texts are shown to the user
// as they stand, so they are part of the program's behaviour.

#include <stdexcept>
#include <string>

namespace tolvane {

class CryptoError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A key that is missing or has a length the cipher refuses.
class KeyError : public CryptoError {
public:
    using CryptoError::CryptoError;
};

// Cipher input that cannot be decrypted (too short).
class InputError : public CryptoError {
public:
    using CryptoError::CryptoError;
};

// Text that is not in the cipher's text form.
class ConvertError : public CryptoError {
public:
    using CryptoError::CryptoError;
};

}  // namespace tolvane
