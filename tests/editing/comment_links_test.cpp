// Links in comments: which characters are marked, what the click and the
// launch commands open.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "editing/comment_links.h"
#include "editing/launch_address.h"
#include "editing/link_target.h"
#include "editing_fixture.h"

namespace tolvane::test {
namespace {

// The links of a text as "start+length:target" texts.
std::vector<std::string> Links(const QString& text) {
    std::vector<std::string> found;
    for (const CommentLink& link : FindCommentLinks(text)) {
        found.push_back(std::to_string(link.range.start) + "+" + std::to_string(link.range.length) +
                        ":" + link.target.toStdString());
        EXPECT_EQ(text.mid(link.range.start, link.range.length), link.target);
    }
    return found;
}

TEST(CommentLinks, EachPrefixInAnyCaseMakesATokenALink) {
    for (const char* token :
         {"http://a.example", "HTTPS://a.example", "ftp.a.example", "Ftp://a.example",
          "www.a.example", "file:///tmp/a.txt", "WWW.A.EXAMPLE", "hTtP:x"}) {
        EXPECT_EQ(Links(QString("see ") + token),
                  std::vector<std::string>{"4+" + std::to_string(strlen(token)) + ":" + token})
            << token;
    }
}

TEST(CommentLinks, TokensSplitAtBlanksAndLineBreaks) {
    struct Case {
        const char* text;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        // Exactly the middle word of three.
        {"go to www.a.example now", {"6+13:www.a.example"}},
        // A prefix after the first character does not count.
        {"xhttp://a.example (www.a.example) mail:www.a.example", {}},
        // Without the colon or dot the prefix is not there.
        {"http https ftp www file:/x", {}},
        // A link at the very end of the text runs to its end.
        {"first line\r\nlast http://end.example/path", {"17+23:http://end.example/path"}},
        // Stored line breaks (CR LF) and the pane's (LF) alike end and start tokens.
        {"www.a.example\r\nwww.b.example\nwww.c.example\rok",
         {"0+13:www.a.example", "15+13:www.b.example", "29+13:www.c.example"}},
        // Several blanks; tabs and other control characters are trimmed off a token.
        {"  \twww.a.example\t  ", {"3+13:www.a.example"}},
        // A tab does not split a token, so this one starts with "a".
        {"a\twww.a.example", {}},
        {"", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Links(QString::fromUtf8(c.text)), c.expected) << c.text;
    }
}

TEST(CommentLinks, TheLinkUnderThePointerIsTheOneWhoseCharactersItCovers) {
    const QString text = "go www.a.example now";
    EXPECT_FALSE(CommentLinkAt(text, 0).has_value());
    EXPECT_FALSE(CommentLinkAt(text, 2).has_value());  // the blank before it
    ASSERT_TRUE(CommentLinkAt(text, 3).has_value());
    EXPECT_EQ(CommentLinkAt(text, 15)->target, "www.a.example");
    EXPECT_FALSE(CommentLinkAt(text, 16).has_value());
    EXPECT_FALSE(CommentLinkAt(text, 100).has_value());  // beyond the last character
}

TEST(LinkTarget, WebAndFtpLinksOpenAsAddresses) {
    EXPECT_EQ(CommentLinkUrl("www.a.example/x"), QUrl("http://www.a.example/x"));
    EXPECT_EQ(CommentLinkUrl("ftp.a.example"), QUrl("ftp://ftp.a.example"));
    EXPECT_EQ(CommentLinkUrl("HTTPS://a.example/?q=1"), QUrl("https://a.example/?q=1"));
}

TEST(LinkTarget, FileLinksOpenAFileOrTheFolderPartOfThePath) {
    QTemporaryDir dir;
    const QString root = dir.path();
    ASSERT_TRUE(QDir(root).mkpath("docs/sub"));
    QFile file(root + "/docs/notes.txt");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    struct Case {
        QString link;
        QString opened;  // empty: nothing opens
    };
    const std::vector<Case> cases = {
        {"file://" + root + "/docs/notes.txt", root + "/docs/notes.txt"},
        {"FILE://" + root + "/docs/notes.txt", root + "/docs/notes.txt"},
        // A folder is not a file: the folder that holds it opens.
        {"file://" + root + "/docs/sub", root + "/docs/"},
        {"file://" + root + "/docs/sub/", root + "/docs/sub/"},
        {"file://" + root + "/docs/missing.txt", root + "/docs/"},
        {"file://" + root + "/nowhere/missing.txt", {}},
        {"file://", {}},
    };
    for (const Case& c : cases) {
        const QUrl expected = c.opened.isEmpty() ? QUrl() : QUrl::fromLocalFile(c.opened);
        EXPECT_EQ(CommentLinkUrl(c.link), expected) << c.link.toStdString();
    }
}

TEST(LinkTarget, FolderPartEndsAtTheLastSeparator) {
    EXPECT_EQ(FolderPart("/home/robin/notes.txt"), "/home/robin/");
    EXPECT_EQ(FolderPart("C:\\Data\\Sub"), "C:\\Data\\");
    EXPECT_EQ(FolderPart("C:notes.txt"), "C:");
    EXPECT_EQ(FolderPart("notes.txt"), "");
    EXPECT_EQ(FileLinkPath("file:///tmp/x"), "/tmp/x");
}

class LaunchTest : public EditingTest {};

TEST_F(LaunchTest, LaunchOpensTheAddressWhetherTheCellIsShownOrHidden) {
    const std::string before = DiskBytes();
    // A hidden cell holds the encrypted value.
    const auto expectUrl = [&](const std::string& plain, const QUrl& expected) {
        EXPECT_EQ(LaunchUrlTarget(plain, true, session.cipher), expected) << plain;
        EXPECT_EQ(LaunchUrlTarget(E(plain), false, session.cipher), expected) << plain;
    };
    const auto expectEmail = [&](const std::string& plain, const QUrl& expected) {
        EXPECT_EQ(LaunchEmailTarget(plain, true, session.cipher), expected) << plain;
        EXPECT_EQ(LaunchEmailTarget(E(plain), false, session.cipher), expected) << plain;
    };
    expectUrl("www.mail.example", QUrl("http://www.mail.example"));
    expectUrl("https://bank.example/", QUrl("https://bank.example/"));
    expectUrl("ftp.work.example", QUrl("ftp://ftp.work.example"));
    expectUrl("  ", QUrl());
    expectEmail("alice@mail.example", QUrl("mailto:alice@mail.example"));
    expectEmail("it@work.example ", QUrl("mailto:it@work.example"));
    expectEmail("", QUrl());
    EXPECT_EQ(DiskBytes(), before);
}

}  // namespace
}  // namespace tolvane::test
