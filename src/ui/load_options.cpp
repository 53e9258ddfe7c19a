/*
 * Reads each value from the options file and pushes it into the main window or into the session
 * context. The order matters: the window is sized before KeepFormOnScreen checks its place, and
 * the session settings are read before the sort marker uses them. ApplyFontOptions is shared with
 * the Options dialog.
 */
#include "ui/load_options.h"

#include <QAction>
#include <QFont>
#include <QHeaderView>
#include <QTextCursor>
#include <QTextEdit>
#include <QTreeWidget>

#include "app/session/session_state.h"
#include "settings/options_file.h"
#include "settings/options_keys.h"
#include "ui/form_position.h"
#include "ui/main_window.h"
#include "ui/password_list_view.h"

namespace tolvane::ui {

namespace {

QFont OptionFont(const OptionsFile& options, const TextKey& name, const IntegerKey& size) {
    QFont font(options.Read(name));
    // A size of zero or less keeps the font's default point size; the family name is used as read.
    if (const int points = options.Read(size); points > 0) font.setPointSize(points);
    return font;
}

// The pane's font, also for the text already in it.
void ApplyCommentsFont(QTextEdit& comments, const QFont& font) {
    // Updates are off while the whole document is reformatted, so the pane repaints only once.
    comments.setUpdatesEnabled(false);
    comments.setFont(font);
    QTextCursor cursor(comments.document());
    cursor.select(QTextCursor::Document);
    QTextCharFormat format;
    format.setFontFamilies({font.family()});
    format.setFontPointSize(font.pointSizeF());
    // Merging only the family and the size keeps bold, italic and colour already present in the
    // text.
    cursor.mergeCharFormat(format);
    comments.setUpdatesEnabled(true);
}

}  // namespace

void ApplyFontOptions(TfrmMain& main) {
    const OptionsFile& options = main.Context().options;
    main.lvPasswords->setFont(OptionFont(options, options::kListFontName, options::kListFontSize));
    ApplyCommentsFont(*main.reComments,
                      OptionFont(options, options::kCommentsFontName, options::kCommentsFontSize));
}

void LoadOptions(TfrmMain& main) {
    MainContext& context = main.Context();
    const OptionsFile& options = context.options;

    LoadFormPosition(main, options);
    main.resize(options.Read(options::kFrmMainWidth), options.Read(options::kFrmMainHeight));
    main.SetGroupPanelWidth(options.Read(options::kGroupPanelWidth));
    main.SetCommentPanelHeight(options.Read(options::kCommentPanelHeight));

    context.settings = ReadSessionSettings(options);
    if (context.settings.show_passwords) {
        main.Action(QStringLiteral("btnShowPasswords"))
            ->setToolTip(QStringLiteral("Hide Passwords"));
    }
    context.session.locked = false;

    // One width per list column, read index by index from kColumnWidths.
    for (int column = 0; column < kPasswordColumns; ++column) {
        main.lvPasswords->setColumnWidth(column, options.Read(options::kColumnWidths[column]));
    }
    main.SetGridLines(options.Read(options::kShowGridLines));

    // Runs after the resize, so the size read from the options counts when the window is kept on
    // screen.
    KeepFormOnScreen(main);

    QHeaderView* header = main.lvPasswords->header();
    header->setSortIndicatorShown(true);
    // Any sort_direction other than exactly "Ascending" gives descending order.
    header->setSortIndicator(context.settings.sort_column,
                             context.settings.sort_direction == QStringLiteral("Ascending")
                                 ? Qt::AscendingOrder
                                 : Qt::DescendingOrder);

    ApplyFontOptions(main);

    Session& session = context.session;
    session.cipher.SetSessionKey(session.cipher.SessionCipherName(), session.masterPassword);
    main.ApplyTraySettings();
}

}  // namespace tolvane::ui
