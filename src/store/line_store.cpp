/*
 * Holds the data file's lines in memory and keeps their text from lingering after use. Loading
 * reads the whole file through FileBytes and splits it into lines. The file's identity is the stat
 * taken at open plus a digest of the bytes, and FileBytes wipes the raw bytes when it goes out of
 * scope. Saving joins the lines with CR LF, writes them atomically and wipes the joined copy.
 * Every method that drops or overwrites a line wipes its text first, and every lookup is a linear
 * scan that ignores ASCII letter case.
 */
#include "store/line_store.h"

#include <QFile>
#include <QString>
#include <stdexcept>

#include "crypto/secure_wipe.h"
#include "platform/error_message.h"
#include "store/atomic_file.h"
#include "store/line_rules.h"
#include "store/path_text.h"
#include "store/scoped_wipe.h"

namespace tolvane {
namespace {

// Reads the whole file into bytes that are wiped once they have been split.
class FileBytes {
public:
    explicit FileBytes(const QString& path) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) Fail(path, file.errorString());
        // Taken before reading: a change made meanwhile then shows as a
        // changed file later, never as an unchanged one.
        stat_ = StatFile(path);
        bytes_ = file.readAll();
        if (file.error() != QFileDevice::NoError) {
            const QString reason = file.errorString();
            // A constructor that throws never runs its destructor, so the partly read bytes are
            // wiped here before the throw.
            Wipe();
            Fail(path, reason);
        }
    }
    ~FileBytes() { Wipe(); }
    FileBytes(const FileBytes&) = delete;
    FileBytes& operator=(const FileBytes&) = delete;

    std::string_view View() const {
        return {bytes_.constData(), static_cast<std::size_t>(bytes_.size())};
    }
    FileIdentity Identity() const {
        FileIdentity identity = stat_;
        // The digest covers every byte read, including any bytes after a NUL that SplitLines
        // drops.
        identity.digest = DigestOf(View());
        return identity;
    }

private:
    [[noreturn]] static void Fail(const QString& path, const QString& reason) {
        throw TolvaneError("Cannot read the file " + FileAndReason(path, reason));
    }
    void Wipe() {
        if (!bytes_.isEmpty()) SecureZero(bytes_.data(), static_cast<std::size_t>(bytes_.size()));
    }

    QByteArray bytes_;
    FileIdentity stat_;
};

}  // namespace

LineStore& LineStore::operator=(const LineStore& other) {
    // Without this check, assigning a store to itself would wipe its lines before copying them.
    if (this != &other) {
        Wipe();
        lines_ = other.lines_;
    }
    return *this;
}

FileIdentity LineStore::LoadDataFile(const QString& path) {
    FileBytes file(path);
    // The lines are split before SetLines runs, so a failure while splitting leaves the old lines
    // untouched. The identity is computed before the destructor of file wipes the bytes.
    SetLines(SplitLines(file.View()));
    return file.Identity();
}

FileIdentity LineStore::SaveDataFile(const QString& path) const {
    std::string bytes = JoinLines(lines_);
    // The joined copy is wiped on every exit, including when the write throws.
    ScopedWipe wipeBytes(bytes);
    WriteFileAtomically(path, bytes);
    return IdentityOfContent(path, bytes);
}

void LineStore::SetLines(std::vector<std::string> lines) {
    Wipe();
    // A plain move assignment would release the old strings without wiping them, so Wipe runs
    // first.
    lines_ = std::move(lines);
}

int LineStore::IndexOfLine(std::string_view text) const {
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (EqualsIgnoringCase(lines_[i], text)) return static_cast<int>(i);
    }
    return -1;
}

int LineStore::IndexOfName(std::string_view name) const {
    // A name never holds "=", so a line is named name exactly when it starts
    // with name and "=" follows at once; no need to split every line.
    if (name.find('=') != std::string_view::npos) return -1;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const std::string_view line = lines_[i];
        // The size test keeps line[name.size()] in range. For the name "URL", the line "url=x"
        // matches, while "URLs=x" and "URL" do not. An empty name matches the first line that
        // starts with "=".
        if (line.size() > name.size() && line[name.size()] == '=' &&
            EqualsIgnoringCase(line.substr(0, name.size()), name)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

std::string LineStore::Value(std::string_view name) const {
    const int index = IndexOfName(name);
    // A missing name and a line such as "name=" both give an empty string.
    return index < 0 ? std::string() : std::string(ValueOfLine(lines_[index]));
}

void LineStore::SetValue(std::string_view name, std::string_view value) {
    std::string line;
    line.reserve(name.size() + 1 + value.size());
    line.append(name).append("=").append(value);
    // The new line keeps the caller's spelling of name, so a case-insensitive match also rewrites
    // the letter case of the stored name.
    const int index = IndexOfName(name);
    if (index < 0) {
        Append(std::move(line));
    } else {
        Replace(index, std::move(line));
    }
}

void LineStore::InsertAfterName(std::string_view afterName, std::string line) {
    const int index = IndexOfName(afterName);
    if (index < 0) {
        Append(std::move(line));
    } else {
        // Here index is below Count, so index + 1 is at most the end.
        lines_.insert(lines_.begin() + index + 1, std::move(line));
    }
}

void LineStore::Insert(int index, std::vector<std::string> lines) {
    // An index equal to Count puts the lines after the last one.
    if (index < 0 || index > Count()) throw std::out_of_range("LineStore::Insert: index");
    lines_.insert(lines_.begin() + index, std::make_move_iterator(lines.begin()),
                  std::make_move_iterator(lines.end()));
}

void LineStore::Append(std::string line) {
    lines_.push_back(std::move(line));
}

void LineStore::Replace(int index, std::string line) {
    // at() throws for a bad index before anything is wiped.
    std::string& old = lines_.at(static_cast<std::size_t>(index));
    WipeText(old);
    old = std::move(line);
}

void LineStore::Remove(int first, int last) {
    if (first < 0 || last < first || last >= Count()) {
        throw std::out_of_range("LineStore::Remove: range");
    }
    // erase destroys the strings without wiping them, so their text is wiped first.
    for (int i = first; i <= last; ++i) WipeText(lines_[static_cast<std::size_t>(i)]);
    lines_.erase(lines_.begin() + first, lines_.begin() + last + 1);
}

void LineStore::Wipe() {
    WipeAndClear(lines_);
}

}  // namespace tolvane
