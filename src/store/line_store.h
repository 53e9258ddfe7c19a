#pragma once
// LineStore: the signed-on user's data file held in memory as one ordered list
// of lines. Every record operation looks lines up or walks them here, and every
// save writes the whole list back.

#include <string>
#include <string_view>
#include <vector>

#include "store/file_identity.h"

class QString;

namespace tolvane {

class LineStore {
public:
    LineStore() = default;
    ~LineStore() { Wipe(); }
    // Import keeps a copy to restore from; assigning wipes the lines it replaces.
    LineStore(const LineStore&) = default;
    LineStore& operator=(const LineStore& other);

    // Replaces every line with the file's lines and returns what the file was
    // as it was read. Throws TolvaneError naming the file when it cannot be
    // read; the lines are then left as they were.
    FileIdentity LoadDataFile(const QString& path);

    // Writes every line, CR LF after each, as the whole new file (atomically)
    // and returns what the file now is.
    FileIdentity SaveDataFile(const QString& path) const;

    // Replaces every line (wiping the old ones).
    void SetLines(std::vector<std::string> lines);

    const std::vector<std::string>& Lines() const { return lines_; }
    int Count() const { return static_cast<int>(lines_.size()); }
    const std::string& Line(int index) const { return lines_.at(static_cast<std::size_t>(index)); }

    // Index of the first line equal to text, ASCII letter case ignored; -1 when none.
    int IndexOfLine(std::string_view text) const;

    // Index of the first line whose name equals name, case ignored; -1 when none.
    int IndexOfName(std::string_view name) const;

    // The value of the first line named name (case ignored); empty when none.
    std::string Value(std::string_view name) const;

    // Rewrites the first line named name, in place, as name=value; a missing
    // name is appended as the new last line.
    void SetValue(std::string_view name, std::string_view value);

    // Inserts line directly after the first line named afterName (case
    // ignored); appends it when there is no such line.
    void InsertAfterName(std::string_view afterName, std::string line);

    // Inserts the lines so that the first of them stands at index.
    void Insert(int index, std::vector<std::string> lines);
    void Append(std::string line);

    // Replaces the line at index, wiping the old text.
    void Replace(int index, std::string line);

    // Removes the lines first..last inclusive, wiping them.
    void Remove(int first, int last);

    // Overwrites every line with '0' characters and releases them all.
    void Wipe();

private:
    std::vector<std::string> lines_;
};

}  // namespace tolvane
