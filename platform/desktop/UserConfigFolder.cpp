/*
 * Builds the folder's path under the user's generic configuration location, without creating it.
 */
#include "platform/desktop/UserConfigFolder.h"

#include <QStandardPaths>

QString UserConfigFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/tikotron");
}
