/*
 * The Print Options dialog lets the user print all passwords, the selected group's listed
 * passwords or only the selected ones. cmdPrintClick composes the text, builds a QTextDocument
 * from it and hands that to PrintOutput. For all passwords it passes the group tree as shown,
 * flattened by ShownTree. For the group choices it passes the selected group's caption and the
 * stored IDs of the listed rows in list order. While printing, the main window is disabled and a
 * small progress dialog is shown, and a failure becomes an error box naming the step reached.
 */
#include "ui/print_options_window.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTextDocument>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

#include <exception>
#include <string>
#include <vector>

#include "platform/error_message.h"
#include "print/print_document.h"
#include "print/print_text.h"
#include "store/group_tree.h"
#include "ui/error_box.h"
#include "ui/group_node.h"
#include "ui/group_tree_view.h"
#include "ui/help_opener.h"
#include "ui/main_window.h"
#include "ui/password_list_row.h"
#include "ui/password_list_view.h"
#include "ui/print_output.h"

namespace tolvane::ui {

namespace {

constexpr int kPrintHelpContext = 19;

// The tree as shown, top to bottom with every node, in the form the
// printout composes its group headings from.
std::vector<GroupTreeEntry> ShownTree(GroupTreeView& view) {
    std::vector<GroupTreeEntry> entries;
    QHash<const QTreeWidgetItem*, int> index;
    // QTreeWidgetItemIterator visits parents before their children, so a GroupNode parent's index
    // is recorded before its children look it up. Example: top-level A gets index 0 and level 0;
    // its child B gets parent 0 and level 1; B's child C gets parent 1 and level 2. A top-level
    // item, or one whose parent is not a GroupNode, maps to -1 and level 0.
    for (QTreeWidgetItemIterator it(&view); *it; ++it) {
        const GroupNode* node = GroupNode::Of(*it);
        if (!node) continue;
        GroupTreeEntry entry;
        entry.storedGroupID = node->StoredGroupID();
        entry.caption = node->Caption();
        entry.parent = index.value((*it)->parent(), -1);
        entry.level = entry.parent < 0 ? 0 : entries[entry.parent].level + 1;
        index.insert(*it, static_cast<int>(entries.size()));
        entries.push_back(std::move(entry));
    }
    return entries;
}

// The stored PasswordIDs of the list's rows in its current order: all of
// them, or only the selected ones.
std::vector<std::string> ListedPasswordIDs(const PasswordListView& list, bool selectedOnly) {
    std::vector<std::string> ids;
    for (int row = 0; row < list.topLevelItemCount(); ++row) {
        // Walks the top-level items in their current order; dynamic_cast skips items that are not
        // PasswordListRow.
        const auto* item = dynamic_cast<const PasswordListRow*>(list.topLevelItem(row));
        if (item && (!selectedOnly || item->isSelected())) ids.push_back(item->StoredPasswordID());
    }
    return ids;
}

// "Printing...": shown while the printout is composed and printed.
class PrintProgress final : public QDialog {
public:
    // The dialog shows itself as soon as it is made, and processEvents lets it paint before the
    // printing work holds up the event loop.
    explicit PrintProgress(QWidget* owner) : QDialog(owner) {
        setObjectName(QStringLiteral("frmPrintProgress"));
        setWindowTitle(QStringLiteral("Printing..."));
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(new QLabel(QStringLiteral("Now printing passwords..."), this));
        show();
        QCoreApplication::processEvents();
    }
};

}  // namespace

TfrmPrintOptions::TfrmPrintOptions(TfrmMain& main, PrintOutput& output)
    : QDialog(&main), main_(main), output_(output) {
    setObjectName(QStringLiteral("frmPrintOptions"));
    setWindowTitle(QStringLiteral("Print Options"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto* layout = new QVBoxLayout(this);
    auto* heading = new QLabel(QStringLiteral("Print Options"), this);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    layout->addWidget(heading);
    optAll = new QRadioButton(QStringLiteral("Print all passwords in your database"), this);
    optAll->setObjectName(QStringLiteral("optAll"));
    optAll->setChecked(true);
    optGroup = new QRadioButton(QStringLiteral("Print passwords in the selected group"), this);
    optGroup->setObjectName(QStringLiteral("optGroup"));
    optPasswords = new QRadioButton(QStringLiteral("Print only the selected passwords"), this);
    optPasswords->setObjectName(QStringLiteral("optPasswords"));
    // The group options print the selected group's heading; without one they
    // have nothing to print.
    const bool groupSelected = main.SelectedNode() != nullptr;
    // Whether a group is selected is checked only once, when the dialog opens.
    optGroup->setEnabled(groupSelected);
    optPasswords->setEnabled(groupSelected);
    layout->addWidget(optAll);
    layout->addWidget(optGroup);
    layout->addWidget(optPasswords);

    cmdPrint = new QPushButton(QStringLiteral("&Print"), this);
    cmdPrint->setObjectName(QStringLiteral("cmdPrint"));
    cmdPrint->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdPrint);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons);

    connect(cmdPrint, &QPushButton::clicked, this, &TfrmPrintOptions::cmdPrintClick);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    new HelpKey(this, main.Context().services.help, kPrintHelpContext);
}

void TfrmPrintOptions::cmdPrintClick() {
    // If no printer is chosen, the dialog stays open and nothing changes.
    if (!output_.ChoosePrinter(this)) return;
    Session& session = main_.Context().session;
    // step records how far printing got, for the error message: 2 is composing, 3 is building the
    // document and 4 is printing.
    int step = 1;
    // The main window stays disabled until printing ends or fails; both paths enable it again.
    main_.setEnabled(false);
    {
        PrintProgress progress(this);
        try {
            step = 2;
            PrintText text;
            if (optAll->isChecked()) {
                text = ComposeAllPasswords(session, ShownTree(*main_.tvGroups));
            } else {
                const GroupNode* node = main_.SelectedNode();
                text = ComposeGroupPasswords(
                    session, node ? node->Caption() : std::string(),
                    ListedPasswordIDs(*main_.lvPasswords, optPasswords->isChecked()));
            }
            step = 3;
            std::unique_ptr<QTextDocument> document = BuildPrintDocument(text);
            step = 4;
            // The document, with the passwords in clear, goes with this scope;
            // clearing it first would lay it out again on the printer's
            // device, which printing has already released.
            output_.Print(*document);
        } catch (const std::exception& error) {
            // On failure, the progress dialog is closed, the error is shown with the step reached,
            // and the options dialog stays open.
            main_.setEnabled(true);
            progress.close();
            ShowErrorBox(
                main_.Context().services.boxes, this,
                FormatErrorMessage(error.what(), {}, "frmPrintOptions.cmdPrintClick", step));
            return;
        }
    }
    // The progress dialog has already gone with the scope above when the dialog is accepted.
    main_.setEnabled(true);
    accept();
}

}  // namespace tolvane::ui
