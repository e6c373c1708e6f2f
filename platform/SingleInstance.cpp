#include "platform/SingleInstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

constexpr int HandOverSeconds = 2;

QByteArray SocketPath(const QString &settingsPath)
{
    const QByteArray key = QCryptographicHash::hash(QDir::cleanPath(settingsPath).toUtf8(), QCryptographicHash::Sha256);
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return QFile::encodeName(folder + QStringLiteral("/tikotron-") + QString::fromLatin1(key.toHex().left(16)));
}

// False when the path does not fit an address.
bool MakeAddress(const QByteArray &path, sockaddr_un &address)
{
    address = {};
    address.sun_family = AF_UNIX;
    if (size_t(path.size()) >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    return true;
}

} // namespace

SingleInstance::SingleInstance(const QString &settingsPath) : m_path(SocketPath(settingsPath)) {}

SingleInstance::~SingleInstance()
{
    if (m_socket < 0)
        return;
    m_starts.reset();
    ::close(m_socket);
    ::unlink(m_path.constData());
}

bool SingleInstance::HandOverToRunning()
{
    sockaddr_un address;
    if (!MakeAddress(m_path, address))
        return false;
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket < 0)
        return false;
    // A running clock whose queue is full must not hold this start for long.
    const timeval bound{HandOverSeconds, 0};
    ::setsockopt(socket, SOL_SOCKET, SO_SNDTIMEO, &bound, sizeof bound);
    const bool handedOver = ::connect(socket, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0;
    ::close(socket);
    return handedOver;
}

void SingleInstance::Listen()
{
    sockaddr_un address;
    if (!MakeAddress(m_path, address))
        return;
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (socket < 0)
        return;
    // A socket left behind by a clock that was killed would refuse the name.
    ::unlink(m_path.constData());
    if (::bind(socket, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0
        || ::chmod(m_path.constData(), S_IRWXU) != 0 || ::listen(socket, SOMAXCONN) != 0) {
        ::close(socket);
        return;
    }
    m_socket = socket;
    m_starts = std::make_unique<QSocketNotifier>(socket, QSocketNotifier::Read);
    connect(m_starts.get(), &QSocketNotifier::activated, this, &SingleInstance::acceptStarts);
}

void SingleInstance::acceptStarts()
{
    for (int start; (start = ::accept4(m_socket, nullptr, nullptr, SOCK_CLOEXEC)) >= 0;) {
        ::close(start);
        emit Started();
    }
}
