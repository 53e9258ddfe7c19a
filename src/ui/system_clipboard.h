#pragma once
// The one way the program writes the desktop's clipboard. It remembers a keyed
// digest of the last text it put there (never the text), so that clearing
// takes off only what the program put there: text the user has copied since
// from another program is left alone.
//
// A user name or password goes on marked as a secret for clipboard managers
// (they skip such entries in their history) and can be taken off again after
// a number of seconds; ordinary text goes on as plain text only.

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

class QTimer;

namespace tolvane::ui {

// A timer that calls back once; tests replace it to fire without waiting.
class OneShotTimer {
public:
    virtual ~OneShotTimer() = default;
    // Calls fire once after the time, replacing a call still pending.
    virtual void Start(int milliseconds, std::function<void()> fire) = 0;
    virtual void Stop() = 0;
};

class QtOneShotTimer final : public OneShotTimer {
public:
    QtOneShotTimer();
    ~QtOneShotTimer() override;
    void Start(int milliseconds, std::function<void()> fire) override;
    void Stop() override;

private:
    std::unique_ptr<QTimer> timer_;
    std::function<void()> fire_;
};

// The clipboard formats that ask clipboard managers not to keep an entry.
inline constexpr char kPasswordManagerHintFormat[] = "x-kde-passwordManagerHint";
inline constexpr char kConcealedFormat[] = "application/x-nspasteboard-concealed-type";
inline constexpr char kSecretHintValue[] = "secret";

class SystemClipboard {
public:
    // timer null: a real timer of its own.
    explicit SystemClipboard(OneShotTimer* timer = nullptr);
    // A timed clear still pending can no longer wait: it is done now.
    ~SystemClipboard();
    SystemClipboard(const SystemClipboard&) = delete;
    SystemClipboard& operator=(const SystemClipboard&) = delete;

    // Puts a user name or password on the clipboard, marked secret. With
    // clearAfterSeconds above 0 it is taken off after that many seconds if
    // the clipboard still holds it; 0 means it stays.
    void PutSecret(const QString& text, int clearAfterSeconds);
    // Puts ordinary text on the clipboard; any pending timed clear is dropped.
    void PutText(const QString& text);

    // Whether the clipboard still holds the last text put there.
    bool HoldsOwnText() const;
    // Empties the clipboard if it still holds the last text put there, and
    // forgets that text either way.
    void ClearOwnText();
    bool TimedClearPending() const { return timedClearPending_; }

private:
    QByteArray Digest(const QString& text) const;
    void Remember(const QString& text);

    const QByteArray key_;  // random, for this run only
    QByteArray ownDigest_;  // empty: nothing of ours is on the clipboard
    std::unique_ptr<OneShotTimer> ownTimer_;
    OneShotTimer& timer_;
    bool timedClearPending_ = false;
};

}  // namespace tolvane::ui
