/*
 * Encodes a drag as the Latin-1 text "<token> passwords" or "<token> group <position>" under a
 * private mime type, and reads it back. The token is made on first use and kept for the life of
 * the process, so data from another run or program does not match it.
 */
#include "ui/drag_payload.h"

#include <QMimeData>
#include <QStringList>
#include <QUuid>

namespace tolvane::ui {

namespace {

const QString& MimeType() {
    static const QString type = QStringLiteral("application/x-tolvane-drag");
    return type;
}

const QString& RunToken() {
    static const QString token = QUuid::createUuid().toString(QUuid::WithoutBraces);
    return token;
}

QMimeData* DragData(const QString& what) {
    auto* data = new QMimeData;
    data->setData(MimeType(), (RunToken() + QLatin1Char(' ') + what).toLatin1());
    return data;
}

}  // namespace

QMimeData* PasswordsDragData() {
    return DragData(QStringLiteral("passwords"));
}

QMimeData* GroupDragData(int position) {
    return DragData(QStringLiteral("group %1").arg(position));
}

DragPayload ReadDragPayload(const QMimeData* data) {
    if (!data || !data->hasFormat(MimeType())) return {};
    const QStringList words = QString::fromLatin1(data->data(MimeType())).split(QLatin1Char(' '));
    // "T group 3" gives Group 3; "T group -1", "T group 3 x" or a different token give None.
    if (words.size() < 2 || words[0] != RunToken()) return {};
    if (words.size() == 2 && words[1] == QStringLiteral("passwords")) {
        return {DragKind::Passwords, -1};
    }
    bool number = false;
    const int position = words.size() == 3 ? words[2].toInt(&number) : -1;
    if (words[1] == QStringLiteral("group") && number && position >= 0) {
        return {DragKind::Group, position};
    }
    return {};
}

}  // namespace tolvane::ui
