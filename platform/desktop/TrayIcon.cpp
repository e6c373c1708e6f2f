/*
 * Keeps the picture, tooltip and menu given before the icon exists, then hands them to the
 * QSystemTrayIcon that the first show makes. From then on the setters update both the stored
 * values and the icon, and the availability questions go to Qt instead of the host watch and the
 * X11 tray check.
 */
#include "platform/desktop/TrayIcon.h"

#include "platform/x11/EmbeddingTray.h"

#include <QMenu>

TrayIcon::TrayIcon(QObject *parent) : QObject(parent)
{
    connect(&m_hosts, &StatusNotifierHostWatch::Changed, this, &TrayIcon::AvailabilityChanged);
}

TrayIcon::~TrayIcon() = default;

bool TrayIcon::Available() const
{
    if (m_icon)
        return QSystemTrayIcon::isSystemTrayAvailable();
    // A watch with no answer yet counts as a tray, so a slow bus is not taken for a missing one.
    return !m_hosts.Known() || m_hosts.Present() || EmbeddingTrayPresent();
}

bool TrayIcon::AvailableNow() const
{
    if (m_icon)
        return QSystemTrayIcon::isSystemTrayAvailable();
    return StatusNotifierHostRegistered() || EmbeddingTrayPresent();
}

void TrayIcon::setIcon(const QIcon &icon)
{
    m_picture = icon;
    if (m_icon)
        m_icon->setIcon(icon);
}

void TrayIcon::setToolTip(const QString &toolTip)
{
    m_toolTip = toolTip;
    if (m_icon)
        m_icon->setToolTip(toolTip);
}

void TrayIcon::setContextMenu(QMenu *menu)
{
    m_menu = menu;
    if (m_icon)
        m_icon->setContextMenu(menu);
}

void TrayIcon::show()
{
    if (!m_icon) {
        // Asked as Qt asks, as it makes the icon: its answer is Qt's choice.
        m_statusNotifier = StatusNotifierHostRegistered();
        m_icon = std::make_unique<QSystemTrayIcon>(m_picture);
        m_icon->setToolTip(m_toolTip);
        m_icon->setContextMenu(m_menu);
        connect(m_icon.get(), &QSystemTrayIcon::activated, this, &TrayIcon::activated);
    }
    m_icon->show();
}

void TrayIcon::hide()
{
    if (m_icon)
        m_icon->hide();
}
