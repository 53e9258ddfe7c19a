// Speed and memory of the record store on large data files: 2,000 and 20,000
// passwords (100 per group), every value encrypted under Diamond2 (the load
// with full decryption also under Blowfish).
//
// Figures to watch: loading the file and decrypting every value (the work of
// a logon plus the first display), one whole-file save, and the peak memory
// of the load against the file's size. The two sizes show how each operation
// grows with the file.

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/resource.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "crypto/field_cipher.h"
#include "crypto/secure_wipe.h"
#include "platform/clock.h"
#include "platform/error_message.h"
#include "store/atomic_file.h"
#include "store/date_time_text.h"
#include "store/file_identity.h"
#include "store/line_rules.h"
#include "store/line_store.h"
#include "store/random_source.h"
#include "store/record_store.h"

namespace {

using namespace tolvane;

constexpr char kMasterPassword[] = "Master Pa55word!";
constexpr int kPasswordsPerGroup = 100;
const DateTimeParts kNow{2005, 3, 7, 21, 5, 2, 0};

class NullSink : public MessageSink {
public:
    void ShowError(std::string_view, std::string_view) override {}
};

// One signed-on session over a sample file.
struct BenchSession {
    explicit BenchSession(const QString& path, std::string_view cipherName = kDiamond2) {
        cipher.SetSessionCipherName(cipherName);
        cipher.SetSessionKey(cipherName, kMasterPassword);
        random.Seed(1);
        store.SetDataFilePath(path);
    }
    void Load() {
        store.LoadDataFile();
        store.ReadTotalsFromHeader();
    }

