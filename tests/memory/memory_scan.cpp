/*
 * Scans this process's readable memory for copies of a masked secret, and keeps that secret masked
 * everywhere else. CountInMemory maps one private anonymous WorkArea and fills it with the range
 * list from ScannableRanges, which cuts the work area out of any mapping it falls in. It then
 * reads every range through /proc/self/mem into the area's read buffer, a chunk at a time, and
 * hands each chunk to a Matcher that unmasks the secret one byte at a time while it compares.
 * Copies are counted without limit, but only the first kMaxHits are remembered. Their report lines
 * are built only after all reading is done. MaskedSecret stores the secret XORed with kMask, so
 * the object holds no plain copy.
 */
#include "memory_scan.h"

#include <QRandomGenerator>
#include <QtGlobal>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "crypto/secure_wipe.h"

namespace tolvane::test {

namespace {

// Each stored byte is the plain byte XOR this mask, and the same XOR turns it back into the plain
// byte.
constexpr unsigned char kMask = 0x5A;
constexpr std::string_view kAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

// Ranges are read a megabyte at a time. The read buffer has one page spare after the chunk for the
// overlap, and the fallback reads step by the same page size.
constexpr std::size_t kChunk = std::size_t{1} << 20;
constexpr std::size_t kPage = 4096;

// The scan allocates nothing on the heap while it runs: an allocation could
// reuse a freed block that still holds a copy and so hide it. Everything it
// needs lives in one private mapping, left out of the scan, which holds only
// what was read from elsewhere.
constexpr std::size_t kMapsBytes = std::size_t{4} << 20;
// A map with more ranges than this makes the scan fail with -1. Past kMaxHits, copies are still
// counted but not listed.
constexpr std::size_t kMaxRanges = 16384;
constexpr std::size_t kMaxHits = 4096;

// Half-open [begin, end). name is not null-terminated and points into the maps text held in the
// work area, so it is valid only while that area is mapped.
struct Range {
    std::uintptr_t begin;
    std::uintptr_t end;
    const char* name;  // the mapping's path or kind, for the report
    int nameLength;
};

// range indexes WorkArea::ranges, so the report line can name the mapping that holds the copy.
struct Hit {
    std::uintptr_t address;
    bool wide;
    std::size_t range;
};

// Every size is fixed at compile time, so a single mmap covers all the scan's storage.
struct WorkArea {
    unsigned char read[kChunk + kPage];  // a chunk and the overlap into the next
    char maps[kMapsBytes];
    Range ranges[kMaxRanges];
    Hit hits[kMaxHits];
};

// Readable mappings that can hold data the program wrote: anonymous memory,
// the heap and stacks, and writable file mappings (the data and bss of
// libraries). Read-only file mappings hold code and constants; the kernel's
// own pages ([vvar], [vdso], [vsyscall]) hold none of ours.
bool Scannable(std::string_view perms, std::string_view path) {
    // perms is the four-letter field such as "rw-p". Without read permission there is nothing to
    // scan.
    if (perms.size() < 2 || perms[0] != 'r') return false;
    if (path == "[vvar]" || path == "[vvar_vclock]" || path == "[vdso]" || path == "[vsyscall]") {
        return false;
    }
    // Anonymous mappings (empty path) and bracketed kinds such as the heap and stacks are kept
    // whatever their write bit is.
    if (path.empty() || path.front() == '[') return true;
    return perms[1] == 'w';
}

// Parses the hex address fields of the map. OR-ing with 0x20 lowercases a letter, so "1A" and "1a"
// both give 1*16+10 = 26.
std::uintptr_t Hex(std::string_view text) {
    std::uintptr_t value = 0;
    for (const char c : text) {
        value =
            value * 16 + static_cast<std::uintptr_t>(c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10);
    }
    return value;
}

// Splits the next blank-separated field off the front of a line.
std::string_view Field(std::string_view& line) {
    while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
    // When there is no further blank, find gives npos and min takes the rest of the line.
    const std::size_t end = std::min(line.find(' '), line.size());
    const std::string_view field = line.substr(0, end);
    line.remove_prefix(end);
    return field;
}

// Reads /proc/self/maps into the work area and lists the ranges to scan,
// leaving out the work area itself. Returns the number of ranges, or -1 when
// the map cannot be read whole.
long ScannableRanges(WorkArea& work) {
    // The whole map must fit in kMapsBytes. A read error and a full buffer both leave size at the
    // cap, so the function returns -1 instead of scanning a cut-off map.
    const int maps = open("/proc/self/maps", O_RDONLY | O_CLOEXEC);
    if (maps < 0) return -1;
    std::size_t size = 0;
    for (ssize_t got = 1; got > 0 && size < kMapsBytes; size += static_cast<std::size_t>(got)) {
        got = read(maps, work.maps + size, kMapsBytes - size);
        if (got < 0) size = kMapsBytes;  // reported as unreadable below
        if (got <= 0) break;
    }
    close(maps);
    if (size >= kMapsBytes) return -1;

    // The work area is left out because its read buffer holds what the scan copied from elsewhere,
    // including any copies of the secret.
    const auto areaBegin = reinterpret_cast<std::uintptr_t>(&work);
    const std::uintptr_t areaEnd = areaBegin + sizeof(WorkArea);
    std::size_t count = 0;
    // Pieces that end up empty are skipped. Returns false once the table is full, which makes the
    // whole listing fail.
    const auto add = [&](std::uintptr_t begin, std::uintptr_t end, std::string_view name) {
        if (begin >= end || count == kMaxRanges) return count < kMaxRanges;
        work.ranges[count++] = {begin, end, name.data(), static_cast<int>(name.size())};
        return true;
    };
    std::string_view text(work.maps, size);
    while (!text.empty()) {
        const std::size_t lineEnd = std::min(text.find('\n'), text.size());
        std::string_view line = text.substr(0, lineEnd);
        text.remove_prefix(std::min(lineEnd + 1, text.size()));
        const std::string_view span = Field(line);
        const std::string_view perms = Field(line);
        // After offset, device and inode, the rest of the line is the path, which may itself
        // contain blanks.
        for (int skipped = 0; skipped < 3; ++skipped) Field(line);  // offset, device, inode
        while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
        // Unnamed mappings are reported as [anonymous]. Scannable still gets the raw, empty path.
        const std::string_view path = line.empty() ? std::string_view("[anonymous]") : line;
        const std::size_t dash = span.find('-');
        if (dash == std::string_view::npos || !Scannable(perms, line)) continue;
        const std::uintptr_t begin = Hex(span.substr(0, dash));
        const std::uintptr_t end = Hex(span.substr(dash + 1));
        // A mapping 0x1000-0x9000 with the work area at 0x3000-0x5000 becomes the two pieces
        // 0x1000-0x3000 and 0x5000-0x9000.
        const bool fits = end <= areaBegin || begin >= areaEnd
                              ? add(begin, end, path)
                              : add(begin, std::min(end, areaBegin), path) &&
                                    add(std::max(begin, areaEnd), end, path);
        if (!fits) return -1;
    }
    return static_cast<long>(count);
}

// Holds a reference to the masked text, so it must not outlive the MaskedSecret it was built from.
class Matcher {
public:
    explicit Matcher(const std::string& masked) : masked_(masked) {}

