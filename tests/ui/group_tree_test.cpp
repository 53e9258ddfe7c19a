// The group tree of the main window on real data files: its order, selecting
// groups, renaming in place, dragging groups and passwords onto groups, moving
// a group to the top level and deleting groups. After every change the data
// file on disk is read back and compared, including the tree a new start
// would build from it.

#include <QAction>
#include <QApplication>
#include <QDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QSettings>
#include <QTest>
#include <QTextEdit>

#include "main_fixture.h"
#include "settings/options_keys.h"
#include "ui/drag_payload.h"
#include "ui/group_tree_view.h"
#include "ui/password_list_view.h"

using namespace tolvane;
using namespace tolvane::test;
using tolvane::ui::GroupTreeView;
using Zone = tolvane::ui::GroupTreeView::Zone;

namespace {

// The time the fixture clock is moved to before a change; each changed group is expected to carry
// it, as kLaterText, in its lastUpdated field on disk.
constexpr DateTimeParts kLater{2005, 3, 8, 10, 15, 0, 0};
// The same moment in the text form the data file stores: a 12-hour clock with an AM/PM suffix.
constexpr char kLaterText[] = "2005-03-08 10:15:00 AM";

// A point of the viewport in a zone of a node's row.
QPoint At(const GroupTreeView* tree, QTreeWidgetItem* node, Zone zone) {
    // The row rectangle is in viewport coordinates, and every zone uses its vertical centre. The
    // horizontal offsets are relative to the text cell's left edge. The expand button sits half an
    // indentation to the left of it, and the indentation zone lies one full indentation plus 4 px
    // to the left, which is the level of the node's parent. Callers confirm the point with ZoneAt,
    // so a layout that moves these zones fails there first.
    const QRect cell = tree->visualItemRect(node);
    const int y = cell.center().y();
    switch (zone) {
        case Zone::Label:
            return {cell.left() + 6, y};  // on the icon
        case Zone::RightOfLabel:
            return {cell.right() - 4, y};
        case Zone::Button:
            return {cell.left() - tree->indentation() / 2, y};
        case Zone::Indent:
            return {cell.left() - tree->indentation() - 4, y};
        case Zone::None:
            break;
    }
    // Zone::None yields the null point (0, 0). No test row asks for it, because ZoneFromName never
    // returns None.
    return {};
}

// Ends a drag over the tree at a point, as the desktop delivers it.
void DropAt(GroupTreeView* tree, QMimeData* data, QPoint at) {
    // Enter, move and drop go out in this order, synchronously. The view sees them as one drag, so
    // the drop is handled as after a real enter and move. The events only point at the mime data,
    // so DropAt takes ownership and frees it once all three have been sent.
    QDragEnterEvent enter(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(tree->viewport(), &enter);
    QDragMoveEvent move(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(tree->viewport(), &move);
    QDropEvent drop(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(tree->viewport(), &drop);
    delete data;
}

// Renames a node in place as the user does: open the editor, type, press Enter.
// False when no editor opened.
bool RenameInPlace(GroupTreeView* tree, QTreeWidgetItem* node, const QString& text) {
    // The node is made current first, so the in-place edit and its commit act on this node rather
    // than on whatever was selected.
    tree->setCurrentItem(node);
    tree->editItem(node);
    // The first line edit under the viewport is taken as the editor. If the view refuses to edit,
    // none exists, or IsEditing stays false, and the caller gets false without typing anything.
    auto* editor = tree->viewport()->findChild<QLineEdit*>();
    if (!editor || !tree->IsEditing()) return false;
    editor->setText(text);
    QTest::keyClick(editor, Qt::Key_Return);
    // The editor commits from the event loop.
    QCoreApplication::processEvents();
    // True only once editing has ended after Enter. This says nothing about whether the rename was
    // accepted, so callers check the file and the node text themselves.
    return !tree->IsEditing();
}

// A wide tree, so that every zone of a row can be reached.
ui::TfrmMain& ShowWide(MainFixture& t, const FixtureFile& file = SampleFile()) {
    // A 900×600 window with a 400 px group panel leaves room right of each label. qWait(1) lets
    // the resize and layout be processed before any row rectangle is read.
    ui::TfrmMain& main = t.Show(file);
    main.resize(900, 600);
    main.SetGroupPanelWidth(400);
    QTest::qWait(1);
    return main;
}

// Maps the zone names used in the data rows. Any other name, "indent" included, gives
// Zone::Indent.
Zone ZoneFromName(const QString& name) {
    if (name == "label") return Zone::Label;
    if (name == "right") return Zone::RightOfLabel;
    if (name == "button") return Zone::Button;
    return Zone::Indent;
}

// Alpha > B1 > C1 > D1, Alpha > B2, and Other; one password in each group and
// two in Other.
FixtureFile DeepFile() {
    // Each group is {name, index of its parent in this list}, with -1 for the top level. Each
    // password is {index of its group, description, ""}. So "Other" (index 5) holds two passwords,
    // and every other group holds one.
    FixtureFile file;
    file.groups = {{"Alpha", -1}, {"B1", 0}, {"C1", 1}, {"D1", 2}, {"B2", 0}, {"Other", -1}};
    file.passwords = {{0, "p-alpha", ""}, {1, "p-b1", ""},    {2, "p-c1", ""},    {3, "p-d1", ""},
                      {4, "p-b2", ""},    {5, "p-other", ""}, {5, "p-other2", ""}};
    return file;
}

}  // namespace

// Each private slot is one Qt Test case. A slot ending in _data supplies the rows that the slot of
// the same name runs once per row.
class GroupTreeTest : public QObject {
    Q_OBJECT
private:
    // As a member, the sandbox exists for the whole life of the test object, and so around every
    // slot below.
    SystemSettingsSandbox systemSettings_;

private slots:

    // Equal names (ignoring case) keep their file order, also after a rename
    // makes a name equal to others, so the tree is the one a new start builds.
    void orderIsStableAndStaysThatOfANewStart() {
        // Both "beta" (index 1) and "Beta" (index 3) are top level, and gamma is a child of
        // "beta". Sorting ignores case and keeps file order on ties, so "beta" comes before
        // "Beta". Tree() indents each level by two spaces.
        FixtureFile file;
        file.groups = {{"Zeta", -1}, {"beta", -1}, {"alpha", -1}, {"Beta", -1}, {"gamma", 1}};
        MainFixture t;
        ui::TfrmMain& main = t.Show(file);
        const QStringList built{"alpha", "beta", "  gamma", "Beta", "Zeta"};
        QCOMPARE(t.Tree(), built);
        QCOMPARE(t.Disk().tree, built);

        t.clock.Set(kLater);
        // Zeta, the first group in the file, becomes "  BETA ". The disk shows "BETA", so the name
        // is trimmed. It now ties with beta and Beta, and as file index 0 it sorts ahead of both.
        QVERIFY(RenameInPlace(main.tvGroups, t.Node("Zeta"), QStringLiteral("  BETA ")));

        const DiskView disk = t.Disk();
        QVERIFY(disk.Group("BETA"));
        QCOMPARE(disk.Group("BETA")->lastUpdated, std::string(kLaterText));
        // The record keeps its place in the file, so the tie order after the rename matches what a
        // new start would build.
        QCOMPARE(disk.groups[0].name, std::string("BETA"));  // renamed where it stands
        const QStringList renamed{"alpha", "BETA", "beta", "  gamma", "Beta"};
        QCOMPARE(t.Tree(), renamed);
        QCOMPARE(disk.tree, renamed);
        // The selection follows the renamed node to its new row, and the rename raises no message
        // box.
        QCOMPARE(t.Selected(), QStringLiteral("BETA"));
        QVERIFY(t.session.dataChanged);
        QVERIFY(t.recorded.boxes.boxes.empty());
    }

    void selectingAGroupListsItsPasswords() {
        MainFixture t;
        ui::TfrmMain& main = t.Show();
        // At start the first top-level group is selected, and its list is empty.
        QCOMPARE(t.Selected(), QStringLiteral("Personal"));
        QVERIFY(t.Column().isEmpty());

        // Comments typed for the previous selection must be cleared when another group is clicked.
        main.reComments->setPlainText(QStringLiteral("old comments"));
        t.Click(QStringLiteral("Work"));
        // Work's three passwords appear sorted without regard to case.
        QCOMPARE(t.Column(), QStringList({"alpha", "Bravo", "charlie"}));
        QVERIFY(main.reComments->toPlainText().isEmpty());
        QCOMPARE(main.StatusPanel(1)->text(), QStringLiteral("Passwords in the Selected Group: 3"));

        t.Click(QStringLiteral("Banking"));
        QCOMPARE(t.Column(), QStringList({"Bank"}));
        main.tvGroups->setFocus();
        // Down moves to the next visible row: Cards, the child of Banking. The password list
        // follows the new selection.
        QTest::keyClick(main.tvGroups, Qt::Key_Down);
        QCOMPARE(t.Selected(), QStringLiteral("Cards"));
        QCOMPARE(t.Column(), QStringList({"Card"}));
        // Typing a name's first letter selects that group; the list follows.
        QTest::keyClick(main.tvGroups, Qt::Key_W);
        QCOMPARE(t.Selected(), QStringLiteral("Work"));
        QCOMPARE(t.Column().size(), 3);
    }

    void renamesAreRefusedWhileNamesAreHidden() {
        MainFixture t;
        // Both options are off, so the tree shows encrypted names instead of plain ones.
        t.options.Write(options::kShowPasswords, false);
        t.options.Write(options::kShowGroupNames, false);
        ui::TfrmMain& main = t.Show();
        const QByteArray before = t.FileBytes();
        // Encrypted names are shown, sorted as text.
        const QStringList tree = t.Tree();
        QVERIFY(!tree.contains(QStringLiteral("Work")));
        QStringList topLevel;
        for (int i = 0; i < main.tvGroups->topLevelItemCount(); ++i) {
            // The lowercased top-level captions must already be in sorted order, so the encrypted
            // names are sorted as text, ignoring case.
            topLevel << main.tvGroups->topLevelItem(i)->text(0).toLower();
        }
        QStringList sorted = topLevel;
        sorted.sort();
        QCOMPARE(topLevel, sorted);

        QTreeWidgetItem* node = main.tvGroups->topLevelItem(0);
        main.tvGroups->setCurrentItem(node);
        // Qt logs this warning when a view refuses to open an editor. Declaring it marks the
        // refusal as expected, and the checks that follow show no editor opened and the file is
        // unchanged.
        QTest::ignoreMessage(QtWarningMsg, "edit: editing failed");
        main.tvGroups->editItem(node);
        QVERIFY(!main.tvGroups->IsEditing());
        QCOMPARE(t.FileBytes(), before);
    }

    void aRenameWithACharacterThatCannotBeStoredIsRefused() {
        MainFixture t;
        ui::TfrmMain& main = t.Show();
        const QByteArray before = t.FileBytes();
        QTreeWidgetItem* work = t.Node("Work");
        // The editor closes normally, but U+03A9 cannot be stored. The rename is rejected with one
        // message box, the file keeps its bytes, and the node shows its old name again.
        QVERIFY(RenameInPlace(main.tvGroups, work, QStringLiteral("Work \u03A9")));
        QCOMPARE(t.recorded.boxes.boxes.size(), std::size_t(1));
        QVERIFY(t.recorded.boxes.Last().text.contains(QStringLiteral("cannot be stored")));
        QCOMPARE(t.FileBytes(), before);
        QCOMPARE(work->text(0), QStringLiteral("Work"));
    }

    void aRenameThatCannotBeSavedIsReported() {
        MainFixture t;
        ui::TfrmMain& main = t.Show();
        // The data file path now points into a folder that does not exist, so saving the rename
        // fails.
        t.session.records.SetDataFilePath(t.install.AlternateFolder() +
                                          QStringLiteral("gone/Alice.tv"));
        QTreeWidgetItem* work = t.Node("Work");
        QVERIFY(RenameInPlace(main.tvGroups, work, QStringLiteral("Office")));
        QCOMPARE(t.recorded.boxes.boxes.size(), std::size_t(1));
        const QString text = t.recorded.boxes.Last().text;
        QVERIFY2(text.contains(QStringLiteral(
                     "There was a problem saving the group info to the data file. Possible "
                     "Causes:\r\n\r\n- The data file is read-only")),
                 qPrintable(text));
        // The report ends with the handler's name and the error position.
        QVERIFY(text.endsWith(
            QStringLiteral("[Error occurred in: frmMain.tvGroupsEdited - Error Position: 3]")));
        // The name changed in memory, which the tree shows; the file did not.
        QCOMPARE(work->text(0), QStringLiteral("Office"));
        QVERIFY(t.Disk().Group("Work"));
    }

    // An empty newParent means the drop must leave file, tree and change flag untouched. Label and
    // indentation drops reparent the dragged group; "a grandchild up" moves Cards from under
    // Banking to directly under Personal. Drops right of the label or on the expand button do
    // nothing, and so do drops onto the group itself or its own descendant.
    void groupDrops_data() {
        QTest::addColumn<QString>("dragged");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("zone");
        QTest::addColumn<QString>("newParent");  // empty: nothing moves
        QTest::newRow("onto the label") << "Work"
                                        << "Cards"
                                        << "label"
                                        << "Cards";
        QTest::newRow("onto the indentation") << "Work"
                                              << "Cards"
                                              << "indent"
                                              << "Cards";
        QTest::newRow("a grandchild up") << "Cards"
                                         << "Personal"
                                         << "label"
                                         << "Personal";
        QTest::newRow("right of the label") << "Work"
                                            << "Cards"
                                            << "right"
                                            << "";
        QTest::newRow("on the expand button") << "Work"
                                              << "Banking"
                                              << "button"
                                              << "";
        QTest::newRow("onto itself") << "Banking"
                                     << "Banking"
                                     << "label"
                                     << "";
        QTest::newRow("onto a descendant") << "Personal"
                                           << "Cards"
                                           << "label"
                                           << "";
    }
    void groupDrops() {
        QFETCH(QString, dragged);
        QFETCH(QString, target);
        QFETCH(QString, zone);
        QFETCH(QString, newParent);
        MainFixture t;
        ui::TfrmMain& main = ShowWide(t);
        t.clock.Set(kLater);
        const QByteArray before = t.FileBytes();
        const QStringList treeBefore = t.Tree();
        QTreeWidgetItem* draggedNode = t.Node(dragged);
        QTreeWidgetItem* targetNode = t.Node(target);
        // The dragged group is made current before the drop, matching a drag started from the
        // user's selection.
        main.tvGroups->setCurrentItem(draggedNode);
        const QPoint at = At(main.tvGroups, targetNode, ZoneFromName(zone));
        // This check guards the test itself: the computed point must fall in the intended zone as
        // the view judges it.
        QCOMPARE(main.tvGroups->ZoneAt(at), ZoneFromName(zone));

        // The payload names the dragged group by its position in the tree.
        DropAt(main.tvGroups, ui::GroupDragData(main.tvGroups->PositionOf(draggedNode)), at);

        if (newParent.isEmpty()) {
            QCOMPARE(t.FileBytes(), before);
            QCOMPARE(t.Tree(), treeBefore);
            QVERIFY(!t.session.dataChanged);
            return;
        }
        const DiskView disk = t.Disk();
        QVERIFY(disk.Group(dragged.toStdString()));
        QCOMPARE(disk.Group(dragged.toStdString())->parentName, newParent.toStdString());
        QCOMPARE(disk.Group(dragged.toStdString())->lastUpdated, std::string(kLaterText));
        // The live tree must equal the tree rebuilt from the saved file, so the move looks the
        // same after a new start.
        QCOMPARE(t.Tree(), disk.tree);
        QCOMPARE(t.Selected(), dragged);
        QVERIFY(t.session.dataChanged);
        QVERIFY(t.recorded.boxes.boxes.empty());
    }

    // For passwords, drops right of a label and onto an indentation also move. Drops on an expand
    // button do not, and neither do drops onto the group being listed.
    void passwordDrops_data() {
        QTest::addColumn<QStringList>("selected");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("zone");
        QTest::addColumn<bool>("moves");
        QTest::newRow("two onto a label") << QStringList{"alpha", "charlie"} << "Banking"
                                          << "label" << true;
        QTest::newRow("one right of a label") << QStringList{"Bravo"} << "Cards"
                                              << "right" << true;
        QTest::newRow("onto an indentation") << QStringList{"Bravo"} << "Cards"
                                             << "indent" << true;
        QTest::newRow("on an expand button") << QStringList{"Bravo"} << "Personal"
                                             << "button" << false;
        QTest::newRow("onto the listed group") << QStringList{"alpha"} << "Work"
                                               << "label" << false;
    }
    void passwordDrops() {
        QFETCH(QStringList, selected);
        QFETCH(QString, target);
        QFETCH(QString, zone);
        QFETCH(bool, moves);
        MainFixture t;
        ui::TfrmMain& main = ShowWide(t);
        // Work is listed first, so that the selected rows are Work's passwords.
        t.Click(QStringLiteral("Work"));
        t.SelectRows(selected);
        const QByteArray before = t.FileBytes();
        const QPoint at = At(main.tvGroups, t.Node(target), ZoneFromName(zone));
        QCOMPARE(main.tvGroups->ZoneAt(at), ZoneFromName(zone));

        // The payload names no passwords. The rows selected above are the ones the checks expect
        // to move.
        DropAt(main.tvGroups, ui::PasswordsDragData(), at);

        if (!moves) {
            QCOMPARE(t.FileBytes(), before);
            QCOMPARE(t.Column().size(), 3);
            return;
        }
        const DiskView disk = t.Disk();
        // After the move, Work keeps whichever of its three passwords were not selected.
        QStringList stayed{"alpha", "Bravo", "charlie"};
        for (const QString& description : selected) {
            QVERIFY(disk.Password(description.toStdString()));
            QCOMPARE(disk.Password(description.toStdString())->group, target.toStdString());
            stayed.removeAll(description);
        }
        QCOMPARE(disk.PasswordsOf("Work"), stayed);
        // A move leaves the total number of passwords on disk unchanged.
        QCOMPARE(disk.totalPasswords, std::string("5"));
        QCOMPARE(t.Column(), stayed);
        QCOMPARE(main.StatusPanel(1)->text(),
                 QStringLiteral("Passwords in the Selected Group: %1").arg(stayed.size()));
        QVERIFY(t.session.dataChanged);
        QVERIFY(t.recorded.boxes.boxes.empty());
    }

    void moveToTopLevel() {
        MainFixture t;
        ui::TfrmMain& main = t.Show();
        t.clock.Set(kLater);
        // Rows are counted in visible order: Personal 0, Banking 1, Cards 2.
        main.SelectGroupAt(2);  // Cards, below Banking
        // The edit menu's enabled state is refreshed from the selection, so the action is checked
        // after that refresh.
        main.UpdateEditMenu();
        QVERIFY(main.Action(QStringLiteral("mnuEditTopGroup"))->isEnabled());
        main.Action(QStringLiteral("mnuEditTopGroup"))->trigger();

        const DiskView disk = t.Disk();
        QVERIFY(disk.Group("Cards"));
        QCOMPARE(disk.Group("Cards")->parentName, std::string());
        QCOMPARE(disk.Group("Cards")->lastUpdated, std::string(kLaterText));
        // As a top-level group, Cards sorts ahead of Personal. Banking stays under Personal with
        // no child left.
        const QStringList tree{"Cards", "Personal", "  Banking", "Work"};
        QCOMPARE(t.Tree(), tree);
        QCOMPARE(disk.tree, tree);
        QCOMPARE(t.Selected(), QStringLiteral("Cards"));
        QVERIFY(t.session.dataChanged);
    }

    // "three levels below": deleting Alpha takes B1, C1, D1 and B2 and their passwords, leaving
    // only Other. "a middle branch": deleting B1 takes C1 and D1 with it, but B2 stays under
    // Alpha.
    void deleteGroupWithEverythingBelowIt_data() {
        QTest::addColumn<QString>("group");
        QTest::addColumn<QStringList>("tree");
        QTest::addColumn<QStringList>("passwords");
        QTest::addColumn<QString>("selectedAfter");
        QTest::newRow("three levels below")
            << "Alpha" << QStringList{"Other"} << QStringList{"p-other", "p-other2"} << "Other";
        QTest::newRow("a middle branch")
            << "B1" << QStringList{"Alpha", "  B2", "Other"}
            << QStringList{"p-alpha", "p-b2", "p-other", "p-other2"} << "B2";
    }
    void deleteGroupWithEverythingBelowIt() {
        QFETCH(QString, group);
        QFETCH(QStringList, tree);
        QFETCH(QStringList, passwords);
        QFETCH(QString, selectedAfter);
        MainFixture t;
        ui::TfrmMain& main = t.Show(DeepFile());
        t.Click(group);
        main.Action(QStringLiteral("mnuEditDeleteGroup"))->trigger();

        // Exactly one question is asked. The recorder answers it yes, as the deletions checked
        // below show.
        QCOMPARE(t.recorded.boxes.boxes.size(), std::size_t(1));
        QCOMPARE(t.recorded.boxes.Last().kind, QStringLiteral("question"));
        QCOMPARE(t.recorded.boxes.Last().title, QStringLiteral("Tolvane"));
        QVERIFY(t.recorded.boxes.Last().text.startsWith(
            QStringLiteral("All data in this password group and any child groups")));
        const DiskView disk = t.Disk();
        QCOMPARE(disk.tree, tree);
        QStringList left;
        for (const DiskPassword& password : disk.passwords) {
            left << QString::fromStdString(password.description);
        }
        QCOMPARE(left, passwords);
        // The saved totals are text fields and must equal the counts of what is left.
        QCOMPARE(disk.totalGroups, std::to_string(tree.size()));
        QCOMPARE(disk.totalPasswords, std::to_string(passwords.size()));
        QCOMPARE(t.Tree(), tree);
        QCOMPARE(t.Selected(), selectedAfter);
        // The list shows the passwords of the group selected after the delete, read from disk.
        QCOMPARE(t.Column(), disk.PasswordsOf(selectedAfter.toStdString()));
        QCOMPARE(main.StatusPanel(2)->text(), QStringLiteral("Groups: %1").arg(tree.size()));
        QVERIFY(t.session.dataChanged);
    }

    void deleteAsksAndKeepsTheLastGroup() {
        {
            MainFixture t;
            ui::TfrmMain& main = t.Show(DeepFile());
            const QByteArray before = t.FileBytes();
            // Answering no must leave the file and all six groups as they were. The Delete key
            // with the tree focused asks the same question as the menu command.
            t.recorded.boxes.answerYes = false;
            t.Click(QStringLiteral("Other"));
            main.tvGroups->setFocus();
            QTest::keyClick(main.tvGroups, Qt::Key_Delete);  // Delete with the tree focused
            QCOMPARE(t.recorded.boxes.Last().kind, QStringLiteral("question"));
            QCOMPARE(t.FileBytes(), before);
            QCOMPARE(t.Tree().size(), 6);
        }
        {
            MainFixture t;
            // With the delete warning off, deleting the only top-level group still gives an error
            // box. Deleting it would also take Kid, leaving no group at all.
            t.options.Write(options::kDeleteWarning, false);
            FixtureFile file;
            file.groups = {{"Only", -1}, {"Kid", 0}};
            file.passwords = {{1, "in kid", ""}};
            ui::TfrmMain& main = t.Show(file);
            const QByteArray before = t.FileBytes();
            main.Action(QStringLiteral("mnuEditDeleteGroup"))->trigger();
            QCOMPARE(t.recorded.boxes.boxes.size(), std::size_t(1));
            QCOMPARE(t.recorded.boxes.Last().kind, QStringLiteral("error"));
            QCOMPARE(t.recorded.boxes.Last().title, QStringLiteral("Tolvane Error"));
            QCOMPARE(t.recorded.boxes.Last().text,
                     QStringLiteral("This group cannot be deleted. Tolvane requires a minimum of "
                                    "one password group."));
            QCOMPARE(t.FileBytes(), before);

            // A group below it can go, without a question.
            t.Click(QStringLiteral("Kid"));
            main.Action(QStringLiteral("mnuEditDeleteGroup"))->trigger();
            QCOMPARE(t.recorded.boxes.boxes.size(), std::size_t(1));
            QCOMPARE(t.Disk().tree, QStringList{"Only"});
            QVERIFY(t.Disk().passwords.empty());
            QCOMPARE(t.Selected(), QStringLiteral("Only"));
        }
    }

    void groupPopupFollowsFocusAndSelection() {
        MainFixture t;
        ui::TfrmMain& main = t.Show();
        const auto enabled = [&main](const char* name) {
            return main.Action(QString::fromLatin1(name))->isEnabled();
        };
        // Emitting aboutToShow runs the update the popup performs before it opens, without
        // actually showing a menu.
        const auto open = [&main] { emit main.popGroups->aboutToShow(); };
        QStringList captions;
        for (QAction* action : main.popGroups->actions()) {
            // Separators are recorded as "|" so that the menu layout is compared as one list.
            captions << (action->isSeparator() ? QStringLiteral("|") : action->text());
        }
        QCOMPARE(captions, QStringList({"&Paste\tCtrl+V", "&Delete\tDel", "|", "&New Group\tCtrl+G",
                                        "&Edit Group", "&Move Group to Top Level"}));
        main.tvGroups->setFocus();
        main.SelectGroupAt(0);  // Personal, at the top level
        open();
        QVERIFY(!enabled("popGroupsPaste"));
        QVERIFY(enabled("popGroupsDelete"));
        QVERIFY(!enabled("popGroupsTopGroup"));
        main.SelectGroupAt(1);  // Banking
        open();
        QVERIFY(enabled("popGroupsTopGroup"));
        // With the password list focused and the top-level Personal selected, the checks expect
        // Delete off and Move Group to Top Level on.
        main.lvPasswords->setFocus();
        main.SelectGroupAt(0);
        open();
        QVERIFY(!enabled("popGroupsDelete"));
        QVERIFY(enabled("popGroupsTopGroup"));
    }
};

// QTEST_MAIN supplies main(), which creates the application object and runs every slot of
// GroupTreeTest.
QTEST_MAIN(GroupTreeTest)
#include "group_tree_test.moc"