    FieldCipher cipher;
    FixedClock clock{kNow};
    RandomSource random;
    LineStore lines;
    RecordStore store{lines, cipher, clock, random};
    NullSink sink;
};

struct Sample {
    QString path;
    qint64 fileBytes = 0;
    std::string middleGroupID;
    std::string lastPasswordID;
};

std::string Line(std::string_view name, std::string_view value) {
    return std::string(name) + "=" + std::string(value);
}

std::string_view CipherOf(std::int64_t arg) {
    return arg == 0 ? kDiamond2 : kBlowfish;
}

// Writes a data file of the given number of passwords, once per size and cipher.
const Sample& SampleFor(int passwords, std::string_view cipherName = kDiamond2) {
    static QTemporaryDir folder;
    static std::map<std::pair<int, std::string_view>, Sample> samples;
    auto found = samples.find({passwords, cipherName});
    if (found != samples.end()) return found->second;

    Sample& sample = samples[{passwords, cipherName}];
    sample.path = folder.filePath(
        QString("user%1-%2.tv").arg(passwords).arg(QString::fromLatin1(cipherName)));
    BenchSession s(sample.path, cipherName);
    auto E = [&](const std::string& plain) { return s.cipher.EncryptField(plain); };
    auto id = [&](int n) { return E(std::to_string(n) + " - " + DateTimeText(kNow)); };
    const std::string created = E(DateTimeText(kNow));
    const int groups = passwords / kPasswordsPerGroup;

    std::vector<std::string> lines = {"[General]",
                                      "FileFormatVersion=4.01",
                                      Line("Encryption", cipherName),
                                      Line("MasterPassword", MasterPasswordDigest(kMasterPassword)),
                                      Line("TotalGroups", std::to_string(groups)),
                                      Line("TotalPasswords", std::to_string(passwords)),
                                      "LastGroup=0",
                                      "",
                                      "[Groups]"};
    std::vector<std::string> groupIDs;
    for (int g = 0; g < groups; ++g) {
        groupIDs.push_back(id(1000000 + g));
        lines.insert(lines.end(), {"--- Beg Group Info ---", Line("GroupID", groupIDs.back()),
                                   Line("ParentGroupID", g % 10 == 0 ? "" : groupIDs[g - g % 10]),
                                   Line("GroupName", E("Group number " + std::to_string(g))),
                                   Line("CreateDate", created), Line("LastUpdated", created),
                                   "--- End Group Info ---"});
    }
    lines.insert(lines.end(), {"[EndGroups]", "", "[Passwords]"});
    for (int p = 0; p < passwords; ++p) {
        const std::string n = std::to_string(p);
        const bool expires = p % 4 == 0;
        sample.lastPasswordID = id(2000000 + p);
        lines.insert(lines.end(),
                     {"--- Beg Password Info ---", Line("PasswordID", sample.lastPasswordID),
                      Line("GroupID", groupIDs[p % groups]),
                      Line("Description", E("Account " + n + " at shop")),
                      Line("Username", E("user" + n)), Line("Password", E("pw" + n + "-Xk29!qLm")),
                      Line("URL", E("https://www.example" + n + ".com/login")),
                      Line("Email", E("user" + n + "@example.com")),
                      Line("ExpirationDate", E(expires ? "2005-04-06" : "")),
                      Line("ExpirationInterval", E(expires ? "30" : "")),
                      Line("Comments", E("Security question: first pet. Answer kept here, #" + n)),
                      Line("CreateDate", created), Line("LastUpdated", created),
                      "--- End Password Info ---"});
    }
    lines.push_back("[EndPasswords]");
    WriteFileAtomically(sample.path, JoinLines(lines));
    sample.fileBytes = QFileInfo(sample.path).size();
    sample.middleGroupID = groupIDs[groups / 2];
    return sample;
}

bool IsEncryptedKey(std::string_view name) {
    static constexpr std::string_view kKeys[] = {
        "GroupID",    "ParentGroupID",  "GroupName",          "CreateDate", "LastUpdated",
        "PasswordID", "Description",    "Username",           "Password",   "URL",
        "Email",      "ExpirationDate", "ExpirationInterval", "Comments"};
    for (std::string_view key : kKeys) {
        if (name == key) return true;
    }
    return false;
}

// Decrypts every encrypted value of the lines, as the first display does.
std::size_t DecryptEveryValue(const LineStore& lines, FieldCipher& cipher) {
    std::size_t plainBytes = 0;
    for (const std::string& line : lines.Lines()) {
        if (!IsEncryptedKey(NameOfLine(line))) continue;
        std::string plain = cipher.DecryptField(ValueOfLine(line));
        plainBytes += plain.size();
        WipeAndClear(plain);
    }
    return plainBytes;
}

void AddFileCounters(benchmark::State& state, const Sample& sample) {
    state.counters["file_MB"] = static_cast<double>(sample.fileBytes) / 1e6;
}

void BM_LoadAndDecryptAll(benchmark::State& state) {
    const std::string_view cipherName = CipherOf(state.range(1));
    const Sample& sample = SampleFor(static_cast<int>(state.range(0)), cipherName);
    BenchSession s(sample.path, cipherName);
    for (auto _ : state) {
        state.PauseTiming();
        s.lines.Wipe();  // a logon starts from an empty store
        state.ResumeTiming();
        s.Load();
        benchmark::DoNotOptimize(DecryptEveryValue(s.lines, s.cipher));
    }
    AddFileCounters(state, sample);
    state.counters["lines"] = s.lines.Count();
}
BENCHMARK(BM_LoadAndDecryptAll)
    ->ArgNames({"passwords", "blowfish"})
    ->Args({2000, 0})
    ->Args({20000, 0})
    ->Args({2000, 1})
    ->Args({20000, 1})
    ->Unit(benchmark::kMillisecond);

void BM_LoadOnly(benchmark::State& state) {
    const Sample& sample = SampleFor(static_cast<int>(state.range(0)));
    BenchSession s(sample.path);
    for (auto _ : state) {
        state.PauseTiming();
        s.lines.Wipe();
        state.ResumeTiming();
        s.Load();
    }
    AddFileCounters(state, sample);
}
BENCHMARK(BM_LoadOnly)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_SaveDataFile(benchmark::State& state) {
    const Sample& sample = SampleFor(static_cast<int>(state.range(0)));
    BenchSession s(sample.path);
    s.Load();
    for (auto _ : state) s.store.SaveDataFile();
    AddFileCounters(state, sample);
}
BENCHMARK(BM_SaveDataFile)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

// The save's check that no other program changed the file, alone: the look
// at the file on disk (its size and time, then its digest) and the digest of
// the bytes just written. BM_SaveDataFile includes it; the ratio of the two
// is what the check adds to every save.
void BM_SaveCheck(benchmark::State& state) {
    const Sample& sample = SampleFor(static_cast<int>(state.range(0)));
    BenchSession s(sample.path);
    s.Load();
    const std::string bytes = JoinLines(s.lines.Lines());
    const FileIdentity known = IdentityOfContent(sample.path, bytes);
    for (auto _ : state) {
        if (!IsStillSameFile(known, sample.path)) state.SkipWithError("seen as changed");
        benchmark::DoNotOptimize(DigestOf(bytes));
    }
    AddFileCounters(state, sample);
}
BENCHMARK(BM_SaveCheck)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

// The save without the check, as a yardstick: the lines joined and written.
void BM_SaveWithoutCheck(benchmark::State& state) {
    const Sample& sample = SampleFor(static_cast<int>(state.range(0)));
    BenchSession s(sample.path);
    s.Load();
    for (auto _ : state) {
        std::string bytes = JoinLines(s.lines.Lines());
        WriteFileAtomically(sample.path, bytes);
        WipeAndClear(bytes);
    }
    AddFileCounters(state, sample);
}
BENCHMARK(BM_SaveWithoutCheck)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_GetPasswordIDsInGroup(benchmark::State& state) {
    const Sample& sample = SampleFor(static_cast<int>(state.range(0)));
    BenchSession s(sample.path);
    s.Load();
    for (auto _ : state) {
        std::vector<std::string> ids =
            s.store.GetPasswordIDsInGroup({sample.middleGroupID}, s.sink);
        if (ids.size() != kPasswordsPerGroup) state.SkipWithError("wrong number of passwords");
        WipeAndClear(ids);
    }
}
BENCHMARK(BM_GetPasswordIDsInGroup)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

// The last password of the file: the look-up scans every line before it.
void BM_ReadPassword(benchmark::State& state) {
    const Sample& sample = SampleFor(static_cast<int>(state.range(0)));
    BenchSession s(sample.path);
    s.Load();
    for (auto _ : state) {
        if (s.store.ReadPassword(sample.lastPasswordID)) state.SkipWithError("not found");
    }
}
BENCHMARK(BM_ReadPassword)->Arg(2000)->Arg(20000)->Unit(benchmark::kMicrosecond);

// A private copy of the sample for benchmarks that change the file.
QString CopyOf(const Sample& sample, const char* suffix) {
    const QString copy = sample.path + suffix;
    QFile::remove(copy);
    QFile::copy(sample.path, copy);
    return copy;
}

// One new password, with its identifier and the save of the whole file.
void BM_AddPassword(benchmark::State& state) {
    const Sample& sample = SampleFor(static_cast<int>(state.range(0)));
    BenchSession s(CopyOf(sample, ".add"));
    s.Load();
    s.store.ReadPassword(sample.lastPasswordID);
    const PasswordBuffer filled = s.store.Password();
    for (auto _ : state) {
        state.PauseTiming();
        s.store.Password() = filled;
        state.ResumeTiming();
        benchmark::DoNotOptimize(s.store.AddPassword(""));
    }
}
BENCHMARK(BM_AddPassword)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

// Deleting a group of 100 passwords saves the file once per password and
// once at the end.
void BM_DeleteGroup(benchmark::State& state) {
    const Sample& sample = SampleFor(static_cast<int>(state.range(0)));
    BenchSession s(CopyOf(sample, ".delete"));
    for (auto _ : state) {
        state.PauseTiming();
        CopyOf(sample, ".delete");
        s.Load();
        const std::vector<GroupTreeNode> tree = {{sample.middleGroupID, 0}};
        state.ResumeTiming();
        s.store.DeleteGroup(sample.middleGroupID, tree, 0);
    }
}
BENCHMARK(BM_DeleteGroup)->Arg(2000)->Arg(20000)->Iterations(2)->Unit(benchmark::kMillisecond);

// Peak resident memory while a logon loads the file and every value is
// decrypted, against the file's size. Free memory goes back to the system and
// the kernel's high-water mark is reset first, so earlier benchmarks do not count.
long StatusKilobytes(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string key;
    long value = 0;
    while (status >> key) {
        if (key == field) {
            status >> value;
            return value;
        }
        status.ignore(1 << 12, '\n');
    }
    return -1;
}

void BM_PeakMemoryOfLoad(benchmark::State& state) {
    const Sample& sample = SampleFor(static_cast<int>(state.range(0)));
    double peakBytes = 0;
    for (auto _ : state) {
        malloc_trim(0);  // so that memory freed earlier cannot hide the peak
        std::ofstream("/proc/self/clear_refs") << "5";
        const long before = StatusKilobytes("VmRSS:");
        BenchSession s(sample.path);
        s.Load();
        benchmark::DoNotOptimize(DecryptEveryValue(s.lines, s.cipher));
        peakBytes = static_cast<double>(StatusKilobytes("VmHWM:") - before) * 1024.0;
    }
    AddFileCounters(state, sample);
    state.counters["peak_MB"] = peakBytes / 1e6;
    state.counters["peak_per_file_byte"] = peakBytes / static_cast<double>(sample.fileBytes);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["process_maxrss_MB"] = static_cast<double>(usage.ru_maxrss) / 1e3;
}
BENCHMARK(BM_PeakMemoryOfLoad)->Arg(2000)->Arg(20000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