    // A UTF-16LE copy takes two bytes per character. That makes it the longest form, so its length
    // is also the read overlap.
    std::size_t WideLength() const { return 2 * masked_.size(); }

    // Calls hit(offset, wide) for every copy that starts before limit and ends
    // within size.
    template <typename Hit>
    void Find(const unsigned char* data, std::size_t size, std::size_t limit, Hit hit) const {
        // Both encodings begin with the same plain first byte, so memchr finds the candidates for
        // both.
        const unsigned char first = static_cast<unsigned char>(masked_[0]) ^ kMask;
        std::size_t pos = 0;
        while (pos < limit) {
            const void* found = std::memchr(data + pos, first, limit - pos);
            if (!found) return;
            pos = static_cast<std::size_t>(static_cast<const unsigned char*>(found) - data);
            if (Narrow(data, size, pos)) hit(pos, false);
            if (Wide(data, size, pos)) hit(pos, true);
            // Advancing one byte, not a whole match, also finds copies that overlap each other.
            ++pos;
        }
    }

private:
    bool Narrow(const unsigned char* data, std::size_t size, std::size_t pos) const {
        // pos is below limit, which is no more than size, so size - pos cannot wrap. A copy
        // running past the bytes read is rejected.
        if (size - pos < masked_.size()) return false;
        for (std::size_t i = 0; i < masked_.size(); ++i) {
            if ((data[pos + i] ^ kMask) != static_cast<unsigned char>(masked_[i])) return false;
        }
        return true;
    }
    bool Wide(const unsigned char* data, std::size_t size, std::size_t pos) const {
        if (size - pos < WideLength()) return false;
        for (std::size_t i = 0; i < masked_.size(); ++i) {
            // Each character sits at an even offset, and its high byte at the odd offset after it
            // must be zero.
            if ((data[pos + 2 * i] ^ kMask) != static_cast<unsigned char>(masked_[i]) ||
                data[pos + 2 * i + 1] != 0) {
                return false;
            }
        }
        return true;
    }

