#pragma once
// A signed-on session over a small data file written here, line by line, from
// literal texts (not by the code under test), with the clock fixed at
// 2025-03-07 2:05:09 PM. Every record is stamped 2024-01-02, so a renewed
// date stands out.
//
//   Home    Mail, Bank (expires today, interval 30)
//     Cards Visa, bank (expired 2025-02-01, no interval)
//   Work    VPN (expired 2025-03-01, interval 90), Wiki (expires tomorrow)
//
// Depth-first positions: Home 0, Cards 1, Work 2.

#include <gtest/gtest.h>

#include <QString>
#include <QTemporaryDir>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "app/session/session_state.h"
#include "platform/clock.h"
#include "store/group_tree_seam.h"
#include "store/record_buffers.h"

namespace tolvane::test {

inline constexpr DateTimeParts kNow{2025, 3, 7, 14, 5, 9, 0};
inline constexpr char kNowStamp[] = "2025-03-07 2:05:09 PM";
inline constexpr char kOldStamp[] = "2024-01-02 9:00:00 AM";

class EditingTest : public ::testing::Test {
protected:
    EditingTest();

    std::string E(std::string_view plain) { return session.cipher.EncryptField(plain); }
    std::string D(std::string_view stored) { return session.cipher.DecryptField(stored); }

    // The stored identifier of a sample group or password ("Home", "Visa", "bank", ...).
    const std::string& Id(const std::string& key) const { return ids_.at(key); }
    // Gives a sample record another stored identifier; takes effect with WriteSample.
    void SetId(const std::string& key, std::string id) { ids_[key] = std::move(id); }

    // Writes the sample file and signs on to it.
    void WriteSample();

    // The tree's nodes in depth-first order, as the group tree view gives them.
    std::vector<GroupTreeNode> Nodes() const;

    // The data file as it is on disk now.
    std::string DiskBytes() const;
    // Its password blocks in file order, values as stored.
    std::vector<PasswordBuffer> DiskPasswords() const;
    // Its password blocks decrypted, one line each in file order:
    // group|description|username|password|url|email|expiration|interval|comments.
    std::vector<std::string> DiskView();
    // The header's "TotalPasswords" on disk.
    std::string DiskTotalPasswords() const;
    // The decrypted view line of a sample password as first written.
    std::string SampleViewLine(const std::string& key, const std::string& group = {});

    QTemporaryDir dir;
    FixedClock clock{kNow};
    Session session{clock};
    QString path;

private:
    std::vector<std::string> SampleLines();
    std::string GroupName(const std::string& storedGroupID) const;

    std::map<std::string, std::string> ids_;
};

}  // namespace tolvane::test
