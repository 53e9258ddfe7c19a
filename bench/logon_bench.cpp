// Logon to a painted main window with a large data file: 20,000 passwords in
// 200 groups. Runs on the offscreen platform; the target is under one second.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPixmap>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <cstdlib>
#include <memory>

#include "app/session/logon.h"
#include "app/session/session_state.h"
#include "data_file_fixture.h"
#include "settings/options_file.h"
#include "ui/folder_picker.h"
#include "ui/help_opener.h"
#include "ui/main_window.h"
#include "ui/message_boxes.h"
#include "ui/url_opener.h"

namespace {

using namespace tolvane;

// Parent g - g % 20 points each group at the top-level group of its block of twenty, for example
// group 37 under group 20. Password p goes into group p % 200, giving each group 100 passwords,
// and every tenth password carries an expiration date.
test::FixtureFile LargeFile() {
    test::FixtureFile file;
    for (int g = 0; g < 200; ++g) {
        // Ten top-level groups with nineteen children each.
        const int parent = g % 20 == 0 ? -1 : g - g % 20;
        file.groups.push_back({"Group " + std::to_string(g), parent});
    }
    for (int p = 0; p < 20000; ++p) {
        file.passwords.push_back(
            {p % 200, "Password " + std::to_string(p), p % 10 == 0 ? "2005-01-01" : ""});
    }
    return file;
}

// The file and the shared dialogs are made once; each iteration builds a new Session and main
// window, so the time covers logon, window construction, exposure and one full paint.
void BM_LogonToPaintedMainWindow(benchmark::State& state) {
    QTemporaryDir dir;
    const QString folder = dir.path() + QStringLiteral("/");
    const test::FixtureFile file = LargeFile();
    test::WriteFixture(folder + QStringLiteral("Alice.tv"), file);

    SystemClock clock;
    OptionsFile options(folder + QStringLiteral("options.ini"));
    ui::QtMessageBoxes boxes;
    ui::QtFolderPicker folders;
    ui::HelpViewerOpener help(folder, boxes);
    ui::DesktopUrlOpener urls;
    for (auto _ : state) {
        Session session(clock);
        session.programFolder = folder;
        ui::MainContext context{session, options, {boxes, folders, help, urls}, {}, nullptr,
                                {},      {}};

        const LogonResult result =
            Logon(session, {"Alice", file.masterPassword, DataFolderChoice::Alternate, folder});
        if (!result.success) state.SkipWithError("logon failed");
        auto main = std::make_unique<ui::TfrmMain>(context);
        main->show();
        if (!QTest::qWaitForWindowExposed(main.get())) state.SkipWithError("not exposed");
        // grab renders the whole window into a pixmap, forcing a complete paint of the tree and
        // list before the clock is read.
        benchmark::DoNotOptimize(main->grab());

        // Closing and destroying the window is left out of the time.
        state.PauseTiming();
        main->close();
        main.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LogonToPaintedMainWindow)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    // The last argument 0 keeps a platform the caller already set; otherwise the run needs no
    // display.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    QTemporaryDir systemSettings;
    // System-wide settings are sent to an empty temporary folder before any benchmark runs, so
    // machine settings cannot change the logon.
    QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope, systemSettings.path());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
