// Stored Diamond2 values of any bytes, decrypted as a data file's fields are:
// in the engine's text form and as raw cipher bytes, through FieldCipher under
// the seeds' master password. The same bytes taken as a plain value must come
// back unchanged through encryption and decryption in both forms.

#include "crypto/diamond.h"
#include "crypto/field_cipher.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tolvane;
    using namespace tolvane::fuzz;
    static FieldCipher& cipher = KeyedCipher(kDiamond2);
    const std::string_view bytes = BytesOf(data, size);

    cipher.DecryptField(bytes, true);
    cipher.DecryptField(bytes, false);

    Check(TDiamond::FromText(TDiamond::ToText(bytes)) == bytes, "text form lost bytes");
    for (const bool textForm : {true, false}) {
        Check(cipher.DecryptField(cipher.EncryptField(bytes, textForm), textForm) == bytes,
              "a value did not survive encryption");
    }
    return 0;
}
