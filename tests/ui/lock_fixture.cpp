/*
 * Advance and Now both go through the fixture's fixed clock, so moving it shifts the time the
 * window reads. AnswerUnlock queues a handler that recognises the unlock dialog and types the
 * passwords into it.
 */
#include "lock_fixture.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidgetItemIterator>

#include "platform/clock_moment.h"

namespace tolvane::test {

void LockFixture::Advance(int minutes, int seconds) {
    // Offsets are added to the current UTC moment, so Advance(2, 30) moves the clock on 150
    // seconds.
    clock.Set(PartsOf(Now().addSecs(minutes * 60 + seconds)));
}

QDateTime LockFixture::Now() const {
    return UtcNow(clock);
}

QStringList LockFixture::Captions() const {
    QStringList captions;
    for (const QString& line : Tree()) captions << line.trimmed();
    return captions;
}

void AnswerUnlock(UnlockAnswer& answer) {
    AnswerNextModal([&answer](QWidget* modal) {
        answer.shown = modal->objectName() == QStringLiteral("frmProtect");
        answer.title = modal->windowTitle();
        auto* box = modal->findChild<QLineEdit*>(QStringLiteral("txtPassword"));
        auto* ok = modal->findChild<QPushButton*>(QStringLiteral("cmdOK"));
        // A modal with another name is recorded as not shown and left alone.
        if (!answer.shown || !box || !ok) return;
        for (const QString& password : answer.passwords) {
            // Typing stops once a password is accepted and the dialog closes.
            if (!modal->isVisible()) break;
            box->setText(password);
            QTest::mouseClick(ok, Qt::LeftButton);
            answer.boxTexts << box->text();
        }
        if (modal->isVisible() && answer.whileOpen) answer.whileOpen();
    });
}

}  // namespace tolvane::test
