// Start-up hardening, run in a child process so that this test program keeps
// its own limits.

#include "platform/process_hardening.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include <sys/prctl.h>
#include <sys/resource.h>

namespace tolvane {
namespace {

// Exits 0 when the child cannot dump core nor raise its core limit again.
void HardenAndCheck() {
    const ProcessHardening result = HardenProcess();
    if (!result.coreDumpsOff || !result.notDumpable) std::exit(1);
    rlimit core{};
    if (getrlimit(RLIMIT_CORE, &core) != 0 || core.rlim_cur != 0 || core.rlim_max != 0) {
        std::exit(2);
    }
    if (prctl(PR_GET_DUMPABLE, 0, 0, 0, 0) != 0) std::exit(3);
    std::exit(0);
}

TEST(ProcessHardeningDeathTest, CoreDumpsAreOffAndTheProcessIsNotDumpable) {
    EXPECT_EXIT(HardenAndCheck(), testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace tolvane
