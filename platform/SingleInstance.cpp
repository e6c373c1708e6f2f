#include "platform/SingleInstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLocalSocket>
#include <QStandardPaths>

namespace {

constexpr int HandOverMilliseconds = 2000;

QString SocketName(const QString &settingsPath)
{
    const QByteArray key = QCryptographicHash::hash(QDir::cleanPath(settingsPath).toUtf8(), QCryptographicHash::Sha256);
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return folder + QStringLiteral("/tikotron-") + QString::fromLatin1(key.toHex().left(16));
}

} // namespace

SingleInstance::SingleInstance(const QString &settingsPath) : m_name(SocketName(settingsPath))
{
    connect(&m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *socket = m_server.nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            socket->disconnectFromServer();
            emit Started();
        }
    });
}

bool SingleInstance::HandOverToRunning()
{
    QLocalSocket socket;
    socket.connectToServer(m_name);
    if (!socket.waitForConnected(HandOverMilliseconds))
        return false;
    socket.disconnectFromServer();
    return true;
}

void SingleInstance::Listen()
{
    // A socket left behind by a clock that was killed would refuse the name.
    QLocalServer::removeServer(m_name);
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    m_server.listen(m_name);
}
