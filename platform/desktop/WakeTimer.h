#pragma once

#include <QDateTime>
#include <QObject>
#include <QProcess>

// Wakes a suspended machine for the alarm: an alarm timer on the wall clock
// (CLOCK_REALTIME_ALARM), WakeLeadSeconds before the ring so that the machine is
// up and the clock ticking when the alarm's second comes. The clock arms it
// itself where its process has the right (CAP_WAKE_ALARM, given to sessions by
// newer systems); otherwise its small helper tikotron-wake does (see
// wake/WakeProtocol.h), installed with that right. Where neither can, nothing
// is said at a ring: CanWake() tells the settings dialog.
class WakeTimer : public QObject
{
    Q_OBJECT

public:
    static constexpr qint64 WakeLeadSeconds = 120;

    // The helper beside the program by default.
    explicit WakeTimer(QString helperPath = {}, QObject *parent = nullptr);
    ~WakeTimer() override;

    // The next ring, or an invalid time for none: the timer follows it.
    void Aim(const QDateTime &ring);

    // Whether the kernel has alarm timers at all (a real-time clock that can wake).
    static bool KernelCanWake();
    // Whether this clock can arm a wake-up: the kernel can, and the clock or
    // its helper may.
    bool CanWake() const;

    // What the settings say of it: that the computer wakes itself for the alarm,
    // or why it does not.
    QString AbilityText() const;

    // The wall-clock second the machine wakes at for a ring, given the time now.
    static qint64 WakeSecond(qint64 ringSecond, qint64 nowSecond);

signals:
    void CanWakeChanged(bool canWake);

private:
    void send(qint64 wakeSecond);
    void startHelper();
    void readHelper();
    void setHelperMay(bool may);

    QString m_helperPath;
    int m_ownTimer = -1;
    QProcess *m_helper = nullptr;
    bool m_helperMay = false;
    bool m_canWake = false; // as last told
    qint64 m_aimed = -1; // the wake second asked for; 0 for none
};
