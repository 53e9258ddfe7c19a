#include "ui/system_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QRandomGenerator>
#include <QTimer>

#include "crypto/md5.h"
#include "platform/secure_wipe_qt.h"

#include <array>
#include <cstdint>

namespace tolvane::ui {

namespace {

constexpr int kKeyWords = 8;  // 256 bits

QByteArray RandomKey() {
    QByteArray key(kKeyWords * int(sizeof(quint32)), Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(key.data()), kKeyWords);
    return key;
}

// Clipboard data that serves its text from a copy of its own and overwrites
// that copy when the clipboard lets go of it (replaced or cleared).
class ClipboardText final : public QMimeData {
public:
    ClipboardText(const QString& text, bool secret) : text_(text) {
        text_.detach();
        if (secret) {
            setData(QString::fromLatin1(kPasswordManagerHintFormat), QByteArray(kSecretHintValue));
            setData(QString::fromLatin1(kConcealedFormat), QByteArray(kSecretHintValue));
        }
    }
    ~ClipboardText() override { WipeAndClear(text_); }

    QStringList formats() const override {
        return QMimeData::formats() << QStringLiteral("text/plain");
    }

protected:
    QVariant retrieveData(const QString& mimeType, QMetaType type) const override {
        if (mimeType == QLatin1String("text/plain")) return text_;
        return QMimeData::retrieveData(mimeType, type);
    }

private:
    QString text_;
};

}  // namespace

QtOneShotTimer::QtOneShotTimer() : timer_(std::make_unique<QTimer>()) {
    timer_->setSingleShot(true);
    QObject::connect(timer_.get(), &QTimer::timeout, [this] {
        if (fire_) fire_();
    });
}

QtOneShotTimer::~QtOneShotTimer() = default;

void QtOneShotTimer::Start(int milliseconds, std::function<void()> fire) {
    fire_ = std::move(fire);
    timer_->start(milliseconds);
}

void QtOneShotTimer::Stop() {
    timer_->stop();
    fire_ = nullptr;
}

SystemClipboard::SystemClipboard(OneShotTimer* timer)
    : key_(RandomKey()),
      ownTimer_(timer ? nullptr : std::make_unique<QtOneShotTimer>()),
      timer_(timer ? *timer : *ownTimer_) {}

SystemClipboard::~SystemClipboard() {
    if (timedClearPending_) ClearOwnText();
    timer_.Stop();
}

void SystemClipboard::PutSecret(const QString& text, int clearAfterSeconds) {
    QGuiApplication::clipboard()->setMimeData(new ClipboardText(text, true));
    Remember(text);
    if (clearAfterSeconds > 0) {
        timedClearPending_ = true;
        timer_.Start(clearAfterSeconds * 1000, [this] { ClearOwnText(); });
    }
}

void SystemClipboard::PutText(const QString& text) {
    QGuiApplication::clipboard()->setMimeData(new ClipboardText(text, false));
    Remember(text);
}

// A new text replaces the old one, and with it any clear that was waiting.
void SystemClipboard::Remember(const QString& text) {
    timer_.Stop();
    timedClearPending_ = false;
    ownDigest_ = Digest(text);
}

bool SystemClipboard::HoldsOwnText() const {
    if (ownDigest_.isEmpty()) return false;
    const QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard->mimeData() || !clipboard->mimeData()->hasText()) return false;
    QString current = clipboard->text();
    const bool own = Digest(current) == ownDigest_;
    WipeAndClear(current);
    return own;
}

void SystemClipboard::ClearOwnText() {
    if (HoldsOwnText()) QGuiApplication::clipboard()->clear();
    timer_.Stop();
    timedClearPending_ = false;
    ownDigest_.clear();
}

// HMAC over MD5, keyed with this run's random key, so the digest says nothing
// about the text to anyone who reads it without the key. It runs on the
// program's own MD5, whose context is wiped when it goes; a library hash would
// free its block buffer, holding the text's last bytes, as it is.
QByteArray SystemClipboard::Digest(const QString& text) const {
    constexpr std::size_t kBlock = 64;
    std::array<std::uint8_t, kBlock> pad{};
    const auto padWith = [&](std::uint8_t mask) {
        for (std::size_t i = 0; i < kBlock; ++i) {
            const auto keyByte =
                i < std::size_t(key_.size()) ? std::uint8_t(key_[qsizetype(i)]) : 0;
            pad[i] = std::uint8_t(keyByte ^ mask);
        }
    };
    padWith(0x36);
    TMD5 inner;
    inner.Update(pad.data(), pad.size());
    inner.Update(text.utf16(), std::size_t(text.size()) * sizeof(char16_t));
    inner.Final();
    padWith(0x5c);
    TMD5 outer;
    outer.Update(pad.data(), pad.size());
    outer.Update(inner.GetDigest().data(), inner.GetDigest().size());
    outer.Final();
    SecureZero(pad.data(), pad.size());
    return QByteArray(reinterpret_cast<const char*>(outer.GetDigest().data()),
                      qsizetype(outer.GetDigest().size()));
}

}  // namespace tolvane::ui