    const std::string& masked_;
};

// %.*s bounds the unterminated mapping name. Lines longer than the buffer are cut at 199
// characters.
std::string HitLine(const Hit& hit, const Range& range) {
    char text[200];
    std::snprintf(text, sizeof text, "0x%" PRIxPTR " %s in %.*s", hit.address,
                  hit.wide ? "UTF-16" : "bytes", range.nameLength, range.name);
    return text;
}

}  // namespace

// Each character is masked as soon as it is drawn, so the plain text is never assembled.
MaskedSecret MaskedSecret::Random(int length) {
    MaskedSecret secret;
    QRandomGenerator* random = QRandomGenerator::system();
    for (int i = 0; i < length; ++i) {
        const char plain = kAlphabet[random->bounded(static_cast<int>(kAlphabet.size()))];
        secret.masked_ += static_cast<char>(static_cast<unsigned char>(plain) ^ kMask);
    }
    return secret;
}

// substr throws std::out_of_range when from is past the end.
MaskedSecret MaskedSecret::Tail(int from) const {
    MaskedSecret tail;
    tail.masked_ = masked_.substr(static_cast<std::size_t>(from));
    return tail;
}

// .at throws for an index outside the secret.
char MaskedSecret::At(int index) const {
    return static_cast<char>(static_cast<unsigned char>(masked_.at(index)) ^ kMask);
}

void MaskedSecret::WithPlain(const std::function<void(std::string& plain)>& use) const {
    std::string plain;
    // A capacity of Length()+1 or more means the appends never reallocate, so no earlier buffer
    // holding part of the plain text is freed unwiped.
    plain.reserve(std::max(32, Length() + 1));  // on the heap, so the wipe reaches it
    for (int i = 0; i < Length(); ++i) plain += At(i);
    use(plain);
    WipeAndClear(plain);
}

// Each UTF-16 code unit is compared with one unmasked character at a time.
bool MaskedSecret::Equals(const QString& text) const {
    if (text.size() != Length()) return false;
    for (int i = 0; i < Length(); ++i) {
        if (text[i].unicode() != static_cast<unsigned char>(At(i))) return false;
    }
    return true;
}

bool MaskedSecret::Equals(std::string_view bytes) const {
    if (bytes.size() != masked_.size()) return false;
    for (int i = 0; i < Length(); ++i) {
        if (bytes[static_cast<std::size_t>(i)] != At(i)) return false;
    }
    return true;
}

// An empty secret gives zero of each without any scan.
MemoryHits CountInMemory(const MaskedSecret& secret, std::vector<std::string>* where) {
    MemoryHits hits;
    if (secret.Length() == 0) return hits;
    const Matcher matcher(secret.Masked());
    const std::size_t overlap = matcher.WideLength();
    // The overlap must fit in the page spare after the chunk. A 2048-character secret needs 4096
    // bytes and passes; one of 2049 characters fails with -1.
    if (overlap > kPage) return {-1, -1};
    // The storage comes from an anonymous mapping rather than the heap.
    void* mapped =
        mmap(nullptr, sizeof(WorkArea), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) return {-1, -1};
    auto& work = *static_cast<WorkArea*>(mapped);
    const long ranges = ScannableRanges(work);
    // /proc/self/mem is opened only when the range listing succeeded.
    const int memory = ranges < 0 ? -1 : open("/proc/self/mem", O_RDONLY | O_CLOEXEC);
    if (memory < 0) {
        munmap(mapped, sizeof(WorkArea));
        return {-1, -1};
    }

    std::size_t recorded = 0;
    // The counts keep rising after the hit table is full; only the recording stops.
    const auto scan = [&](std::uintptr_t address, std::size_t size, std::size_t limit,
                          std::size_t range) {
        matcher.Find(work.read, size, limit, [&](std::size_t offset, bool wide) {
            ++(wide ? hits.utf16 : hits.bytes);
            if (recorded < kMaxHits) work.hits[recorded++] = {address + offset, wide, range};
        });
    };
    for (std::size_t r = 0; r < static_cast<std::size_t>(ranges); ++r) {
        const Range& range = work.ranges[r];
        for (std::uintptr_t at = range.begin; at < range.end; at += kChunk) {
            // Each read takes the chunk plus the overlap, but only copies starting inside the
            // chunk count. For a 16-character secret the overlap is 32 bytes: a copy starting 10
            // bytes before the chunk end is found here, and the next chunk begins after its start,
            // so it is not counted twice.
            const std::size_t want = std::min<std::uintptr_t>(kChunk + overlap, range.end - at);
            const ssize_t got = pread(memory, work.read, want, static_cast<off_t>(at));
            if (got == static_cast<ssize_t>(want)) {
                scan(at, want, std::min(want, kChunk), r);
                continue;
            }
            // Some page of the chunk cannot be read: take it page by page and
            // skip the pages that fail (a copy across such a boundary is missed).
            const std::uintptr_t chunkEnd = std::min<std::uintptr_t>(at + kChunk, range.end);
            for (std::uintptr_t page = at; page < chunkEnd; page += kPage) {
                const std::size_t size = std::min<std::uintptr_t>(kPage, chunkEnd - page);
                if (pread(memory, work.read, size, static_cast<off_t>(page)) ==
                    static_cast<ssize_t>(size)) {
                    scan(page, size, size, r);
                }
            }
        }
    }
    close(memory);
    // The lines are built only after reading, because push_back allocates. The range names still
    // point into the mapped work area at this point.
    if (where) {
        for (std::size_t i = 0; i < recorded; ++i) {
            where->push_back(HitLine(work.hits[i], work.ranges[work.hits[i].range]));
        }
    }
    // Clears the copies of scanned memory that the scan itself made before the area is given back.
    SecureZero(work.read, sizeof work.read);
    munmap(mapped, sizeof(WorkArea));
    return hits;
}

QString Describe(const MemoryHits& hits) {
    return QStringLiteral("%1 single-byte, %2 UTF-16").arg(hits.bytes).arg(hits.utf16);
}

// Each secret gets its own scan. Its where list fills only after that scan has finished reading.
QString CopiesLeft(const char* when, std::initializer_list<NamedSecret> secrets) {
    QString report;
    for (const NamedSecret& named : secrets) {
        std::vector<std::string> where;
        const MemoryHits hits = CountInMemory(named.secret, &where);
        const QString counts =
            QStringLiteral("%1 %2: %3 copies")
                .arg(QString::fromLatin1(when), QString::fromLatin1(named.name), Describe(hits));
        qInfo("%s", qPrintable(counts));
        // Secrets with no copies stay out of the report. A failed scan's -1 counts are not zero,
        // so they are reported.
        if (hits.bytes == 0 && hits.utf16 == 0) continue;
        report += counts + QLatin1Char('\n');
        for (const std::string& line : where) report += QStringLiteral("  %1\n").arg(line.c_str());
    }
    return report;
}

}  // namespace tolvane::test
