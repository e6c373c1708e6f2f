#include "sound/SoundHelper.h"

#include "sound/SoundProtocol.h"

#include <QCoreApplication>
#include <QFileInfo>


SoundHelper::SoundHelper(QObject *parent)
    : QObject(parent), m_program(QCoreApplication::applicationDirPath() + QLatin1Char('/') + QLatin1String(SoundProtocol::HelperName))
{
    m_answerTimer.setSingleShot(true);
    m_answerTimer.setInterval(AnswerTimeoutMs);
    connect(&m_answerTimer, &QTimer::timeout, this,
            [this] { failed(QStringLiteral("program %1 neodpověděl").arg(QLatin1String(SoundProtocol::HelperName))); });
}

// Killed, not asked: a helper hung in the player would keep the clock waiting.
// A killed process ends at once; it is collected here, as the clock closes.
SoundHelper::~SoundHelper()
{
    if (QProcess *process = std::exchange(m_process, nullptr)) {
        process->disconnect(this);
        process->kill();
        process->waitForFinished(300);
    }
}

bool SoundHelper::IsSoundFile(const QString &path)
{
    return QFileInfo(path).isFile();
}

void SoundHelper::Request(const QByteArray &word, const QString &fileName)
{
    m_queue.append(Pending{word, fileName});
    if (!m_busy)
        sendNext();
}

void SoundHelper::Stop()
{
    m_queue.clear();
    if (m_busy) {
        m_busy = false;
        m_answerTimer.stop();
        drop();
    } else if (m_process) {
        m_queue.append(Pending{SoundProtocol::Stop, {}});
        sendNext();
    }
}

void SoundHelper::sendNext()
{
    // A request sent from a handler of Answered may already be on its way.
    if (m_busy || m_queue.isEmpty())
        return;
    if (!m_process)
        start();
    m_busy = true;
    m_answerTimer.start();
    const Pending &next = m_queue.constFirst();
    m_process->write(SoundProtocol::Line(next.word, next.fileName));
}

void SoundHelper::start()
{
    m_process = new QProcess(this);
    QProcess *process = m_process;
    process->setProgram(m_program);
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    connect(process, &QProcess::readyReadStandardOutput, this, &SoundHelper::readAnswers);
    connect(process, &QProcess::finished, this,
            [this, process](int exitCode, QProcess::ExitStatus status) { ended(process, exitCode, status); });
    // Queued: start() may report a helper that cannot start before it returns.
    connect(process, &QProcess::errorOccurred, this, [this, process](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart && process == m_process)
            failed(QStringLiteral("program %1 nelze spustit: %2").arg(m_program, process->errorString()));
    }, Qt::QueuedConnection);
    m_input.clear();
    process->start(QIODevice::ReadWrite);
}

void SoundHelper::readAnswers()
{
    m_input += m_process->readAllStandardOutput();
    for (qsizetype end; (end = m_input.indexOf('\n')) >= 0;) {
        const SoundProtocol::Message message = SoundProtocol::Parse(m_input.left(end));
        m_input.remove(0, end + 1);
        if (message.word == SoundProtocol::Finished) {
            emit Finished();
            continue;
        }
        if (message.word == SoundProtocol::Raised) {
            emit Raised();
            continue;
        }
        if (message.word == SoundProtocol::Away || message.word == SoundProtocol::Back) {
            emit(message.word == SoundProtocol::Away ? ServerAway() : ServerBack());
            continue;
        }
        if (message.word == SoundProtocol::Failed) {
            emit RingFailed(message.argument);
            continue;
        }
        if (!m_busy || m_queue.isEmpty())
            continue;
        m_answerTimer.stop();
        m_busy = false;
        m_retried = false;
        const Pending answered = m_queue.takeFirst();
        if (answered.word != SoundProtocol::Stop)
            emit Answered(answered.word, message.word == SoundProtocol::Ok ? QString() : message.argument);
        sendNext();
    }
    // A helper that writes without line ends would have the clock keep it all.
    if (m_input.size() > SoundProtocol::MaxLineBytes)
        brokeProtocol();
}

void SoundHelper::brokeProtocol()
{
    if (m_busy) {
        failed(QStringLiteral("program %1 porušil protokol: řádek delší než %2 bajtů")
                   .arg(QLatin1String(SoundProtocol::HelperName))
                   .arg(SoundProtocol::MaxLineBytes));
        return;
    }
    drop();
    emit Lost();
}

// The helper hung, ended or could not start while a request waited: it is
// killed and started again for the request, once; after that the request fails.
void SoundHelper::failed(const QString &reason)
{
    if (!m_busy || m_queue.isEmpty())
        return;
    drop();
    m_busy = false;
    m_answerTimer.stop();
    if (!m_retried && m_queue.constFirst().word != SoundProtocol::Stop) {
        m_retried = true;
        sendNext();
        return;
    }
    m_retried = false;
    const Pending answered = m_queue.takeFirst();
    if (answered.word != SoundProtocol::Stop)
        emit Answered(answered.word, reason);
    sendNext();
}

void SoundHelper::ended(QProcess *process, int exitCode, QProcess::ExitStatus status)
{
    process->deleteLater();
    if (process != m_process)
        return;
    m_process = nullptr;
    if (m_busy) {
        failed(status == QProcess::CrashExit ? QStringLiteral("program %1 spadl").arg(QLatin1String(SoundProtocol::HelperName))
                                             : QStringLiteral("program %1 skončil (%2)").arg(QLatin1String(SoundProtocol::HelperName)).arg(exitCode));
    } else if (status == QProcess::CrashExit || exitCode != 0) {
        emit Lost();
    }
}

// Ends the helper without waiting for it: its end is collected later.
void SoundHelper::drop()
{
    QProcess *process = std::exchange(m_process, nullptr);
    if (!process)
        return;
    process->disconnect(this);
    connect(process, &QProcess::finished, process, &QObject::deleteLater);
    if (process->state() == QProcess::NotRunning) {
        process->deleteLater();
        return;
    }
    process->kill();
}
