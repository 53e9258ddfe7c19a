// Import of 5,000 passwords into a store of 5,000, every added record saving
// the data file atomically as the import does: the time and the bytes written.

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>
#include <fstream>
#include <string>

#include "app/session/logon.h"
#include "app/session/session_state.h"
#include "data_file_fixture.h"
#include "exchange/import.h"
#include "platform/error_message.h"
#include "store/operation_seam.h"

namespace {

using namespace tolvane;

// Discards every error message, so the import never waits on a dialog; a failure shows up only
// through ImportResult.
class NullSink : public MessageSink {
public:
    void ShowError(std::string_view, std::string_view) override {}
};

// Bytes this process has written so far (the kernel's count).
long long BytesWritten() {
    // Reads the "key value" pairs of /proc/self/io and returns the wchar: figure, the bytes this
    // process has handed to write calls. Without that file or line it returns 0, so MB_written
    // reads 0.
    std::ifstream io("/proc/self/io");
    std::string key;
    long long value = 0;
    while (io >> key >> value) {
        if (key == "wchar:") return value;
    }
    return 0;
}

// Group g is named prefix plus g, and password p goes into group p / 100, so each group holds 100
// consecutive passwords: 5,000 gives 50 groups, with password 4,999 in group 49.
test::FixtureFile SampleStore(int passwords, const std::string& prefix) {
    test::FixtureFile file;
    file.cipher = "Diamond2";
    for (int g = 0; g < passwords / 100; ++g) file.groups.push_back({prefix + std::to_string(g)});
    for (int p = 0; p < passwords; ++p) {
        test::FixturePassword entry;
        entry.group = p / 100;
        entry.description = prefix + " entry " + std::to_string(p);
        file.passwords.push_back(entry);
    }
    return file;
}

void BM_ImportNew5000Into5000(benchmark::State& state) {
    QTemporaryDir dir;
    const QString store = dir.filePath("user.tv");
    const QString source = dir.filePath("export.tv");
    test::WriteFixture(source, SampleStore(5000, "imported"));
    for (auto _ : state) {
        // The store is rewritten and signed on to with the clock stopped, so each run imports into
        // the same fresh 5,000 records and only ImportNew is timed.
        state.PauseTiming();
        test::WriteFixture(store, SampleStore(5000, "own"));
        SystemClock clock;
        Session session(clock);
        if (!LogonToFile(session, store, "user", "correct horse").success) {
            state.SkipWithError("logon failed");
            return;
        }
        session.KeyFromHeader();
        NullSink sink;
        NoProgress progress;
        NoViews views;
        // Taken just before the import, after the setup's own file writes, so MB_written counts
        // only the saves the import makes.
        const long long before = BytesWritten();
        state.ResumeTiming();
        const ImportResult result = ImportNew(session, source, "correct horse", kImport401GroupName,
                                              OperationSeams{sink, progress, views});
        state.PauseTiming();
        if (result != ImportResult::Imported) state.SkipWithError("import failed");
        // Counters are set with the clock stopped so reading /proc and the file size adds nothing
        // to the timed import.
        state.counters["MB_written"] = double(BytesWritten() - before) / 1e6;
        state.counters["final_file_MB"] = double(QFile(store).size()) / 1e6;
        state.ResumeTiming();
    }
}
// One iteration only, since each run rewrites a 5,000-password store and saves the file once per
// added record.
BENCHMARK(BM_ImportNew5000Into5000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
