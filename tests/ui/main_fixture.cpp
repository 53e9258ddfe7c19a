/*
 * Builds a test harness around the main window: it writes a fixture data file, signs on through
 * the real logon, then shows and activates the window so tests can read the group tree and
 * password list back from its widgets. ReadDisk reopens the same file separately, with its own
 * line store and field cipher, decrypts the groups and passwords, and turns stored group IDs into
 * names. Tests can then compare what the window shows with what was written. Show must run before
 * any widget reader, since they all go through main, and Disk decrypts with the file member that
 * Show stores.
 */
#include "main_fixture.h"

#include <QApplication>
#include <QFile>
#include <QTest>
#include <QTreeWidgetItemIterator>

#include <map>

#include "app/session/logon.h"
#include "crypto/field_cipher.h"
#include "store/group_tree.h"
#include "store/line_store.h"
#include "store/record_walk.h"
#include "ui/group_tree_view.h"
#include "ui/password_list_row.h"
#include "ui/password_list_view.h"

namespace tolvane::test {

// Linear scan that returns the first group with this name; with duplicate names the earlier one
// wins, and nullptr means none matched.
const DiskGroup* DiskView::Group(const std::string& name) const {
    for (const DiskGroup& group : groups) {
        if (group.name == name) return &group;
    }
    return nullptr;
}

const DiskPassword* DiskView::Password(const std::string& description) const {
    for (const DiskPassword& password : passwords) {
        if (password.description == description) return &password;
    }
    return nullptr;
}

// Matches on the resolved group name; a password whose group ID had no match got an empty name in
// ReadDisk, so it is collected under "".
QStringList DiskView::PasswordsOf(const std::string& group) const {
    QStringList descriptions;
    for (const DiskPassword& password : passwords) {
        if (password.group == group) descriptions << QString::fromStdString(password.description);
    }
    return descriptions;
}

DiskView ReadDisk(const QString& path, const FixtureFile& file) {
    DiskView view;
    LineStore lines;
    // On a load failure, qFail marks the current test failed and the empty view is returned, so
    // the caller should stop checking.
    try {
        lines.LoadDataFile(path);
    } catch (const std::exception& error) {
        QTest::qFail(error.what(), __FILE__, __LINE__);
        return view;
    }
    FieldCipher cipher;
    // Keyed from the fixture's own cipher name and master password, not the session's, so the
    // check works even after the window has wiped its session.
    cipher.SetSessionCipherName(file.cipher);
    cipher.SetSessionKey(file.cipher, file.masterPassword);
    const auto d = [&cipher](const std::string& stored) { return cipher.DecryptField(stored); };

    // Keyed by the decrypted ID, because parent and password references are compared only after
    // decryption.
    std::map<std::string, std::string> names;  // decrypted GroupID -> name
    const std::vector<GroupBuffer> groups = ReadAllGroups(lines);
    // All names are filled in before parents are resolved, so a child listed before its parent
    // still finds the parent's name.
    for (const GroupBuffer& group : groups) names[d(group.GroupID)] = d(group.GroupName);
    for (const GroupBuffer& group : groups) {
        // A top-level group decrypts to an empty parent ID and gets an empty parentName; an
        // unknown parent ID inserts an empty entry and also yields "".
        const std::string parent = d(group.ParentGroupID);
        // storedID keeps the raw stored GroupID, while every other field is decrypted.
        view.groups.push_back({group.GroupID, d(group.GroupName),
                               parent.empty() ? std::string() : names[parent],
                               d(group.LastUpdated)});
    }
    for (const PasswordBuffer& p : ReadAllPasswords(lines)) {
        view.passwords.push_back({p.PasswordID, names[d(p.GroupID)], d(p.Description),
                                  d(p.Username), d(p.Password), d(p.URL), d(p.Email),
                                  d(p.ExpirationDate), d(p.ExpirationInterval), d(p.Comments),
                                  d(p.CreateDate), d(p.LastUpdated)});
    }
    // The totals are header values read as plain text, not passed through the cipher.
    view.totalGroups = lines.Value("TotalGroups");
    view.totalPasswords = lines.Value("TotalPasswords");
    const GroupTree tree = BuildGroupTree(lines.Lines(), cipher, true);
    for (const GroupTreeEntry& entry : tree.entries) {
        // Two blanks per level: Cards, whose parent Banking sits under Personal, is at level 2 and
        // becomes four blanks plus "Cards". This matches MainFixture::Tree.
        view.tree << QString(2 * entry.level, QLatin1Char(' ')) +
                         QString::fromLatin1(entry.caption.c_str());
    }
    return view;
}

FixtureFile SampleFile() {
    FixtureFile file;
    // The second value is the parent's index in this list, with -1 for top level: Banking lies
    // under Personal and Cards under Banking.
    file.groups = {{"Work", -1}, {"Personal", -1}, {"Banking", 1}, {"Cards", 2}};
    // The first value is the group index: three passwords in Work (0), one in Banking (2) and one
    // in Cards (3).
    file.passwords = {
        {0, "alpha", "2005-03-17", "Carol", "zz", "b.example", "c@example.org", "alpha notes"},
        {0, "Bravo", "2005-03-16", "alice", "Yy", "C.example", "a@example.org", "bravo notes"},
        {0, "charlie", "", "Bob", "xx", "", "B@example.org", "charlie notes"},
        {2, "Bank", "2005-03-07"},
        {3, "Card", "2005-03-04"},
    };
    return file;
}

MainFixture::MainFixture() {
    // The folders must point into the scratch install before Logon runs, so nothing outside it is
    // touched.
    session.programFolder = install.ProgramFolder();
    session.documentsDataFolder = install.DocumentsDataFolder();
}

QString MainFixture::DataPath() const {
    return install.AlternateFolder() + QStringLiteral("Alice.tv");
}

ui::TfrmMain& MainFixture::Show(const FixtureFile& data) {
    file = data;
    // file is kept before writing so that a later Disk call decrypts with the same master
    // password.
    WriteFixture(DataPath(), file);
    const LogonResult result = Logon(
        session,
        {"Alice", file.masterPassword, DataFolderChoice::Alternate, install.AlternateFolder()});
    // qFatal aborts the whole run, because no window can be built without a signed-on session.
    if (!result.success) qFatal("fixture logon failed");
    // As the logon window does; unseeded, the first new identifier would
    // repeat the fixture's first one.
    session.random.SeedFromTimeOfDay(clock.NowUtc());
    main = std::make_unique<ui::TfrmMain>(context);
    main->show();
    // Waiting for activation lets later key clicks and focus changes reach the window.
    QApplication::setActiveWindow(main.get());
    if (!QTest::qWaitForWindowActive(main.get())) qFatal("main window not active");
    return *main;
}

QByteArray MainFixture::FileBytes() const {
    QFile in(DataPath());
    // An unreadable file gives an empty array rather than a test failure.
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

QStringList MainFixture::Tree() const {
    QStringList lines;
    for (QTreeWidgetItemIterator it(main->tvGroups); *it; ++it) {
        int level = 0;
        // Depth is counted by walking up the parents, so a top-level node has level 0.
        for (const QTreeWidgetItem* up = (*it)->parent(); up; up = up->parent()) ++level;
        lines << QString(2 * level, QLatin1Char(' ')) + (*it)->text(0);
    }
    return lines;
}

QString MainFixture::Selected() const {
    const auto selected = main->tvGroups->selectedItems();
    return selected.isEmpty() ? QString() : selected.first()->text(0);
}

QTreeWidgetItem* MainFixture::Node(const QString& caption) const {
    // Returns the first match in depth-first order; a duplicate caption later in the tree is never
    // returned.
    for (QTreeWidgetItemIterator it(main->tvGroups); *it; ++it) {
        if ((*it)->text(0) == caption) return *it;
    }
    return nullptr;
}

void MainFixture::Click(const QString& caption) {
    QTreeWidgetItem* node = Node(caption);
    if (!node) qFatal("no node %s", qPrintable(caption));
    // Scrolls first because a node that is out of view has a rectangle outside the viewport, and
    // the click would miss it.
    main->tvGroups->scrollToItem(node);
    QTest::mouseClick(main->tvGroups->viewport(), Qt::LeftButton, {},
                      main->tvGroups->visualItemRect(node).center());
}

QStringList MainFixture::Column(int column) const {
    QStringList cells;
    // Only top-level items are read, in their current display order, so any sorting applied by the
    // window shows up in the result.
    for (int i = 0; i < main->lvPasswords->topLevelItemCount(); ++i) {
        cells << main->lvPasswords->topLevelItem(i)->text(column);
    }
    return cells;
}

ui::PasswordListRow* MainFixture::Row(const QString& description) const {
    for (int i = 0; i < main->lvPasswords->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = main->lvPasswords->topLevelItem(i);
        if (item->text(0) == description) return ui::PasswordListRow::Of(item);
    }
    return nullptr;
}

void MainFixture::SelectRows(const QStringList& descriptions) {
    // The selection is cleared first so it ends up holding exactly the named rows; a description
    // with no row is skipped without error.
    main->lvPasswords->clearSelection();
    for (const QString& description : descriptions) {
        if (ui::PasswordListRow* row = Row(description)) row->setSelected(true);
    }
}

}  // namespace tolvane::test
