#pragma once
// What the fuzz targets share: the fixed sign-on every seed file was made
// with, a fixed "now", a scratch folder for the files the code under test
// reads from disk, and the check that stops a run on a broken invariant.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "crypto/field_cipher.h"
#include "platform/clock.h"

namespace tolvane::fuzz {

// The seed files' user and master password (tests/fuzz_corpus was written with them).
inline constexpr std::string_view kUserName = "fuzz";
inline constexpr std::string_view kMasterPassword = "fuzz master password";
inline constexpr DateTimeParts kNow{2026, 3, 14, 9, 26, 53, 0};

inline std::string_view BytesOf(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// A FieldCipher keyed with the seeds' master password under the named cipher,
// made once per process: keying Diamond2 costs far more than one input.
inline FieldCipher& KeyedCipher(std::string_view cipherName) {
    auto* keyed = new FieldCipher;  // lives as long as the process
    keyed->SetSessionCipherName(cipherName);
    keyed->SetSessionKey(cipherName, kMasterPassword);
    return *keyed;
}

// One temporary folder per fuzz process, removed when it ends.
class ScratchFolder {
public:
    ScratchFolder() {
        if (!folder_.isValid()) Fail("cannot create a scratch folder");
    }
    QString Path(const char* name) const { return folder_.filePath(QString::fromLatin1(name)); }

    // Replaces the file's contents with bytes and returns its path.
    QString Write(const char* name, std::string_view bytes) const {
        const QString path = Path(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            file.write(bytes.data(), static_cast<qint64>(bytes.size())) !=
                static_cast<qint64>(bytes.size())) {
            Fail("cannot write a scratch file");
        }
        return path;
    }

    // The file's bytes; empty when there is no such file.
    static std::string Read(const QString& path) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) return {};
        const QByteArray bytes = file.readAll();
        return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
    }

    [[noreturn]] static void Fail(const char* what) {
        std::fprintf(stderr, "fuzz target: %s\n", what);
        std::abort();
    }

private:
    QTemporaryDir folder_;
};

// A broken invariant is a finding: libFuzzer saves the input that caused it.
inline void Check(bool holds, const char* invariant) {
    if (!holds) ScratchFolder::Fail(invariant);
}

}  // namespace tolvane::fuzz
