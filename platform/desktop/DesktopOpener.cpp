#include "platform/desktop/DesktopOpener.h"

namespace {

// The openers still running. Never destroyed: an opener that outlives the
// clock stays where the clock's end finds it, left, not lost.
QList<DesktopOpener *> &RunningOpeners()
{
    static auto *openers = new QList<DesktopOpener *>;
    return *openers;
}

} // namespace

DesktopOpener::DesktopOpener(std::function<void()> failed) : m_failed(std::move(failed))
{
    RunningOpeners().append(this);
    // The viewer may outlive the clock: it keeps the clock's own output, and
    // no pipe of ours that would break when the clock ends.
    m_process.setProcessChannelMode(QProcess::ForwardedChannels);
    m_process.setStandardInputFile(QProcess::nullDevice());
    m_patience.setSingleShot(true);
    m_patience.setInterval(Patience);
    connect(&m_patience, &QTimer::timeout, this, [this] { m_failed = nullptr; });
    connect(&m_process, &QProcess::finished, this,
            [this](int code, QProcess::ExitStatus status) { ended(status == QProcess::NormalExit && code == 0); });
    connect(&m_process, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            ended(false);
    });
}

void DesktopOpener::Open(const QUrl &url, std::function<void()> failed)
{
    // Not owned by any object: one that the clock's end destroyed would kill its viewer.
    auto *opener = new DesktopOpener(std::move(failed));
    opener->m_patience.start();
    // A local file by its path, which every opener takes.
    const QString target = url.isLocalFile() ? url.toLocalFile() : url.toString(QUrl::FullyEncoded);
    opener->m_process.start(QStringLiteral("xdg-open"), {target});
}

int DesktopOpener::Running()
{
    return int(RunningOpeners().size());
}

void DesktopOpener::ended(bool succeeded)
{
    RunningOpeners().removeOne(this);
    if (!succeeded && m_failed)
        m_failed();
    m_failed = nullptr;
    deleteLater();
}
