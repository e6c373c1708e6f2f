#include "platform/desktop/SingleInstance.h"

#include "platform/desktop/UserConfigFolder.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QThread>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

constexpr int HandOverMilliseconds = 2000;
constexpr int KnockPauseMilliseconds = 20;

// A folder that no other user may enter: this user's own, of mode 700.
bool IsPrivate(int folder)
{
    struct stat status{};
    return ::fstat(folder, &status) == 0 && S_ISDIR(status.st_mode) && status.st_uid == ::getuid()
           && (status.st_mode & 0777) == S_IRWXU;
}

int OpenPrivate(const QByteArray &path, int flags)
{
    const int folder = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | flags);
    if (folder >= 0 && !IsPrivate(folder)) {
        ::close(folder);
        return -1;
    }
    return folder;
}

// The session's runtime folder; where there is no private one, a folder of the
// clock's own in the user's configuration folder (beside the user's settings,
// never a folder beside the program, which other users may share). A folder
// of the wrong owner or mode is not taken, and none is repaired: its files may
// already be open in another user's hands.
int OpenPrivateFolder()
{
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty()) {
        const int folder = OpenPrivate(runtime, 0);
        if (folder >= 0)
            return folder;
    }
    const QString config = UserConfigFolder();
    QDir().mkpath(config);
    const QByteArray own = QFile::encodeName(config + QStringLiteral("/instance"));
    ::mkdir(own.constData(), S_IRWXU);
    return OpenPrivate(own, O_NOFOLLOW);
}

// Through the open folder, so that a path of any length fits an address.
socklen_t MakeAddress(int folder, const QByteArray &name, sockaddr_un &address)
{
    const QByteArray path = "/proc/self/fd/" + QByteArray::number(folder) + '/' + name;
    address = {};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), std::min(size_t(path.size()), sizeof address.sun_path - 1));
    return socklen_t(sizeof address);
}

// Tells the clock listening at the address of this start; false while none
// listens there.
bool Knock(const sockaddr_un &address, socklen_t length)
{
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket < 0)
        return false;
    // A running clock whose queue is full must not hold this start for long.
    const timeval bound{0, KnockPauseMilliseconds * 1000};
    ::setsockopt(socket, SOL_SOCKET, SO_SNDTIMEO, &bound, sizeof bound);
    const bool knocked = ::connect(socket, reinterpret_cast<const sockaddr *>(&address), length) == 0;
    ::close(socket);
    return knocked;
}

} // namespace

SingleInstance::SingleInstance(const QString &settingsPath)
{
    const QByteArray key = QCryptographicHash::hash(QDir::cleanPath(settingsPath).toUtf8(), QCryptographicHash::Sha256);
    const QByteArray stem = "tikotron-" + key.toHex().left(16);
    m_lockName = stem + ".lock";
    m_socketName = stem + ".sock";
}

// The socket goes before the lock: only the lock's holder touches it.
SingleInstance::~SingleInstance()
{
    m_starts.reset();
    if (m_socket >= 0) {
        ::unlinkat(m_folder, m_socketName.constData(), 0);
        ::close(m_socket);
    }
    for (const int descriptor : {m_lock, m_folder}) {
        if (descriptor >= 0)
            ::close(descriptor);
    }
}

// Where the lock is held, a clock of this user's owns the file, and this start
// ends whether or not that clock answers in time; it may be between taking the
// lock and listening.
bool SingleInstance::HandOverToRunning()
{
    if (m_lock >= 0 || takeLock() != Owner::Another)
        return false;
    sockaddr_un address;
    const socklen_t length = MakeAddress(m_folder, m_socketName, address);
    const QDeadlineTimer deadline(HandOverMilliseconds);
    while (!Knock(address, length) && !deadline.hasExpired())
        QThread::msleep(KnockPauseMilliseconds);
    return true;
}

void SingleInstance::Listen()
{
    if (m_starts || (m_lock < 0 && takeLock() != Owner::This) || m_socket < 0)
        return;
    m_starts = std::make_unique<QSocketNotifier>(m_socket, QSocketNotifier::Read);
    connect(m_starts.get(), &QSocketNotifier::activated, this, &SingleInstance::acceptStarts);
}

// The kernel drops the lock of a clock however it ends, so a lock file left
// behind stops no start; the holder listens at once, in place of any socket a
// killed clock left.
SingleInstance::Owner SingleInstance::takeLock()
{
    if (m_folder < 0)
        m_folder = OpenPrivateFolder();
    if (m_folder < 0)
        return Owner::None;
    const int lock = ::openat(m_folder, m_lockName.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC,
                              S_IRUSR | S_IWUSR);
    if (lock < 0)
        return Owner::None;
    if (::flock(lock, LOCK_EX | LOCK_NB) != 0) {
        const bool held = errno == EWOULDBLOCK;
        ::close(lock);
        return held ? Owner::Another : Owner::None;
    }
    m_lock = lock;
    listenBeside();
    return Owner::This;
}

void SingleInstance::listenBeside()
{
    ::unlinkat(m_folder, m_socketName.constData(), 0);
    sockaddr_un address;
    const socklen_t length = MakeAddress(m_folder, m_socketName, address);
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (socket < 0)
        return;
    if (::bind(socket, reinterpret_cast<const sockaddr *>(&address), length) != 0 || ::listen(socket, SOMAXCONN) != 0) {
        ::close(socket);
        return;
    }
    m_socket = socket;
}

// Only this user's starts can reach the socket in the private folder.
void SingleInstance::acceptStarts()
{
    for (int start; (start = ::accept4(m_socket, nullptr, nullptr, SOCK_CLOEXEC)) >= 0;) {
        ::close(start);
        emit Started();
    }
}
