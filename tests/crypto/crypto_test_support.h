#pragma once
// Helpers shared by the crypto tests: hexadecimal conversion and the
// known-answer vector files under tests/vectors.

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <cstdint>
#include <string>
#include <string_view>

namespace tolvane::test {

inline std::string FromHex(std::string_view hex) {
    const auto nibble = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        ADD_FAILURE() << "not a hex digit: " << c;
        return 0;
    };
    std::string bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        bytes += char(nibble(hex[i]) << 4 | nibble(hex[i + 1]));
    }
    return bytes;
}

inline std::string ToHex(std::string_view bytes) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string hex;
    for (char c : bytes) {
        hex += kDigits[std::uint8_t(c) >> 4];
        hex += kDigits[std::uint8_t(c) & 0x0F];
    }
    return hex;
}

// A hexadecimal field of a vector record as bytes.
inline std::string HexField(const QJsonValue& value) {
    return FromHex(value.toString().toStdString());
}

inline const std::uint8_t* Bytes(const std::string& s) {
    return reinterpret_cast<const std::uint8_t*>(s.data());
}

// The root object of tests/vectors/NAME; fails the test when it cannot be read.
inline QJsonObject LoadVectors(const char* name) {
    QFile file(QStringLiteral(TOLVANE_TEST_DATA_DIR "/vectors/") + QString::fromLatin1(name));
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot open vector file " << name;
        return {};
    }
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll());
    if (!document.isObject()) ADD_FAILURE() << "vector file is not a JSON object: " << name;
    return document.object();
}

}  // namespace tolvane::test
