#pragma once
// A signed-on session for the store tests: a real FieldCipher keyed under
// Diamond2 or Blowfish, a clock fixed at 2005-03-07 21:05:02, a seeded random
// source, and a realistic data file in a temporary folder.
//
// The sample file is written here line by line from literal texts, not by the
// code under test, so the tests read what a real file holds.
//
//   Personal            P1, P8
//     Banking           P2
//       Cards           P3, P4
//         Old cards     P5
//     Shopping          P7
//   Empty               (no passwords)
//   Work                P6

#include <gtest/gtest.h>

#include <QString>
#include <QTemporaryDir>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "crypto/field_cipher.h"
#include "platform/clock.h"
#include "platform/error_message.h"
#include "store/group_tree_seam.h"
#include "store/line_store.h"
#include "store/random_source.h"
#include "store/record_store.h"

namespace tolvane::test {

inline constexpr DateTimeParts kNow{2005, 3, 7, 21, 5, 2, 0};
inline constexpr char kMasterPassword[] = "correct horse";

class RecordingSink : public MessageSink {
public:
    struct Message {
        std::string title;
        std::string text;
    };
    void ShowError(std::string_view title, std::string_view text) override {
        messages.push_back({std::string(title), std::string(text)});
    }
    std::vector<Message> messages;
};

std::string ReadBytes(const QString& path);
void WriteBytes(const QString& path, std::string_view bytes);

class Session {
public:
    explicit Session(std::string_view cipherName);

    std::string E(std::string_view plain) { return cipher.EncryptField(plain); }
    std::string D(std::string_view stored) { return cipher.DecryptField(stored); }

    // The stored identifier of a sample record ("P3", "Cards", ...).
    const std::string& Id(const std::string& key) const { return ids_.at(key); }

    // The whole sample data file as lines.
    std::vector<std::string> SampleLines();

    // Writes lines as the data file (CR LF), loads it and reads the counters.
    void WriteAndLoad(const std::vector<std::string>& lines);
    void LoadSample() { WriteAndLoad(SampleLines()); }

    std::string FileBytes() const { return ReadBytes(path); }

    // The sample tree in depth-first order, as the widget tree would give it.
    std::vector<GroupTreeNode> SampleTree() const;

    QTemporaryDir dir;
    QString path;
    FieldCipher cipher;
    FixedClock clock{kNow};
    RandomSource random;
    LineStore lines;
    RecordStore store{lines, cipher, clock, random};
    RecordingSink sink;

private:
    std::map<std::string, std::string> ids_;
};

// Gives every test of a suite a session per cipher.
class SessionTest : public ::testing::TestWithParam<std::string_view> {
protected:
    Session s{GetParam()};
};

std::string CipherTestName(const ::testing::TestParamInfo<std::string_view>& info);

}  // namespace tolvane::test
