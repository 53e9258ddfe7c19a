// Crash-safety worker: signs on to the data file named on the command line and
// runs the save script: passwords added one by one, each addition saving the
// whole file, and an import of the second file named in the middle. The test
// kills it with SIGKILL at random moments.

#include <cstdio>

#include "app/session/logon.h"
#include "save_script.h"

int main(int argc, char** argv) {
    using namespace tolvane;
    if (argc != 3) {
        std::fprintf(stderr, "usage: tolvane-save-worker FILE IMPORT-FILE\n");
        return 2;
    }
    FixedClock clock(test::kScriptClock);
    Session session(clock);
    if (!LogonToFile(session, QString::fromLocal8Bit(argv[1]), test::kScriptUser,
                     test::kScriptPassword)
             .success) {
        std::fprintf(stderr, "logon failed\n");
        return 1;
    }
    session.KeyFromHeader();
    session.random.Seed(test::kScriptSeed);
    try {
        test::RunSaveScript(session, QString::fromLocal8Bit(argv[2]));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
