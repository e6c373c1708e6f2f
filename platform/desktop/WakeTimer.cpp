#include "platform/desktop/WakeTimer.h"

#include "wake/WakeProtocol.h"

#include <QCoreApplication>
#include <QFile>

#include <ctime>
#include <sys/xattr.h>
#include <sys/timerfd.h>
#include <unistd.h>

WakeTimer::WakeTimer(QString helperPath, QObject *parent)
    : QObject(parent),
      m_helperPath(helperPath.isEmpty()
                       ? QCoreApplication::applicationDirPath() + u'/' + QLatin1String(WakeProtocol::HelperName)
                       : std::move(helperPath))
{
    // Armed wherever the timer can be made; only a kernel with alarm timers
    // makes it wake the machine.
    m_ownTimer = timerfd_create(CLOCK_REALTIME_ALARM, TFD_CLOEXEC);
    // The helper is started with the first alarm; until it says otherwise, its
    // file's capability tells whether it will be able to.
    m_helperMay = getxattr(QFile::encodeName(m_helperPath).constData(), "security.capability", nullptr, 0) > 0;
    m_canWake = CanWake();
}

WakeTimer::~WakeTimer()
{
    if (m_ownTimer >= 0)
        close(m_ownTimer);
    if (m_helper) {
        // Its input's end drops its timer.
        m_helper->closeWriteChannel();
        m_helper->waitForFinished(500);
    }
}

bool WakeTimer::KernelCanWake()
{
    timespec resolution{};
    return clock_getres(CLOCK_REALTIME_ALARM, &resolution) == 0;
}

QString WakeTimer::AbilityText() const
{
    if (!KernelCanWake())
        return QStringLiteral("Počítač se kvůli budíku sám neprobudí: jeho systém neumí budit ze spánku "
                              "(nemá hodiny reálného času pro buzení).");
    if (!CanWake())
        return QStringLiteral("Počítač se kvůli budíku sám neprobudí: pomocný program %1 nemá oprávnění "
                              "CAP_WAKE_ALARM (nainstalujte balíček tikotron, nebo jako správce spusťte "
                              "„setcap cap_wake_alarm+ep %2“).")
            .arg(QLatin1String(WakeProtocol::HelperName), m_helperPath);
    return QStringLiteral("Počítač se kvůli budíku sám probudí ze spánku (uspání) dvě minuty předem.");
}

bool WakeTimer::CanWake() const { return KernelCanWake() && (m_ownTimer >= 0 || m_helperMay); }

qint64 WakeTimer::WakeSecond(qint64 ringSecond, qint64 nowSecond)
{
    const qint64 early = ringSecond - WakeLeadSeconds;
    return early > nowSecond ? early : ringSecond;
}

void WakeTimer::Aim(const QDateTime &ring)
{
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    const qint64 wake = ring.isValid() ? WakeSecond(ring.toSecsSinceEpoch(), now) : 0;
    if (wake == m_aimed)
        return;
    m_aimed = wake;
    send(wake);
}

void WakeTimer::send(qint64 wakeSecond)
{
    if (m_ownTimer >= 0) {
        // Disarmed by a fresh timer, as the helper does: the kernel shows a
        // cancelled alarm timer's old expiry.
        close(m_ownTimer);
        m_ownTimer = timerfd_create(CLOCK_REALTIME_ALARM, TFD_CLOEXEC);
        itimerspec when{};
        when.it_value.tv_sec = time_t(wakeSecond);
        if (wakeSecond && m_ownTimer >= 0)
            timerfd_settime(m_ownTimer, TFD_TIMER_ABSTIME, &when, nullptr);
        return;
    }
    if (!m_helper || m_helper->state() == QProcess::NotRunning)
        startHelper();
    // Written before the helper says it is ready: the pipe holds it until then.
    m_helper->write(wakeSecond ? WakeProtocol::ArmLine(wakeSecond).c_str() : WakeProtocol::DisarmLine().c_str());
}

void WakeTimer::startHelper()
{
    delete m_helper;
    m_helper = new QProcess(this);
    m_helper->setProgram(m_helperPath);
    m_helper->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    connect(m_helper, &QProcess::readyReadStandardOutput, this, &WakeTimer::readHelper);
    connect(m_helper, &QProcess::finished, this, [this] { setHelperMay(false); });
    connect(m_helper, &QProcess::errorOccurred, this, [this] { setHelperMay(false); });
    m_helper->start();
}

void WakeTimer::readHelper()
{
    while (m_helper->canReadLine()) {
        const QByteArray word = m_helper->readLine().trimmed();
        if (word == WakeProtocol::Ready)
            setHelperMay(true);
        else if (word == WakeProtocol::Unable)
            setHelperMay(false);
    }
    // A helper that writes without line ends is no helper of ours.
    if (m_helper->bytesAvailable() > qint64(WakeProtocol::MaxLineLength))
        m_helper->kill();
}

void WakeTimer::setHelperMay(bool may)
{
    m_helperMay = may;
    if (CanWake() == m_canWake)
        return;
    m_canWake = CanWake();
    emit CanWakeChanged(m_canWake);
}
