// A process that keeps saving the data file is killed with SIGKILL at random
// moments; every time, the file must be one whole state: the one before or after
// some save, never a mix or a truncation.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <chrono>
#include <random>
#include <set>
#include <thread>

#include "app/session/logon.h"
#include "app/session/new_user.h"
#include "exchange/export.h"
#include "worker/save_script.h"

namespace tolvane::test {
namespace {

std::string Read(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return "<unreadable>";
    return file.readAll().toStdString();
}

void Write(const QString& path, const std::string& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

// The file the script imports: an export, made with the script's password, of
// another user's file holding a few passwords of its own.
void MakeImportFile(const QString& folder, const QString& importPath) {
    FixedClock clock(kScriptClock);
    const QString source = folder + "/source.tv";
    {
        Session creator(clock);
        creator.random.Seed(99);
        ASSERT_TRUE(
            CreateNewUserFile(creator, source, kScriptUser, kScriptPassword, "Blowfish").success);
    }
    Session session(clock);
    ASSERT_TRUE(LogonToFile(session, source, kScriptUser, kScriptPassword).success);
    session.KeyFromHeader();
    session.random.Seed(kScriptSeed + 1);
    for (int step = 101; step <= 103; ++step) AddScriptedPassword(session, step);
    ScriptMessages messages;
    NoProgress progress;
    NoViews views;
    ASSERT_TRUE(ExportAll(session, importPath, {messages, progress, views}));
}

// Every whole state of the file: the new user's file and the file after each
// save of the script, replayed here with the worker's clock and seed.
std::vector<std::string> ReplayStates(const QString& path, const QString& importPath) {
    FixedClock clock(kScriptClock);
    std::vector<std::string> states;
    {
        Session creator(clock);
        creator.random.Seed(1);
        EXPECT_TRUE(
            CreateNewUserFile(creator, path, kScriptUser, kScriptPassword, "Blowfish").success);
    }
    states.push_back(Read(path));
    Session session(clock);
    EXPECT_TRUE(LogonToFile(session, path, kScriptUser, kScriptPassword).success);
    session.KeyFromHeader();
    session.random.Seed(kScriptSeed);
    RunSaveScript(session, importPath, [&] { states.push_back(Read(path)); });
    return states;
}

pid_t StartWorker(const QString& path, const QString& importPath) {
    const pid_t pid = fork();
    if (pid == 0) {
        const QByteArray file = QFile::encodeName(path);
        const QByteArray import = QFile::encodeName(importPath);
        execl(TOLVANE_BIN_DIR "/tolvane-save-worker", "tolvane-save-worker", file.constData(),
              import.constData(), static_cast<char*>(nullptr));
        _exit(127);
    }
    return pid;
}

TEST(CrashSafety, KilledWhileSavingTheFileIsAlwaysOneWholeState) {
    QTemporaryDir dir;
    QTemporaryDir importDir;  // apart: the loop below clears dir of everything else
    const QString path = dir.filePath("crash.tv");
    const QString importPath = importDir.filePath("import.txt");
    MakeImportFile(importDir.path(), importPath);
    const std::vector<std::string> states = ReplayStates(path, importPath);
    // The new user's file, one state per addition and one for the import.
    ASSERT_EQ(states.size(), std::size_t(kScriptSteps) + 2);
    const std::set<std::string> whole(states.begin(), states.end());
    ASSERT_EQ(whole.size(), states.size()) << "every save changes the file";

    // Let one worker run to the end to learn how long the whole script takes.
    Write(path, states.front());
    const auto started = std::chrono::steady_clock::now();
    int status = 0;
    const pid_t full = StartWorker(path, importPath);
    ASSERT_GT(full, 0);
    waitpid(full, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "worker failed";
    ASSERT_EQ(Read(path), states.back());
    const auto runtime = std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::steady_clock::now() - started);

    std::mt19937 random(20261212);
    std::uniform_int_distribution<long> delay(0, runtime.count());
    std::set<std::size_t> statesSeen;
    constexpr int kKills = 200;
    for (int kill = 0; kill < kKills; ++kill) {
        Write(path, states.front());
        const pid_t pid = StartWorker(path, importPath);
        ASSERT_GT(pid, 0);
        std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
        ::kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        const std::string bytes = Read(path);
        const auto found = std::find(states.begin(), states.end(), bytes);
        ASSERT_NE(found, states.end())
            << "kill " << kill << " left " << bytes.size() << " bytes that are no whole state";
        statesSeen.insert(static_cast<std::size_t>(found - states.begin()));
        // Temporary files of an interrupted save may stay behind; they never
        // replace the data file, so clear them for the next round.
        for (const QString& name : QDir(dir.path()).entryList(QDir::Files)) {
            if (name != "crash.tv") QFile::remove(dir.filePath(name));
        }
    }
    // The kills landed at many different moments, not only before or after the script.
    EXPECT_GT(statesSeen.size(), std::size_t(kScriptSteps) / 3) << statesSeen.size();
}

}  // namespace
}  // namespace tolvane::test
