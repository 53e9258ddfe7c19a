#pragma once
// Only one Tolvane runs at a time. The first process takes an exclusive lock on
// a file named after "anyname" in the user's runtime folder and keeps it until
// it ends; the operating system drops the lock with the process, however it
// ends, so a killed process never blocks the next start.

#include <QString>

namespace tolvane::app {

class SingleInstanceGuard {
public:
    SingleInstanceGuard() = default;
    ~SingleInstanceGuard();
    SingleInstanceGuard(const SingleInstanceGuard&) = delete;
    SingleInstanceGuard& operator=(const SingleInstanceGuard&) = delete;

    // True when this process now holds the lock; false when another one does
    // (or the lock file cannot be opened).
    bool Acquire(const QString& runtimeFolder);
    void Release();

private:
    int fd_ = -1;
};

// The user's runtime folder (XDG_RUNTIME_DIR), or the temporary folder.
QString RuntimeFolder();

inline constexpr const char* kInstanceLockName = "anyname.lock";

}  // namespace tolvane::app
