/*
 * Checks how OptionsFile turns stored text into integers, booleans, colours and text, and back.
 * Each case writes one "[Options]" line through WithValue, builds an OptionsFile on it and reads
 * with a default. Values that do not parse give the default instead of an error. Writes are
 * checked against exact bytes. ReadSessionSettings is checked both without a file and with stored
 * values, including values it rejects.
 */
#include "settings/options_file.h"

#include "file_bytes.h"
#include "platform/error_message.h"
#include "settings/session_settings.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

namespace tolvane {
namespace {

using testing_files::ReadBytes;
using testing_files::WriteBytes;

class OptionsFileTest : public ::testing::Test {
protected:
    // An options file holding just one line for the key.
    OptionsFile WithValue(const std::string& key, const std::string& value) {
        // The whole file is rewritten for each case, so no line from an earlier case remains.
        WriteBytes(path_, "[Options]\r\n" + key + "=" + value + "\r\n");
        return OptionsFile(path_);
    }

    QTemporaryDir dir_;
    QString path_ = dir_.filePath("options.ini");
};

TEST_F(OptionsFileTest, IntegersAreDecimalOrHexAndOtherwiseTheDefault) {
    struct Case {
        const char* stored;
        int expected;
    };
    // Hex is read as 32 bits and then as a signed int, so "0xFFFFFFFF" gives -1. Anything beyond
    // 32 bits, a sign before "0x", or trailing text gives the default (99).
    const Case cases[] = {
        {"600", 600},       {"-5", -5},          {"+7", 7},          {"  42 ", 42},
        {"0x1F", 31},       {"0X1f", 31},        {"0xFFFFFFFF", -1}, {"2147483647", 2147483647},
        {"abc", 99},        {"12px", 99},        {"1.5", 99},        {"", 99},
        {"0x", 99},         {"0xG1", 99},        {"-0x10", 99},      {"+-3", 99},
        {"2147483648", 99}, {"0x100000000", 99},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(WithValue("ListFontSize", c.stored).ReadInteger("ListFontSize", 99), c.expected);
    }
    // A missing file gives the default, just like a missing key.
    EXPECT_EQ(OptionsFile(dir_.filePath("missing.ini")).ReadInteger("ListFontSize", 99), 99);
}

TEST_F(OptionsFileTest, BooleansAreOneAndZeroAndAnyOtherNumberIsTrue) {
    struct Case {
        const char* stored;
        bool when_default_true;
        bool when_default_false;
    };
    // A value that reads as a number gives true unless it is zero, so "0x0" is false. Text that is
    // not a number gives the default, which is why "yes" follows the default.
    const Case cases[] = {
        {"1", true, true},     {"0", false, false},  {"2", true, true},     {"-1", true, true},
        {"0x0", false, false}, {"yes", true, false}, {"true", true, false}, {"", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        const OptionsFile options = WithValue("TrayProtect", c.stored);
        EXPECT_EQ(options.ReadBool("TrayProtect", true), c.when_default_true);
        EXPECT_EQ(options.ReadBool("TrayProtect", false), c.when_default_false);
    }

    OptionsFile options(path_);
    options.Write(options::kTrayProtect, true);
    // Booleans are written as "1" or "0", never as words.
    EXPECT_EQ(ReadBytes(path_), "[Options]\r\nTrayProtect=1\r\n");
    options.Write(options::kTrayProtect, false);
    EXPECT_EQ(ReadBytes(path_), "[Options]\r\nTrayProtect=0\r\n");
}

TEST_F(OptionsFileTest, ColoursAreWrittenByNameOrAsDollarHex) {
    struct Case {
        Colour colour;
        const char* stored;
    };
    // Colours with a name are written as that name. Others are written as '$' and eight upper-case
    // hex digits, and reading either form gives back the same colour.
    const Case cases[] = {
        {kHighlightColour, "clHighlight"},
        {0x000000FF, "clRed"},
        {0xFF000005, "clWindow"},
        {0x00FF8040, "$00FF8040"},
        {0x00000001, "$00000001"},
        {0xFF000019, "$FF000019"},  // a system colour number without a name
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        OptionsFile options(path_);
        options.Write(options::kUrlColor, c.colour);
        EXPECT_EQ(ReadBytes(path_), std::string("[Options]\r\nURLColor=") + c.stored + "\r\n");
        EXPECT_EQ(options.Read(options::kUrlColor), c.colour);
    }
}

TEST_F(OptionsFileTest, ColoursAreReadInEitherForm) {
    constexpr Colour kDefault = 0x00123456;
    struct Case {
        const char* stored;
        Colour expected;
    };
    // kHighlightColour is 0xFF00000D, so "-16777203" (that value minus 2^32) matches it. Hex after
    // '$' may be shorter than eight digits. Nine digits, a sign or no digits at all give the
    // default.
    const Case cases[] = {
        {"clHighlight", kHighlightColour},
        {"CLHIGHLIGHT", kHighlightColour},
        {"$FF00000D", kHighlightColour},
        {"$00ff8040", 0x00FF8040},
        {"$FF", 0x000000FF},
        {"-16777203", kHighlightColour},  // the same colour as a signed decimal
        {"clNoSuchColour", kDefault},
        {"$123456789", kDefault},
        {"$", kDefault},
        {"$-1", kDefault},
        {"", kDefault},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(WithValue("URLColor", c.stored).ReadColour("URLColor", kDefault), c.expected);
    }
}

TEST_F(OptionsFileTest, TextIsStoredInWindows1252) {
    OptionsFile options(path_);
    const QString path = QString::fromUtf8("C:\\D\xC3\xA9j\xC3\xA0 \xE2\x82\xAC\\");  // "Déjà €"
    options.Write(options::kLastUsedDBPath, path);
    // The file holds one byte per character in Windows-1252, not UTF-8.
    EXPECT_EQ(ReadBytes(path_), "[Options]\r\nLastUsedDBPath=C:\\D\xE9j\xE0 \x80\\\r\n");
    EXPECT_EQ(options.Read(options::kLastUsedDBPath), path);
    // A key missing from the file reads as its own default.
    EXPECT_EQ(options.Read(options::kSortDirection), "Ascending");  // missing: the default
}

TEST_F(OptionsFileTest, TextThatCannotBeHeldIsRefusedNotMangled) {
    WriteBytes(path_, "[Options]\r\nLastUsedDBPath=C:\\Old\r\n");
    OptionsFile options(path_);
    try {
        options.Write(options::kLastUsedDBPath, QString::fromUtf8("/home/\xD0\x94"));  // Cyrillic
        FAIL() << "no error";
    } catch (const TolvaneError& error) {
        const std::string text = error.what();
        // The error names the code point that cannot be held and the file.
        EXPECT_NE(text.find("U+0414"), std::string::npos) << text;
        EXPECT_NE(text.find("options.ini"), std::string::npos) << text;
    }
    // The refused write left the old value in place.
    EXPECT_EQ(ReadBytes(path_), "[Options]\r\nLastUsedDBPath=C:\\Old\r\n");
}

TEST_F(OptionsFileTest, SessionSettingsTakeTheirDefaultsWithoutAFile) {
    const SessionSettings settings = ReadSessionSettings(OptionsFile(path_));
    EXPECT_TRUE(settings.delete_warning);
    EXPECT_FALSE(settings.no_timeout_edit);
    EXPECT_TRUE(settings.show_comments && settings.show_descriptions && settings.show_group_names &&
                settings.show_passwords);
    // url_color is kept as text, so the default is the name "clHighlight".
    EXPECT_EQ(settings.url_color, "clHighlight");
    EXPECT_TRUE(settings.display_expiration_dialog);
    EXPECT_FALSE(settings.tray_minimize || settings.tray_timeout || settings.tray_protect);
    EXPECT_EQ(settings.tray_timeout_time, 5);
    EXPECT_EQ(settings.sort_column, 0);
    EXPECT_EQ(settings.sort_direction, "Ascending");
}

TEST_F(OptionsFileTest, SessionSettingsReadTheStoredValues) {
    WriteBytes(path_,
               "[Options]\r\n"
               "DeleteWarning=0\r\nNoTimeoutEdit=1\r\nShowPasswords=0\r\n"
               "URLColor=$000000FF\r\nTrayTimeout=1\r\nTrayTimeoutTime=15\r\n"
               "SortColumn=3\r\nSortDirection=Descending\r\n");
    SessionSettings settings = ReadSessionSettings(OptionsFile(path_));
    EXPECT_FALSE(settings.delete_warning);
    EXPECT_TRUE(settings.no_timeout_edit);
    EXPECT_FALSE(settings.show_passwords);
    EXPECT_EQ(settings.url_color, "$000000FF");  // kept as stored, not renamed to clRed
    EXPECT_TRUE(settings.tray_timeout);
    EXPECT_EQ(settings.tray_timeout_time, 15);
    EXPECT_EQ(settings.sort_column, 3);
    EXPECT_EQ(settings.sort_direction, "Descending");

    WriteBytes(path_, "[Options]\r\nSortColumn=6\r\nURLColor=purple-ish\r\nTrayTimeoutTime=x\r\n");
    settings = ReadSessionSettings(OptionsFile(path_));
    // A SortColumn of 6, a colour text that does not parse and a non-numeric timeout each fall
    // back to their defaults.
    EXPECT_EQ(settings.sort_column, 0);
    EXPECT_EQ(settings.url_color, "clHighlight");
    EXPECT_EQ(settings.tray_timeout_time, 5);
}

}  // namespace
}  // namespace tolvane
