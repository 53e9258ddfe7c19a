// Speed of the group tree and the password list on a large data file: 20,000
// passwords in 200 groups, two of which hold 1,000 passwords each. Runs the
// real main window on the offscreen platform. Targets: selecting a group of
// 1,000 passwords refills the list in under 100 ms; Show/Hide Passwords
// rebuilds tree and list in under 300 ms.

#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidgetItemIterator>

#include <cstdlib>
#include <memory>

#include "app/session/logon.h"
#include "app/session/session_state.h"
#include "data_file_fixture.h"
#include "settings/options_file.h"
#include "store/password_rows.h"
#include "ui/folder_picker.h"
#include "ui/group_node.h"
#include "ui/group_tree_view.h"
#include "ui/help_opener.h"
#include "ui/main_window.h"
#include "ui/message_boxes.h"
#include "ui/password_list_view.h"
#include "ui/url_opener.h"

namespace {

using namespace tolvane;

constexpr int kGroups = 200;
constexpr int kPasswords = 20000;
constexpr int kBigGroupSize = 1000;

// Groups 0 and 1 hold 1,000 passwords each; the rest share the others.
test::FixtureFile LargeFile() {
    test::FixtureFile file;
    for (int g = 0; g < kGroups; ++g) {
        const int parent = g % 20 == 0 ? -1 : g - g % 20;  // ten trees of twenty
        file.groups.push_back({"Group " + std::to_string(1000 + g), parent});
    }
    for (int p = 0; p < kPasswords; ++p) {
        const int group = p < 2 * kBigGroupSize ? p % 2 : 2 + p % (kGroups - 2);
        test::FixturePassword password{group, "Password " + std::to_string(p),
                                       p % 10 == 0 ? "2005-01-01" : ""};
        password.username = "user" + std::to_string(p % 97);
        password.password = "secret" + std::to_string(p);
        file.passwords.push_back(password);
    }
    return file;
}

// One signed-on main window for every benchmark of the run.
struct SignedOnWindow {
    QTemporaryDir dir;
    test::FixtureFile file = LargeFile();
    SystemClock clock;
    Session session{clock};
    OptionsFile options{dir.path() + QStringLiteral("/options.ini")};
    ui::QtMessageBoxes boxes;
    ui::QtFolderPicker folders;
    ui::HelpViewerOpener help{dir.path() + QStringLiteral("/"), boxes};
    ui::DesktopUrlOpener urls;
    ui::MainContext context{session, options, {boxes, folders, help, urls}, {}, nullptr, {}, {}};
    std::unique_ptr<ui::TfrmMain> main;

    SignedOnWindow() {
        const QString folder = dir.path() + QStringLiteral("/");
        test::WriteFixture(folder + QStringLiteral("Alice.tv"), file);
        const LogonResult result =
            Logon(session, {"Alice", file.masterPassword, DataFolderChoice::Alternate, folder});
        if (!result.success) std::abort();
        main = std::make_unique<ui::TfrmMain>(context);
        main->resize(1000, 700);
        main->show();
        if (!QTest::qWaitForWindowExposed(main.get())) std::abort();
    }

    // The node of one of the two large groups ("Group 1000", "Group 1001");
    // looked up each time, since Show/Hide Passwords makes new nodes.
    QTreeWidgetItem* Big(int which) const {
        const QString caption = QStringLiteral("Group %1").arg(1000 + which);
        for (QTreeWidgetItemIterator it(main->tvGroups); *it; ++it) {
            if ((*it)->text(0) == caption) return *it;
        }
        std::abort();
    }

    // Selects a group as the user does: a click on its node.
    void Click(QTreeWidgetItem* node) {
        main->tvGroups->scrollToItem(node);
        QTest::mouseClick(main->tvGroups->viewport(), Qt::LeftButton, {},
                          main->tvGroups->visualItemRect(node).center());
    }
};

// Made on first use, released before the application object goes.
std::unique_ptr<SignedOnWindow> window;

SignedOnWindow& Window() {
    if (!window) window = std::make_unique<SignedOnWindow>();
    return *window;
}

void BM_SelectGroupOf1000Passwords(benchmark::State& state) {
    SignedOnWindow& w = Window();
    QTreeWidgetItem* nodes[] = {w.Big(0), w.Big(1)};
    int next = 0;
    for (auto _ : state) {
        w.Click(nodes[next]);
        next = 1 - next;
        // The list as the user sees it: painted.
        w.main->lvPasswords->viewport()->repaint();
    }
    if (w.main->lvPasswords->topLevelItemCount() != kBigGroupSize) {
        state.SkipWithError("the list does not hold the group's passwords");
    }
}
BENCHMARK(BM_SelectGroupOf1000Passwords)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_ToggleShowPasswords(benchmark::State& state) {
    SignedOnWindow& w = Window();
    w.Click(w.Big(0));
    w.main->lvPasswords->setCurrentItem(w.main->lvPasswords->topLevelItem(500));
    QAction* toggle = w.main->Action(QStringLiteral("mnuViewShow"));
    for (auto _ : state) {
        toggle->trigger();
        w.main->repaint();
    }
    if (w.main->lvPasswords->SelectedRows().size() != 1) {
        state.SkipWithError("the selection was lost");
    }
}
BENCHMARK(BM_ToggleShowPasswords)->Unit(benchmark::kMillisecond)->Iterations(20);

// The walk behind a refill alone, without widgets.
void BM_ReadRowsOfGroupOf1000(benchmark::State& state) {
    SignedOnWindow& w = Window();
    const std::string group = ui::GroupNode::Of(w.Big(0))->StoredGroupID();
    for (auto _ : state) {
        PasswordRows rows = ReadGroupPasswordRows(w.session.lines.Lines(), w.session.cipher, group,
                                                  {true, true}, w.clock);
        benchmark::DoNotOptimize(rows.rows.data());
    }
}
BENCHMARK(BM_ReadRowsOfGroupOf1000)->Unit(benchmark::kMillisecond);

void BM_UpdateStatusBar(benchmark::State& state) {
    SignedOnWindow& w = Window();
    for (auto _ : state) w.main->UpdateStatusBar();
}
BENCHMARK(BM_UpdateStatusBar)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    QTemporaryDir systemSettings;
    QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope, systemSettings.path());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    window.reset();
    return 0;
}
