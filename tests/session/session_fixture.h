/*
 * Gives each logon and new-user test its own Session. The program and documents data folders point
 * into a QTemporaryDir, the clock is fixed, and the session's random source is seeded, so runs
 * repeat. CreateUser makes a user through CreateNewUser and LogOn passes its arguments to Logon,
 * both on the same session_, so a test calls CreateUser before LogOn for that user. FileBytes and
 * WriteFileBytes let a test check or damage the raw bytes of a file such as ProgramFile's.
 */
#pragma once
// A Session with a fixed clock and a temporary program folder, and small file
// helpers, for the logon and new-user tests.

#include <gtest/gtest.h>

#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <string>
#include <string_view>
#include <vector>

#include "app/session/logon.h"
#include "app/session/new_user.h"
#include "app/session/session_state.h"
#include "platform/clock.h"
#include "store/line_rules.h"

namespace tolvane::test {

inline std::string FileBytes(const QString& path) {
    QFile file(path);
    // A missing or unreadable file gives an empty string, the same as an empty file.
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray bytes = file.readAll();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

inline void WriteFileBytes(const QString& path, std::string_view bytes) {
    QFile file(path);
    // A failed ASSERT here leaves only this helper, not the calling test, so later checks in the
    // test still run.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

class SessionTest : public ::testing::Test {
protected:
    // clock_ is declared before session_, so it is built first and is ready when session_ is
    // constructed from it; folder_ is built before both, so its path is valid in this body.
    SessionTest() : clock_(DateTimeParts{2026, 12, 12, 0, 0, 0, 0}), session_(clock_) {
        session_.programFolder = folder_.path() + "/program/";
        session_.documentsDataFolder = folder_.path() + "/documents/Tolvane Data/";
        // A fixed seed makes every draw the session makes the same on each run.
        session_.random.Seed(12345);
    }

    // Creates user in the program folder through the new-user path.
    void CreateUser(const std::string& user, const std::string& password,
                    const std::string& cipher) {
        NewUserInput input{user, password, password, cipher, DataFolderChoice::ProgramFolder, {}};
        // The program folder is made here, before CreateNewUser runs, because the QTemporaryDir
        // starts empty.
        ASSERT_TRUE(QDir().mkpath(session_.programFolder));
        const NewUserResult result = CreateNewUser(session_, input);
        // On failure the result's message is printed, and only this helper stops, not the test.
        ASSERT_TRUE(result.success) << result.message.toStdString();
    }

    LogonResult LogOn(const std::string& user, const std::string& password,
                      DataFolderChoice choice = DataFolderChoice::ProgramFolder,
                      const QString& alternate = {}) {
        return Logon(session_, LogonInput{user, password, choice, alternate});
    }

    QString ProgramFile(const std::string& user) const {
        // programFolder ends in a slash, so this gives "<folder>/program/<user>.tv".
        return session_.programFolder + QString::fromStdString(user) + ".tv";
    }

    // Declared first so that the folder exists before the other members, and is removed last.
    QTemporaryDir folder_;
    FixedClock clock_;
    Session session_;
};

}  // namespace tolvane::test
