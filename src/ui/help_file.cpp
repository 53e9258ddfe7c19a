/*
 * Reads the help text as UTF-8 and splits it into topics at each header line, keeping them in file
 * order; Find walks that order and returns the first topic with the asked context number.
 */
#include "ui/help_file.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringList>

namespace tolvane::ui {

std::optional<HelpFile> HelpFile::Load(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    return Parse(QString::fromUtf8(file.readAll()));
}

HelpFile HelpFile::Parse(const QString& text) {
    static const QRegularExpression header(QStringLiteral("^@topic\\s+(\\d+)\\s+(.*)$"));
    HelpFile help;
    HelpTopic* current = nullptr;
    const QStringList lines = text.split(QChar(u'\n'));
    // Lines before the first header belong to no topic and are dropped. Each body line keeps a
    // trailing newline, and a CR left over from a CRLF ending is removed first.
    for (QString line : lines) {
        if (line.endsWith(QChar(u'\r'))) line.chop(1);
        const QRegularExpressionMatch match = header.match(line);
        if (match.hasMatch()) {
            // Digits too large for an int make toInt return 0, so that topic gets context 0.
            help.topics_.push_back({match.captured(1).toInt(), match.captured(2).trimmed(), {}});
            current = &help.topics_.back();
        } else if (current) {
            current->body += line + QChar(u'\n');
        }
    }
    return help;
}

const HelpTopic* HelpFile::Find(int context) const {
    for (const HelpTopic& topic : topics_) {
        if (topic.context == context) return &topic;
    }
    return nullptr;
}

}  // namespace tolvane::ui
