#pragma once

#include "platform/desktop/StatusNotifierTray.h"

#include <QIcon>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QSystemTrayIcon>

#include <memory>

class QMenu;

// The program's icon in the desktop's notification area. Qt chooses how to show
// tray icons (as StatusNotifier items over D-Bus, or as X windows embedded in the
// tray) once a program, as the first is made or the first availability asked, and
// keeps that choice: made at the start, before a panel that starts a moment after
// the clock, the icon would never reach that panel. So the icon is made when it
// is first shown; until then, whether a tray is there is followed here, not
// asked of Qt.
class TrayIcon : public QObject
{
    Q_OBJECT

public:
    explicit TrayIcon(QObject *parent = nullptr);
    ~TrayIcon() override;

    // Whether a notification area would take the icon, as far as known now
    // without waiting: until the first answer of the bus, yes.
    bool Available() const;
    // Whether a notification area would take the icon now, asked and waited for
    // as Qt waits as it makes its first icon.
    bool AvailableNow() const;

    void setIcon(const QIcon &icon);
    void setToolTip(const QString &toolTip);
    QString toolTip() const { return m_toolTip; }
    void setContextMenu(QMenu *menu);
    QMenu *contextMenu() const { return m_menu; }
    void show();
    void hide();
    bool isVisible() const { return m_icon && m_icon->isVisible(); }
    // Whether the icon is a StatusNotifier item, known once it is first shown.
    // Such a tray reports a click as an activation and knows no double click.
    bool IsStatusNotifier() const { return m_statusNotifier; }

signals:
    void activated(QSystemTrayIcon::ActivationReason reason);
    // A StatusNotifier host came or went.
    void AvailabilityChanged();

private:
    StatusNotifierHostWatch m_hosts;
    std::unique_ptr<QSystemTrayIcon> m_icon;
    QIcon m_picture;
    QString m_toolTip;
    QPointer<QMenu> m_menu;
    bool m_statusNotifier = false;
};
