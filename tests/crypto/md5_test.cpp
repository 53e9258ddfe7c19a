// MD5 digests against RFC 1321 and the block boundaries of the padding.

#include "crypto/md5.h"

#include <gtest/gtest.h>

#include <string>

#include "crypto/field_cipher.h"
#include "crypto_test_support.h"

namespace tolvane {
namespace {

TEST(Md5, Rfc1321SuiteAsMasterPasswordDigest) {
    // Each record in md5.json pairs a message with its digest_text.
    const QJsonArray vectors = test::LoadVectors("md5.json")["vectors"].toArray();
    // Guards against the loop passing with no vectors at all, for example when the file is empty.
    ASSERT_FALSE(vectors.isEmpty());
    for (const auto& entry : vectors) {
        const QJsonObject record = entry.toObject();
        const std::string message = record["message"].toString().toStdString();
        SCOPED_TRACE(message);
        EXPECT_EQ(MasterPasswordDigest(message), record["digest_text"].toString().toStdString());
    }
}

// Lengths around the 56-byte padding limit, a whole block, and more than one
// 2048-byte text piece. Expected digests from an independent MD5.
TEST(Md5, PaddingAndPieceBoundaries) {
    // 55 bytes plus the 0x80 byte and the 8-byte length fills one 64-byte block exactly. 56 bytes
    // forces a second block, 64 is one whole block, and 2049 is one byte past 2048.
    const struct {
        std::size_t length;
        const char* digest;
    } cases[] = {
        {55, "EF1772B6DFF9A122358552954AD0DF65"},
        {56, "3B0C8AC703F828B04C6C197006D17218"},
        {64, "014842D480B571495A4A0363793F7367"},
        {2049, "D54E88C05D45574DA5EF9D955FE9F833"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        EXPECT_EQ(MasterPasswordDigest(std::string(c.length, 'a')), c.digest);
    }
}

TEST(Md5, SplitUpdatesEqualOneUpdate) {
    std::string message;
    // The 300 bytes are i * 7 converted to char, so they cover many different byte values.
    for (int i = 0; i < 300; ++i) message += char(i * 7);
    TMD5 whole;
    whole.Update(message.data(), message.size());
    whole.Final();

    // Each step size splits the input across 64-byte block edges. With a step of 64, the pieces
    // are 64, 64, 64, 64 and 44, because std::min shortens the last one.
    for (std::size_t step : {1u, 3u, 63u, 64u, 65u}) {
        SCOPED_TRACE(step);
        TMD5 split;
        for (std::size_t at = 0; at < message.size(); at += step) {
            split.Update(message.data() + at, std::min(step, message.size() - at));
        }
        split.Final();
        EXPECT_EQ(split.DigestText(), whole.DigestText());
    }
}

TEST(Md5, ResetStartsAFreshDigestAndTextIsUpperCaseHex) {
    TMD5 md5;
    md5.UpdateText("something else first");
    // Reset must drop the earlier text. Matching MasterPasswordDigest of the second text alone
    // shows it did.
    md5.Reset();
    md5.UpdateText("\xFF\xFE password");
    md5.Final();
    const std::string text = md5.DigestText();
    EXPECT_EQ(text, MasterPasswordDigest("\xFF\xFE password"));
    ASSERT_EQ(text.size(), 32u);
    EXPECT_EQ(text.find_first_not_of("0123456789ABCDEF"), std::string::npos) << text;
}

}  // namespace
}  // namespace tolvane
