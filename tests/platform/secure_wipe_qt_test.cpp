// Wiping Qt texts: a text's own buffer is overwritten, a buffer shared with
// another copy keeps that copy's value.

#include "platform/secure_wipe_qt.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>

namespace tolvane {
namespace {

TEST(SecureWipeQt, OwnBuffersAreOverwrittenSharedOnesKeepTheOtherCopy) {
    QString text = QString::fromUtf8("pässwörd");
    EXPECT_TRUE(WipeText(text));
    EXPECT_EQ(text, QString(8, u'0'));

    QByteArray bytes("secret", 6);
    EXPECT_TRUE(WipeText(bytes));
    EXPECT_EQ(bytes, QByteArray(6, '0'));

    QString original = QString::fromUtf8("on the clipboard");
    QString copy = original;
    EXPECT_FALSE(WipeText(copy));
    WipeAndClear(copy);
    EXPECT_TRUE(copy.isEmpty());
    EXPECT_EQ(original, QString::fromUtf8("on the clipboard"));

    QString literal = QStringLiteral("literal");
    EXPECT_FALSE(WipeText(literal));  // static text cannot be written
    WipeAndClear(literal);
    EXPECT_TRUE(literal.isEmpty());

    QByteArray owned(300, 'x');
    WipeAndClear(owned);
    EXPECT_TRUE(owned.isEmpty());
    EXPECT_EQ(owned.capacity(), 0);
}

}  // namespace
}  // namespace tolvane
