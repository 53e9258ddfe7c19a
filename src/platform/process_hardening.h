#pragma once
// Keeps the desktop program's memory, which holds the master password and
// decrypted values, out of crash dumps and away from other programs of the
// same user: no core file is written, and (on Linux) the process is marked
// not dumpable, which also refuses a debugger attaching without privilege.

namespace tolvane {

struct ProcessHardening {
    bool coreDumpsOff = false;  // the core file size limit is 0
    bool notDumpable = false;   // the kernel will not dump or let others attach
};

// Call once at start, before any secret is read. Steps the system refuses are
// reported as false and the program carries on.
ProcessHardening HardenProcess();

}  // namespace tolvane
