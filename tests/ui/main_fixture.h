#pragma once
// The main window signed on to a real data file, for the tests of the group
// tree, the password list and the record dialogs; and a decrypted view of the
// data file as it lies on disk, read independently of the window, so that
// every test can check what was really written.

#include <QString>
#include <QStringList>

#include <memory>
#include <string>
#include <vector>

#include "app/session/session_state.h"
#include "data_file_fixture.h"
#include "settings/options_file.h"
#include "ui/main_window.h"
#include "ui_test_support.h"

class QTreeWidgetItem;

namespace tolvane::ui {
class PasswordListRow;
}

namespace tolvane::test {

// One group of the file on disk, values decrypted.
struct DiskGroup {
    std::string storedID;
    std::string name;
    std::string parentName;  // empty at the top level
    std::string lastUpdated;
};

// One password of the file on disk, values decrypted; group is the group's name.
struct DiskPassword {
    std::string storedID;
    std::string group;
    std::string description;
    std::string username;
    std::string password;
    std::string url;
    std::string email;
    std::string expirationDate;
    std::string expirationInterval;
    std::string comments;
    std::string createDate;
    std::string lastUpdated;
};

struct DiskView {
    std::vector<DiskGroup> groups;
    std::vector<DiskPassword> passwords;
    std::string totalGroups;
    std::string totalPasswords;
    // The tree a fresh start would show: one line per group in depth-first
    // order, two blanks of indentation per level.
    QStringList tree;

    const DiskGroup* Group(const std::string& name) const;
    const DiskPassword* Password(const std::string& description) const;
    // Descriptions of a group's passwords in file order.
    QStringList PasswordsOf(const std::string& group) const;
};

// Reads and decrypts a data file; fails the calling test (returns an empty
// view) when it cannot be read.
DiskView ReadDisk(const QString& path, const FixtureFile& file);

// Shown as Personal, Banking, Cards (below Banking), Work. Work holds three
// passwords with different values in every column; Banking one that expires
// today; Cards one that expired three days ago.
FixtureFile SampleFile();

struct MainFixture {
    ScratchInstall install;
    RecordingServices recorded;
    FixedClock clock{kToday};
    Session session{clock};
    OptionsFile options{install.OptionsPath()};
    ui::MainContext context{session, options, recorded.Services(), {}, nullptr, {}, {}};
    FixtureFile file;
    std::unique_ptr<ui::TfrmMain> main;

    MainFixture();
    QString DataPath() const;
    // Writes the file, signs on, shows and activates the main window.
    ui::TfrmMain& Show(const FixtureFile& data = SampleFile());
    DiskView Disk() const { return ReadDisk(DataPath(), file); }
    QByteArray FileBytes() const;

    // The tree as shown, in DiskView::tree's form, and the selected caption.
    QStringList Tree() const;
    QString Selected() const;
    QTreeWidgetItem* Node(const QString& caption) const;
    // A left click on a node, as the user selects a group.
    void Click(const QString& caption);

    // The list: one column of every row in order, and a row by description.
    QStringList Column(int column = 0) const;
    ui::PasswordListRow* Row(const QString& description) const;
    void SelectRows(const QStringList& descriptions);
};

}  // namespace tolvane::test
