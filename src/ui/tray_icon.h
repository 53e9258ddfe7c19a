#pragma once
// The program's icon in the desktop's notification area. The main window
// talks to this interface only; SystemTrayIcon is the real one. Whether the
// desktop has a notification area is asked through a function, so that tests
// on a platform without one can stand in for its presence.

#include <QObject>
#include <QString>

#include <functional>

class QMenu;
class QSystemTrayIcon;
class QTimer;

namespace tolvane::ui {

class TrayIcon : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~TrayIcon() override = default;

    // Whether the desktop offers a notification area right now.
    virtual bool Available() const = 0;
    // The icon present in the notification area (as far as one exists).
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual bool IsShown() const = 0;
    virtual void SetToolTip(const QString& text) = 0;
    virtual QString ToolTip() const = 0;
    // The menu shown at the pointer on a right click; owned by the caller.
    virtual void SetMenu(QMenu* menu) = 0;

signals:
    // A left click (or double click) on the icon.
    void Clicked();
    // The notification area went away while the icon was shown.
    void Lost();
};

// The icon through QSystemTrayIcon. While shown it checks every second that
// the notification area is still there: when it goes, Lost is reported; when
// it comes back, the icon is added to it again.
class SystemTrayIcon final : public TrayIcon {
    Q_OBJECT
public:
    // available: by default QSystemTrayIcon::isSystemTrayAvailable.
    explicit SystemTrayIcon(std::function<bool()> available = {}, QObject* parent = nullptr);
    ~SystemTrayIcon() override;

    bool Available() const override;
    void Show() override;
    void Hide() override;
    bool IsShown() const override { return shown_; }
    void SetToolTip(const QString& text) override;
    QString ToolTip() const override;
    void SetMenu(QMenu* menu) override;

    // The underlying icon, whose activated() signal reports the mouse.
    QSystemTrayIcon& Icon() const { return *icon_; }

private:
    void CheckArea();

    std::function<bool()> available_;
    QSystemTrayIcon* icon_;
    QTimer* watch_;
    bool shown_ = false;
    bool areaPresent_ = false;
};

}  // namespace tolvane::ui
