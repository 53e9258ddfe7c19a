#include "print/print_text.h"

#include "app/session/session_state.h"
#include "crypto/secure_wipe.h"
#include "store/block_search.h"
#include "store/date_time_text.h"
#include "store/group_tree.h"
#include "store/password_ids.h"
#include "store/scoped_wipe.h"

namespace tolvane {
namespace {

constexpr std::string_view kHeading = "*** Password Group: ";
constexpr std::string_view kSeparator = "--------------------";
constexpr std::string_view kNone = "[None]";

// The title paragraph and the empty one after it.
PrintText Titled(const Session& session) {
    PrintText text;
    std::string title = "Passwords for account: " + session.userName;
    text.boldLength = title.size();
    title += "     [" + DateTimeText(session.clock.NowLocal()) + "]";
    text.paragraphs.push_back(std::move(title));
    text.paragraphs.emplace_back();
    return text;
}

// "Label: value", or "Label: [None]" when the stored text is empty (the
// encryption of an empty value is not, and prints the label alone).
void AddField(PrintText& text, FieldCipher& cipher, std::string_view label,
              const std::string& stored) {
    std::string line(label);
    line += ": ";
    if (stored.empty()) {
        line += kNone;
    } else {
        std::string plain = cipher.DecryptField(stored);
        line += plain;
        WipeAndClear(plain);
    }
    text.paragraphs.push_back(std::move(line));
}

// Every line of a text as a paragraph of its own: CR LF, a lone CR and a lone
// LF each end a line, and an empty text or a final line break gives an empty
// paragraph, as the text shows.
void AddLines(PrintText& text, std::string_view lines) {
    std::size_t start = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i] != '\r' && lines[i] != '\n') continue;
        text.paragraphs.emplace_back(lines.substr(start, i - start));
        if (lines[i] == '\r' && i + 1 < lines.size() && lines[i + 1] == '\n') ++i;
        start = i + 1;
    }
    text.paragraphs.emplace_back(lines.substr(start));
}

// One password's entry, read by its stored identifier.
void AddEntry(PrintText& text, Session& session, const std::string& passwordID) {
    RecordStore& records = session.records;
    FieldCipher& cipher = session.cipher;
    if (records.ReadPassword(passwordID)) RaiseDataFileError();
    const PasswordBuffer& record = records.Password();
    std::string description = cipher.DecryptField(record.Description);
    text.paragraphs.push_back("Description: " + description);
    WipeAndClear(description);
    AddField(text, cipher, "Username", record.Username);
    AddField(text, cipher, "Password", record.Password);
    AddField(text, cipher, "Internet URL", record.URL);
    AddField(text, cipher, "E-Mail Address", record.Email);
    if (record.Comments.empty()) {
        text.paragraphs.push_back("Comments: " + std::string(kNone));
    } else {
        text.paragraphs.emplace_back("Comments");
        std::string comments = cipher.DecryptField(record.Comments);
        AddLines(text, comments);
        WipeAndClear(comments);
    }
    text.paragraphs.emplace_back(kSeparator);
    records.ClearRecordBuffers();
}

// " Parent > " for every ancestor from the top, then " " and the node's caption.
std::string NodePath(const std::vector<GroupTreeEntry>& tree, std::size_t index) {
    std::string path = " " + tree[index].caption;
    for (int parent = tree[index].parent; parent >= 0; parent = tree[parent].parent) {
        path = " " + tree[parent].caption + " > " + path;
    }
    return path;
}

}  // namespace

PrintText::~PrintText() {
    WipeAndClear(paragraphs);
}

PrintText ComposeAllPasswords(Session& session, const std::vector<GroupTreeEntry>& tree) {
    PrintText text = Titled(session);
    for (std::size_t i = 0; i < tree.size(); ++i) {
        text.paragraphs.push_back(std::string(kHeading) + NodePath(tree, i) + " ***");
        text.paragraphs.emplace_back(kSeparator);
        std::vector<std::string> ids = CollectPasswordIDs(session.lines, {tree[i].storedGroupID});
        ScopedWipe wipeIDs(ids);
        for (const std::string& id : ids) AddEntry(text, session, id);
        text.paragraphs.emplace_back();
    }
    return text;
}

PrintText ComposeGroupPasswords(Session& session, std::string_view groupCaption,
                                const std::vector<std::string>& passwordIDs) {
    PrintText text = Titled(session);
    text.paragraphs.push_back(std::string(kHeading) + std::string(groupCaption));
    text.paragraphs.emplace_back(kSeparator);
    for (const std::string& id : passwordIDs) AddEntry(text, session, id);
    return text;
}

}  // namespace tolvane
