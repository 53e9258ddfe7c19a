#include "platform/process_hardening.h"

#if defined(__unix__) || defined(__APPLE__)
#include <sys/resource.h>
#endif
#ifdef __linux__
#include <sys/prctl.h>
#endif

namespace tolvane {

ProcessHardening HardenProcess() {
    ProcessHardening result;
#if defined(__unix__) || defined(__APPLE__)
    // Both limits: a soft limit of 0 alone could be raised again later.
    const rlimit noCore{0, 0};
    result.coreDumpsOff = setrlimit(RLIMIT_CORE, &noCore) == 0;
#endif
#ifdef __linux__
    // A core-dump handler run through a pipe is not bound by RLIMIT_CORE;
    // a process that is not dumpable is never dumped.
    result.notDumpable = prctl(PR_SET_DUMPABLE, 0, 0, 0, 0) == 0;
#endif
    return result;
}

}  // namespace tolvane
