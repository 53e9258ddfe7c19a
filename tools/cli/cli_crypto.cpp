// tolvane-cli digest / field: the master-password digest and single stored
// field values, for checking data files and format work by hand.

#include <iostream>
#include <string>
#include <string_view>

#include "cli_args.h"
#include "cli_commands.h"
#include "crypto/field_cipher.h"
#include "crypto/secure_wipe.h"

namespace tolvane::cli {

namespace {

// Holds bytes that may be a password or a plain value; wiped on every exit path.
struct SecretBytes {
    std::string bytes;
    ~SecretBytes() { WipeAndClear(bytes); }
};

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Turns each pair of hex digits into one byte, in either case: "4aFF" gives 0x4A and 0xFF. An odd
// digit count is a UsageError. So is a non-hex digit, and the bytes built so far are wiped before
// that throw.
std::string ParseHex(const std::string& option, std::string_view hex) {
    if (hex.size() % 2 != 0) throw UsageError(option + " needs an even number of hex digits");
    std::string bytes;
    bytes.reserve(hex.size() / 2);
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        const int high = HexDigit(hex[i]);
        const int low = HexDigit(hex[i + 1]);
        if (high < 0 || low < 0) {
            WipeAndClear(bytes);
            throw UsageError(option + " is not hexadecimal");
        }
        bytes += char(high << 4 | low);
    }
    return bytes;
}

std::string ToLowerHex(std::string_view bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(bytes.size() * 2);
    for (char c : bytes) {
        // The cast stops a byte above 0x7F from indexing below the table: byte 0xAF gives "a" and
        // then "f".
        hex += kDigits[static_cast<unsigned char>(c) >> 4];
        hex += kDigits[static_cast<unsigned char>(c) & 0x0F];
    }
    return hex;
}

// expected is how many positional words the command takes; the error names the first word past
// them.
void RefuseExtraWords(const Args& args, std::size_t expected) {
    if (args.Positional().size() > expected) {
        throw UsageError("unexpected argument " + args.Positional()[expected]);
    }
}

}  // namespace

int RunDigest(const Words& words) {
    const Args args(words, {"--hex"});
    RefuseExtraWords(args, 0);
    // The digest takes no positional word, only the password's bytes given as hex.
    SecretBytes password{ParseHex("--hex", args.RequireOption("--hex"))};
    std::cout << MasterPasswordDigest(password.bytes) << "\n";
    return kExitOk;
}

int RunField(const Words& words) {
    const Args args(words, {"--cipher", "--key-hex", "--value-hex", "--text"});
    const std::string action = args.Need(0, "encrypt or decrypt");
    RefuseExtraWords(args, 1);
    const bool encrypt = action == "encrypt";
    if (!encrypt && action != "decrypt") throw UsageError("unknown action " + action);
    // encrypt reads plain bytes from --value-hex, and decrypt reads a stored field text from
    // --text; giving the option of the other action is refused.
    const char* input = encrypt ? "--value-hex" : "--text";
    const char* other = encrypt ? "--text" : "--value-hex";
    if (args.Option(other)) throw UsageError(std::string(other) + " does not go with " + action);

    const std::string cipherName = args.RequireOption("--cipher");
    SecretBytes key{ParseHex("--key-hex", args.RequireOption("--key-hex"))};
    SecretBytes value{encrypt ? ParseHex(input, args.RequireOption(input))
                              : args.RequireOption(input)};

    // A fresh cipher gets the name and key for this one call, and the key is cleared again once
    // the output is printed.
    FieldCipher cipher;
    cipher.SetSessionCipherName(cipherName);
    cipher.SetSessionKey(cipherName, key.bytes);
    if (encrypt) {
        std::cout << cipher.EncryptField(value.bytes) << "\n";
    } else {
        // The decrypted bytes and their hex form are both held in SecretBytes, so both are wiped
        // after printing.
        SecretBytes plain{cipher.DecryptField(value.bytes)};
        SecretBytes hex{ToLowerHex(plain.bytes)};
        std::cout << hex.bytes << "\n";
    }
    cipher.ClearSessionKey();

    if (cipherName != kDiamond2 && cipherName != kBlowfish) {
        std::cerr << "tolvane-cli field: unknown cipher name '" << cipherName << "' (expected "
                  << kDiamond2 << " or " << kBlowfish << ")\n";
        return kExitRefused;
    }
    return kExitOk;
}

}  // namespace tolvane::cli
