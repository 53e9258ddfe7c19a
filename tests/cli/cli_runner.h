/*
 * Starts the built tolvane-cli and writes the given text to its standard input, then closes it, so
 * a command reading a password meets end of input instead of waiting; it returns the exit code and
 * both outputs. A run that takes over 30 seconds or crashes records a test failure, is killed and
 * reaped, and returns exitCode -1 with empty outputs.
 */
#pragma once
// Runs the built tolvane-cli with arguments and standard input, for the CLI tests.

#include <gtest/gtest.h>

#include <QProcess>
#include <QString>
#include <QStringList>
#include <string>

namespace tolvane {

struct CliResult {
    // Stays -1 when the run did not finish normally.
    int exitCode = -1;
    std::string out;
    std::string err;
};

inline CliResult RunCli(const QStringList& arguments, const std::string& input = {}) {
    QProcess process;
    process.start(QStringLiteral(TOLVANE_BIN_DIR "/tolvane-cli"), arguments);
    if (!input.empty()) process.write(input.data(), static_cast<qint64>(input.size()));
    process.closeWriteChannel();
    CliResult result;
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit) {
        ADD_FAILURE() << "tolvane-cli did not finish normally";
        process.kill();
        process.waitForFinished();
        return result;
    }
    result.exitCode = process.exitCode();
    result.out = process.readAllStandardOutput().toStdString();
    result.err = process.readAllStandardError().toStdString();
    return result;
}

}  // namespace tolvane
