// Program entry of the Tolvane desktop program.

#include <QApplication>

#include <cstdio>
#include <cstdlib>

#include "app/program.h"
#include "app/single_instance.h"
#include "platform/process_hardening.h"

namespace {

// Qt aborts with a terse platform-plugin error when there is no display; say
// plainly what is wrong and how to start the program anyway.
bool DisplayAvailable() {
#if defined(Q_OS_LINUX) || defined(Q_OS_UNIX)
    if (std::getenv("QT_QPA_PLATFORM")) return true;
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
#else
    return true;
#endif
}

}  // namespace

int main(int argc, char** argv) {
    // Before anything is read: a crash must not leave a password in a core file.
    tolvane::HardenProcess();
    if (!DisplayAvailable()) {
        std::fprintf(stderr,
                     "tolvane: no display found (DISPLAY and WAYLAND_DISPLAY are unset); start it "
                     "under a virtual display with: xvfb-run -a %s\n",
                     argv[0]);
        return 1;
    }
    QApplication app(argc, argv);
    // A second Tolvane ends at once, without a window or a word.
    tolvane::app::SingleInstanceGuard instance;
    if (!instance.Acquire(tolvane::app::RuntimeFolder())) return 0;
    tolvane::app::PrepareApplication(app);
    return tolvane::app::RunProgram(app);
}
