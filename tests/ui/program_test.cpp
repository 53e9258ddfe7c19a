// The real executable: one instance at a time, a killed instance never blocks
// the next start, and a clear word when there is no display.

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
};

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
        // Wait until the running program holds the lock (its logon window is up).
        app::SingleInstanceGuard probe;
        QElapsedTimer clock;
        clock.start();
        while (probe.Acquire(program.runtime) && clock.elapsed() < 10000) {
            probe.Release();
            QTest::qWait(50);
        }
        QVERIFY2(!probe.Acquire(program.runtime), "the program never took the lock");
        first.kill();
        QVERIFY(first.waitForFinished(10000));
        QVERIFY(probe.Acquire(program.runtime));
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
