// tolvane-cli digest and field, run as the built program: output, exit codes
// and the messages on standard error.

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <string>

#include "cli_runner.h"
#include "crypto/field_cipher.h"

namespace tolvane {
namespace {

// The key in hex for --key-hex; tests that call FieldCipher directly pass the same key as plain
// text, so the CLI and the library must turn it into identical bytes.
const QString kKeyHex = QStringLiteral("50617373776f7264");  // "Password"

// The digest of the bytes that --hex names, not of the hex text itself. The empty case checks that
// an empty argument means zero bytes, and "FF00e9" checks that mixed-case hex is accepted.
TEST(CliDigest, PrintsUpperCaseMd5OfTheBytes) {
    const struct {
        const char* hex;
        const char* digest;
    } cases[] = {{"", "D41D8CD98F00B204E9800998ECF8427E"},
                 {"616263", "900150983CD24FB0D6963F7D28E17F72"},
                 {"FF00e9", "9054D9639C27A3E1CDF01061C697AC98"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hex);
        const CliResult result = RunCli({"digest", "--hex", c.hex});
        EXPECT_EQ(result.exitCode, 0) << result.err;
        EXPECT_EQ(result.out, std::string(c.digest) + "\n");
    }
}

// Bad hex and missing pieces are usage errors.
TEST(CliUsage, MalformedCommandLinesExitWithTwo) {
    // Cases in order: no --hex, odd-length hex, non-hex digits, a bad digit in the key, no
    // --value-hex, decrypt without --text, an unknown action, and no --cipher.
    const QStringList cases[] = {
        {"digest"},
        {"digest", "--hex", "abc"},
        {"digest", "--hex", "zz"},
        {"field", "encrypt", "--cipher", "Diamond2", "--key-hex", "0g", "--value-hex", "61"},
        {"field", "encrypt", "--cipher", "Diamond2", "--key-hex", "61"},
        {"field", "decrypt", "--cipher", "Diamond2", "--key-hex", "61", "--value-hex", "61"},
        {"field", "shuffle", "--cipher", "Diamond2", "--key-hex", "61", "--text", "x"},
        {"field", "encrypt", "--key-hex", "61", "--value-hex", "61"},
    };
    for (const auto& arguments : cases) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        const CliResult result = RunCli(arguments);
        EXPECT_EQ(result.exitCode, 2);
        // A usage error writes nothing to standard output, only a message to standard error.
        EXPECT_EQ(result.out, "");
        EXPECT_NE(result.err, "");
    }
}

// The printed text is the stored field text FieldCipher makes, and decrypt
// gives the bytes back in lower-case hex.
TEST(CliField, EncryptsLikeFieldCipherAndDecryptsBack) {
    for (const char* name : {"Diamond2", "Blowfish"}) {
        // Values tested: empty, one byte, bytes including 00 and ff, and 16 bytes.
        for (const char* valueHex : {"", "41", "00ff10e9", "30313233343536373839616263646566"}) {
            SCOPED_TRACE(std::string(name) + " " + valueHex);
            const CliResult encrypted = RunCli({"field", "encrypt", "--cipher", name, "--key-hex",
                                                kKeyHex, "--value-hex", valueHex});
            ASSERT_EQ(encrypted.exitCode, 0) << encrypted.err;

            FieldCipher cipher;
            cipher.SetSessionCipherName(name);
            cipher.SetSessionKey(name, "Password");
            const std::string value = QByteArray::fromHex(valueHex).toStdString();
            // The CLI's text must match the library's text exactly, so the CLI adds nothing but
            // the trailing newline.
            EXPECT_EQ(encrypted.out, cipher.EncryptField(value) + "\n");

            // Drops the trailing newline before passing the text back as --text.
            const std::string text = encrypted.out.substr(0, encrypted.out.size() - 1);
            const CliResult decrypted = RunCli({"field", "decrypt", "--cipher", name, "--key-hex",
                                                kKeyHex, "--text", QString::fromStdString(text)});
            EXPECT_EQ(decrypted.exitCode, 0) << decrypted.err;
            // Decrypt prints lower-case hex, so the expected output lower-cases the input hex.
            EXPECT_EQ(decrypted.out, std::string(QByteArray(valueHex).toLower()) + "\n");
        }
    }
}

TEST(CliField, EngineErrorsExitWithOneAndTheEngineText) {
    // 57 repetitions of one hex byte make a 57-byte key, one past the 56 that the message allows;
    // the empty --key-hex case below gives 0 bytes.
    const QString longKey = QString("70").repeated(57);
    const struct {
        QStringList arguments;
        const char* message;
    } cases[] = {
        {{"field", "encrypt", "--cipher", "Blowfish", "--key-hex", longKey, "--value-hex", "61"},
         "Blowfish: Key must be between 1 and 56 bytes"},
        {{"field", "encrypt", "--cipher", "Blowfish", "--key-hex", "", "--value-hex", "61"},
         "Blowfish: Key must be between 1 and 56 bytes"},
        {{"field", "decrypt", "--cipher", "Blowfish", "--key-hex", kKeyHex, "--text", "MK7X/"},
         "Blowfish: Error converting from Base64 - invalid character"},
        {{"field", "decrypt", "--cipher", "Blowfish", "--key-hex", kKeyHex, "--text", "MK7XMK7XMK"},
         "Blowfish: Input not valid - too short"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        const CliResult result = RunCli(c.arguments);
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_EQ(result.out, "");
        // An engine error prints exactly the engine's message with the cipher name in front, exits
        // with 1 and leaves standard output empty.
        EXPECT_EQ(result.err, std::string(c.message) + "\n");
    }
}

// Diamond2 takes any key length and reports bad input as an empty value.
TEST(CliField, DiamondLongKeyAndDamagedTextAreNotErrors) {
    // A 300-byte key is accepted by Diamond2, though it is far past Blowfish's limit.
    const CliResult encrypted = RunCli({"field", "encrypt", "--cipher", "Diamond2", "--key-hex",
                                        QString("70").repeated(300), "--value-hex", "61"});
    EXPECT_EQ(encrypted.exitCode, 0) << encrypted.err;
    // 45 characters: 44 of stored text for one byte of value, plus the newline.
    EXPECT_EQ(encrypted.out.size(), 45u);

    const CliResult damaged = RunCli(
        {"field", "decrypt", "--cipher", "Diamond2", "--key-hex", kKeyHex, "--text", "Pbcd."});
    EXPECT_EQ(damaged.exitCode, 0) << damaged.err;
    // Damaged text decrypts to an empty value, so the output is just the newline and the exit code
    // stays 0.
    EXPECT_EQ(damaged.out, "\n");
}

// Both text alphabets contain "-", so a stored text may itself start with "--".
TEST(CliField, TextStartingWithDashesIsTakenAsTheValue) {
    FieldCipher cipher;
    cipher.SetSessionCipherName(kBlowfish);
    cipher.SetSessionKey(kBlowfish, "Password");
    std::string value;
    std::string text;
    // Tries the values "0", "1", ... until one encrypts to text that starts with "--"; rfind(..,
    // 0) == 0 is a prefix test.
    for (int i = 0; i < 1000000 && text.rfind("--", 0) != 0; ++i) {
        value = std::to_string(i);
        text = cipher.EncryptField(value);
    }
    ASSERT_EQ(text.rfind("--", 0), 0u) << "no value found whose text starts with --";

    const CliResult result = RunCli({"field", "decrypt", "--cipher", "Blowfish", "--key-hex",
                                     kKeyHex, "--text", QString::fromStdString(text)});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    // If the parser took the text for an option, this would be a usage error instead of the
    // value's bytes in hex.
    EXPECT_EQ(result.out, QByteArray::fromStdString(value).toHex().toStdString() + "\n");
}

// Cipher names are case-sensitive: "diamond2" and "BLOWFISH" are refused like "AES". Unlike the
// other usage errors, standard output here still gets an empty line.
TEST(CliField, UnknownCipherNameGivesAnEmptyResultAndExitTwo) {
    for (const char* name : {"diamond2", "BLOWFISH", "AES"}) {
        SCOPED_TRACE(name);
        for (const QStringList& tail : {QStringList{"encrypt", "--value-hex", "61"},
                                        QStringList{"decrypt", "--text", "MK7X"}}) {
            QStringList arguments = {"field"};
            // The action goes first, the shared --cipher and --key-hex options next, then the
            // action's own option.
            arguments << tail.first() << "--cipher" << name << "--key-hex" << kKeyHex
                      << tail.mid(1);
            const CliResult result = RunCli(arguments);
            EXPECT_EQ(result.exitCode, 2);
            EXPECT_EQ(result.out, "\n");
            EXPECT_NE(result.err.find("unknown cipher name"), std::string::npos) << result.err;
            EXPECT_NE(result.err.find(name), std::string::npos) << result.err;
        }
    }
}

}  // namespace
}  // namespace tolvane
