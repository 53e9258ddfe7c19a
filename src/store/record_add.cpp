// Adding group and password blocks.
#include <array>
#include <string>
#include <vector>

#include "platform/error_message.h"
#include "store/block_search.h"
#include "store/data_file_layout.h"
#include "store/line_store.h"
#include "store/record_store.h"
#include "store/scoped_wipe.h"

namespace tolvane {
namespace {

// The routine name and the cause texts shown in AddGroup's error report.
constexpr std::string_view kAddGroupRoutine = "Global.AddGroup";
constexpr std::string_view kEndGroupsCause =
    "There was a problem locating the [EndGroups] marker in the data file. Possible Causes:\r\n"
    "\r\n"
    "- The data file is corrupt or invalid";
constexpr std::string_view kSaveGroupCause =
    "There was a problem saving the new group to the data file. Possible Causes:\r\n"
    "\r\n"
    "- The data file is read-only or locked by another application\r\n"
    "- There is a problem with the disk or the disk is full";

// Only the section search and the save have a cause text; any other position gives an empty one.
std::string_view AddGroupCause(int position) {
    if (position == 1) return kEndGroupsCause;
    if (position == 4) return kSaveGroupCause;
    return {};
}

void ReportAddGroupFailure(MessageSink& sink, std::string_view what, int position) {
    sink.ShowError(kErrorTitle,
                   FormatErrorMessage(what, AddGroupCause(position), kAddGroupRoutine, position));
}

// The lines of a new block in file order. The first field of every block is
// its identifier, which comes from the argument rather than the buffer.
template <typename Buffer, std::size_t N>
std::vector<std::string> BlockLines(std::string_view begin, std::string_view end,
                                    const std::array<RecordField<Buffer>, N>& fields,
                                    const Buffer& buffer, std::string_view identifier) {
    std::vector<std::string> block;
    // The block holds N field lines plus the begin and end lines.
    block.reserve(N + 2);
    block.emplace_back(begin);
    for (std::size_t i = 0; i < N; ++i) {
        // Field 0 takes the identifier argument; the other fields are read from the buffer through
        // their member pointers.
        const std::string_view value = i == 0 ? identifier : buffer.*fields[i].field;
        std::string line;
        line.reserve(fields[i].name.size() + 1 + value.size());
        line.append(fields[i].name).append("=").append(value);
        block.push_back(std::move(line));
    }
    block.emplace_back(end);
    return block;
}

}  // namespace

std::string RecordStore::AddGroup(std::string_view existing, MessageSink& sink,
                                  GroupTreeSeam* tree) {
    // position names the step that was running when something threw, and the report carries it.
    int position = 0;
    std::string identifier;
    ScopedWipe wipeIdentifier(identifier);
    try {
        position = 1;
        const int sectionEnd = lines_.IndexOfLine(kEndGroups);
        if (sectionEnd < 0) RaiseDataFileError();

        position = 2;
        // An empty existing asks for a fresh identifier; any other text is reused as it stands.
        identifier = existing.empty() ? NewIdentifier() : std::string(existing);

        position = 3;
        // Inserting at the index of "[EndGroups]" puts the new block last in the groups section.
        lines_.Insert(sectionEnd,
                      BlockLines(kBeginGroup, kEndGroup, kGroupFields, group_, identifier));
        // The count and its line change before the save, so the written file holds both the new
        // block and the new total.
        totalGroups_ = Counted(totalGroups_, +1);
        SetTotalGroupsLine();

        position = 4;
        SaveDataFile();

        if (tree != nullptr) {
            position = 5;
            std::string nodeID = identifier;  // the node keeps its own copy
            position = 6;
            // The second argument tells the tree whether the buffer's ParentGroupID is empty.
            tree->AddGroupNode(std::move(nodeID), group_.ParentGroupID.empty());
        }

        position = 7;
        if (tree != nullptr) tree->SelectNewGroupNode();
        // Handing the text over leaves no copy of it behind here.
        std::string result;
        result.swap(identifier);
        return result;
    } catch (const std::exception& error) {
        // Failures are shown through sink instead of being thrown, and the caller then gets an
        // empty string.
        ReportAddGroupFailure(sink, error.what(), position);
    } catch (...) {
        ReportAddGroupFailure(sink, "Unknown error", position);
    }
    return {};
}

std::string RecordStore::AddPassword(std::string_view existing) {
    // A missing section end fails before anything is inserted.
    const int sectionEnd = lines_.IndexOfLine(kEndPasswords);
    if (sectionEnd < 0) RaiseDataFileError();

    std::string identifier = existing.empty() ? NewIdentifier() : std::string(existing);
    try {
        lines_.Insert(sectionEnd, BlockLines(kBeginPassword, kEndPassword, kPasswordFields,
                                             password_, identifier));
        totalPasswords_ = Counted(totalPasswords_, +1);
        SetTotalPasswordsLine();
        SaveDataFile();
    } catch (...) {
        // Any failure wipes the identifier before the error is passed on.
        WipeAndClear(identifier);
        throw;
    }
    return identifier;
}

}  // namespace tolvane
