#include "store/block_search.h"

#include <string>

#include "platform/error_message.h"
#include "store/data_file_layout.h"
#include "store/line_store.h"
#include "store/scoped_wipe.h"

namespace tolvane {
namespace {

struct KindTexts {
    std::string_view idKey;
    std::string_view begin;
    std::string_view end;
    std::string_view otherBegin;
    std::string_view otherEnd;
};

KindTexts TextsOf(std::string_view kind) {
    if (kind == kGroupKind) {
        return {"GroupID=", kBeginGroup, kEndGroup, kBeginPassword, kEndPassword};
    }
    return {"PasswordID=", kBeginPassword, kEndPassword, kBeginGroup, kEndGroup};
}

int IdentifierLine(const LineStore& lines, std::string_view id, const KindTexts& texts) {
    std::string key;
    ScopedWipe wipeKey(key);
    key.reserve(texts.idKey.size() + id.size());
    key.append(texts.idKey).append(id);
    return lines.IndexOfLine(key);
}

// Walks up from the identifier line to its block's begin line.
int BeginAbove(const LineStore& lines, int idLine, const KindTexts& texts) {
    for (int i = idLine - 1; i >= 0; --i) {
        const std::string& line = lines.Line(i);
        if (line == texts.begin) return i;
        // The group section comes first, so a "GroupID=" line found first in
        // a password block means no group block holds the identifier.
        if (line == texts.otherBegin) return -1;
        // An end line above means the identifier line lies outside any block:
        // its begin line is missing. Walking on would pick a neighbour's block.
        if (line == texts.end || line == texts.otherEnd) RaiseDataFileError();
    }
    RaiseDataFileError();
}

// Walks down from the identifier line to its block's end line.
int EndBelow(const LineStore& lines, int idLine, const KindTexts& texts) {
    for (int i = idLine + 1; i < lines.Count(); ++i) {
        const std::string& line = lines.Line(i);
        if (line == texts.end) return i;
        // Another block starts before this one ended: the end line is missing,
        // and taking the next block's end would span two records.
        if (line == texts.begin || line == texts.otherBegin || line == texts.otherEnd) {
            RaiseDataFileError();
        }
    }
    RaiseDataFileError();
}

}  // namespace

void RaiseDataFileError() {
    throw TolvaneError(std::string(kDataFileError));
}

int FindBlockBegin(const LineStore& lines, std::string_view id, std::string_view kind) {
    const KindTexts texts = TextsOf(kind);
    const int idLine = IdentifierLine(lines, id, texts);
    return idLine < 0 ? -1 : BeginAbove(lines, idLine, texts);
}

int FindBlockEnd(const LineStore& lines, std::string_view id, std::string_view kind) {
    const KindTexts texts = TextsOf(kind);
    const int idLine = IdentifierLine(lines, id, texts);
    if (idLine < 0) RaiseDataFileError();
    return EndBelow(lines, idLine, texts);
}

BlockRange FindBlock(const LineStore& lines, std::string_view id, std::string_view kind) {
    // One look-up of the identifier line serves both walks.
    const KindTexts texts = TextsOf(kind);
    const int idLine = IdentifierLine(lines, id, texts);
    if (idLine < 0) return {};
    const int first = BeginAbove(lines, idLine, texts);
    if (first < 0) return {};
    return {first, EndBelow(lines, idLine, texts)};
}

}  // namespace tolvane
