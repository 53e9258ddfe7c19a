#include "platform/cp1252.h"

#include <QStringDecoder>

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace tolvane {
namespace {

std::string AllBytes() {
    std::string bytes;
    for (int b = 0; b < 256; ++b) bytes += static_cast<char>(b);
    return bytes;
}

TEST(Cp1252, EveryByteRoundTripsThroughUtf8AndQString) {
    const std::string bytes = AllBytes();

    const std::string utf8 = Cp1252ToUtf8(bytes);
    EXPECT_EQ(Utf8ToCp1252(utf8), bytes);

    const QString text = Cp1252ToQString(bytes);
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(QStringToCp1252(text), bytes);
    EXPECT_EQ(text.toStdString(), utf8);
    EXPECT_EQ(FirstUnstorableCharacter(text), std::nullopt);
}

TEST(Cp1252, HighRangeMapsToTheWindowsCharacters) {
    const std::pair<unsigned char, char16_t> cases[] = {
        {0x80, 0x20AC},  // euro sign
        {0x81, 0x0081},  // undefined: its own control character
        {0x8A, 0x0160}, {0x8D, 0x008D}, {0x8F, 0x008F},
        {0x90, 0x0090}, {0x93, 0x201C},  // left double quotation mark
        {0x99, 0x2122},                  // trade mark sign
        {0x9D, 0x009D}, {0x9F, 0x0178}, {0x7F, 0x007F},
        {0xA0, 0x00A0}, {0xE9, 0x00E9}, {0xFF, 0x00FF},
    };
    for (const auto& [byte, code] : cases) {
        SCOPED_TRACE(testing::Message() << "byte 0x" << std::hex << int{byte});
        const std::string one(1, static_cast<char>(byte));
        const QString decoded = Cp1252ToQString(one);
        ASSERT_EQ(decoded.size(), 1);
        EXPECT_EQ(decoded[0].unicode(), code);
        EXPECT_EQ(QStringToCp1252(QString(QChar(code))), one);
    }
}

// The whole table against the system's own converter, where one is available.
TEST(Cp1252, AgreesWithTheSystemConverter) {
    QStringDecoder system("windows-1252");
    if (!system.isValid()) GTEST_SKIP() << "no windows-1252 converter on this system";
    const std::string bytes = AllBytes();
    const QString expected = system(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
    EXPECT_EQ(Cp1252ToQString(bytes), expected);
}

TEST(Cp1252, CharactersOutsideTheSetAreRefused) {
    const QString cases[] = {
        QStringLiteral("A\u0100"),                 // Latin A with macron
        QStringLiteral("\u0080"),                  // C1 control whose byte means the euro sign
        QStringLiteral("x\u200By"),                // zero-width space
        QString::fromUtf8("ok \xF0\x9F\x98\x80"),  // emoji: a surrogate pair
    };
    for (const QString& text : cases) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(QStringToCp1252(text), std::nullopt);
        EXPECT_EQ(Utf8ToCp1252(text.toStdString()), std::nullopt);
    }
    // A lone surrogate has no UTF-8 form; it must not slip through as some byte.
    EXPECT_EQ(QStringToCp1252(QString(QChar(0xD800))), std::nullopt);

    EXPECT_EQ(FirstUnstorableCharacter(QString::fromUtf8("caf\xC3\xA9 \xF0\x9F\x98\x80 \xC4\x80")),
              U'\U0001F600');
    EXPECT_EQ(FirstUnstorableCharacter(QStringLiteral("ab") + QChar(0xDC00)), char32_t{0xDC00});
}

TEST(Cp1252, InvalidUtf8IsRefused) {
    const std::string cases[] = {
        "\x80",              // continuation byte alone
        "\xC3",              // cut-off sequence
        "\xC3(",             // bad continuation
        "\xC0\xA9",          // overlong form of U+00E9 area
        "\xE0\x80\xAF",      // overlong "/"
        "\xED\xA0\x80",      // encoded surrogate
        "\xF4\x90\x80\x80",  // beyond U+10FFFF
        "\xFF",
    };
    for (const std::string& bytes : cases) {
        SCOPED_TRACE(testing::PrintToString(bytes));
        EXPECT_EQ(Utf8ToCp1252("a" + bytes + "b"), std::nullopt);
    }
}

TEST(Cp1252, MessageNamesTheCharacter) {
    EXPECT_EQ(UnstorableCharacterMessage(0x0100),
              QString::fromUtf8("The character '\xC4\x80' (U+0100) cannot be stored. Please "
                                "remove it or use another character."));
    // Invisible characters are named by their code alone.
    EXPECT_TRUE(UnstorableCharacterMessage(0x200B).startsWith("The character U+200B cannot"));
}

}  // namespace
}  // namespace tolvane
