#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QThread>

// Connects the session or the system bus on a thread of its own, since connecting
// waits for the bus's answer: a hung bus holds only that thread (for libdbus's
// own timeout), never the program. 'connected' runs on the receiver's thread
// with the bus, which Qt then hands out without waiting.
template <typename Connected>
void ConnectBusAside(QDBusConnection::BusType type, QObject *receiver, Connected connected)
{
    const auto bus = [type] {
        return type == QDBusConnection::SystemBus ? QDBusConnection::systemBus() : QDBusConnection::sessionBus();
    };
    QThread *connecting = QThread::create(bus);
    QObject::connect(connecting, &QThread::finished, receiver, [bus, connected] { connected(bus()); });
    QObject::connect(connecting, &QThread::finished, connecting, &QObject::deleteLater);
    connecting->start();
}
