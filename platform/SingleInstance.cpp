#include "platform/SingleInstance.h"

#include <QCryptographicHash>
#include <QDir>

#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

constexpr int HandOverSeconds = 2;

// A name in the abstract namespace: it always fits an address, whatever the
// length of any folder, and goes with the clock that holds it, killed or not.
// Other users can reach such a name, so both ends check who is at the other.
QByteArray SocketName(const QString &settingsPath)
{
    const QByteArray key = QCryptographicHash::hash(QDir::cleanPath(settingsPath).toUtf8(), QCryptographicHash::Sha256);
    return QByteArray(1, '\0') + "tikotron-" + QByteArray::number(::getuid()) + '-' + key.toHex().left(16);
}

socklen_t MakeAddress(const QByteArray &name, sockaddr_un &address)
{
    address = {};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    return socklen_t(offsetof(sockaddr_un, sun_path) + size_t(name.size()));
}

// Whether the process at the other end of a connected socket is this user's.
bool PeerIsOurs(int socket)
{
    ucred peer{};
    socklen_t length = sizeof peer;
    return ::getsockopt(socket, SOL_SOCKET, SO_PEERCRED, &peer, &length) == 0 && peer.uid == ::getuid();
}

} // namespace

SingleInstance::SingleInstance(const QString &settingsPath) : m_name(SocketName(settingsPath)) {}

SingleInstance::~SingleInstance()
{
    if (m_socket < 0)
        return;
    m_starts.reset();
    ::close(m_socket);
}

// A name that another user holds is no clock of ours: this start goes on.
bool SingleInstance::HandOverToRunning()
{
    sockaddr_un address;
    const socklen_t length = MakeAddress(m_name, address);
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket < 0)
        return false;
    // A running clock whose queue is full must not hold this start for long.
    const timeval bound{HandOverSeconds, 0};
    ::setsockopt(socket, SOL_SOCKET, SO_SNDTIMEO, &bound, sizeof bound);
    const bool handedOver = ::connect(socket, reinterpret_cast<const sockaddr *>(&address), length) == 0 && PeerIsOurs(socket);
    ::close(socket);
    return handedOver;
}

void SingleInstance::Listen()
{
    sockaddr_un address;
    const socklen_t length = MakeAddress(m_name, address);
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (socket < 0)
        return;
    if (::bind(socket, reinterpret_cast<const sockaddr *>(&address), length) != 0 || ::listen(socket, SOMAXCONN) != 0) {
        ::close(socket);
        return;
    }
    m_socket = socket;
    m_starts = std::make_unique<QSocketNotifier>(socket, QSocketNotifier::Read);
    connect(m_starts.get(), &QSocketNotifier::activated, this, &SingleInstance::acceptStarts);
}

// Only a start of this user's brings the clock to the front.
void SingleInstance::acceptStarts()
{
    for (int start; (start = ::accept4(m_socket, nullptr, nullptr, SOCK_CLOEXEC)) >= 0;) {
        const bool ours = PeerIsOurs(start);
        ::close(start);
        if (ours)
            emit Started();
    }
}
