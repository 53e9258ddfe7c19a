// Crash-safety worker: signs on to the data file named on the command line and
// adds the scripted passwords one by one, each addition saving the whole file.
// The test kills it with SIGKILL at random moments.

#include <cstdio>

#include "app/session/logon.h"
#include "save_script.h"

int main(int argc, char** argv) {
    using namespace tolvane;
    if (argc != 2) {
        std::fprintf(stderr, "usage: tolvane-save-worker FILE\n");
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
    for (int step = 1; step <= test::kScriptSteps; ++step) test::AddScriptedPassword(session, step);
    return 0;
}
