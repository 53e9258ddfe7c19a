// The real executable: one instance at a time, a killed instance never blocks
// the next start, no core file from a running program, and a clear word when
// there is no display.

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "app/single_instance.h"

using namespace tolvane;

namespace {

// A copy of the program in a scratch folder, so that nothing it writes beside
// itself (options.ini) lands in the build tree.
struct ScratchProgram {
    QTemporaryDir dir;
    QString runtime;
    QString executable;

    ScratchProgram() {
        QDir(dir.path()).mkpath(QStringLiteral("runtime"));
        runtime = dir.filePath(QStringLiteral("runtime"));
        QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        executable = dir.filePath(QStringLiteral("tolvane"));
        QFile::copy(QStringLiteral(TOLVANE_BIN_DIR "/tolvane"), executable);
    }
    void Start(QProcess& process, bool withDisplay = true) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
        env.insert(QStringLiteral("HOME"), dir.path());
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        if (withDisplay) {
            env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        } else {
            env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        }
        process.setProcessEnvironment(env);
        process.start(executable, {});
    }
    // Waits until the started program holds the single-instance lock, that
    // is until its logon window is up.
    bool WaitUntilRunning() {
        app::SingleInstanceGuard probe;
        QElapsedTimer clock;
        clock.start();
        while (probe.Acquire(runtime) && clock.elapsed() < 10000) {
            probe.Release();
            QTest::qWait(50);
        }
        return !probe.Acquire(runtime);
    }
};

// The "soft hard" pair of a line of /proc/<pid>/limits, such as
// "Max core file size".
QStringList Limit(qint64 pid, const QString& name) {
    QFile limits(QStringLiteral("/proc/%1/limits").arg(pid));
    if (!limits.open(QIODevice::ReadOnly)) return {};
    for (const QByteArray& line : limits.readAll().split('\n')) {
        if (!line.startsWith(name.toLatin1())) continue;
        const QStringList words =
            QString::fromLatin1(line.mid(name.size())).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        return words.mid(0, 2);
    }
    return {};
}

}  // namespace

class ProgramTest : public QObject {
    Q_OBJECT
private slots:
    void aSecondInstanceEndsAtOnceWithoutAWord() {
        ScratchProgram program;
        app::SingleInstanceGuard first;
        QVERIFY(first.Acquire(program.runtime));
        QProcess second;
        program.Start(second);
        QVERIFY(second.waitForFinished(10000));
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), 0);
        QVERIFY(second.readAllStandardError().trimmed().isEmpty());
        QVERIFY(!QFile::exists(program.dir.filePath(QStringLiteral("options.ini"))));
    }

    void aKilledInstanceDoesNotBlockTheNextStart() {
        ScratchProgram program;
        QProcess first;
        program.Start(first);
        QVERIFY(first.waitForStarted(10000));
        QVERIFY2(program.WaitUntilRunning(), "the program never took the lock");
        first.kill();
        QVERIFY(first.waitForFinished(10000));
        app::SingleInstanceGuard probe;
        QVERIFY(probe.Acquire(program.runtime));
    }

    // A crash of the running program leaves no core file with its secrets.
    void theRunningProgramWritesNoCoreFile() {
#ifdef Q_OS_LINUX
        ScratchProgram program;
        QProcess running;
        program.Start(running);
        QVERIFY(running.waitForStarted(10000));
        QVERIFY2(program.WaitUntilRunning(), "the program never took the lock");
        const QStringList core = Limit(running.processId(), QStringLiteral("Max core file size"));
        running.kill();
        running.waitForFinished(10000);
        QCOMPARE(core, QStringList({QStringLiteral("0"), QStringLiteral("0")}));
#else
        QSKIP("the limits are read from /proc");
#endif
    }

    void withoutADisplayItSaysHowToStart() {
        ScratchProgram program;
        QProcess process;
        program.Start(process, false);
        QVERIFY(process.waitForFinished(10000));
        QCOMPARE(process.exitCode(), 1);
        QVERIFY(QString::fromLocal8Bit(process.readAllStandardError()).contains("xvfb-run"));
    }
};

QTEST_MAIN(ProgramTest)
#include "program_test.moc"
