// Stored Blowfish values of any bytes, decrypted as a data file's fields are:
// as the engine's Base64 text and as raw cipher bytes, through FieldCipher
// under the seeds' master password. The same bytes taken as a plain value
// must come back unchanged through encryption and decryption in both forms.

#include "crypto/blowfish.h"
#include "crypto/crypto_error.h"
#include "crypto/field_cipher.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tolvane;
    using namespace tolvane::fuzz;
    static FieldCipher& cipher = KeyedCipher(kBlowfish);
    const std::string_view bytes = BytesOf(data, size);

    // A stored value that is no Base64 text or no whole number of blocks is
    // refused with the engine's error.
    for (const bool textForm : {true, false}) {
        try {
            cipher.DecryptField(bytes, textForm);
        } catch (const CryptoError&) {
        }
    }

    Check(TBlowfish::FromBase64(TBlowfish::ToBase64(bytes)) == bytes, "Base64 lost bytes");
    for (const bool textForm : {true, false}) {
        Check(cipher.DecryptField(cipher.EncryptField(bytes, textForm), textForm) == bytes,
              "a value did not survive encryption");
    }
    return 0;
}
