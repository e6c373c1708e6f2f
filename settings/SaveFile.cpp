/*
 * Resolves the path to the real file, builds its replacement under a random sibling name and
 * renames that over it. SaveWholeFile drives UnfinishedSave through a fixed order: open,
 * permission bits, bytes, flush, rename, then the folder's own flush. The first failing step ends
 * the save with false, and the destructor takes the sibling away. RemoveUnfinishedSaves recognises
 * leftovers by the same prefix and length that made their names, so both sides must change
 * together.
 */
#include "settings/SaveFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <iterator>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr qsizetype RandomLength = 6;

// ASCII ranges only: QChar's own letter test would also accept letters of other alphabets, which
// the generator does not draw.
bool isLetterOrDigit(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9');
}

QString unfinishedPrefix(const QString &fileName)
{
    return u'.' + fileName + QStringLiteral(".unfinished-save-");
}

bool isUnfinishedSave(const QString &name, const QString &fileName)
{
    // For "a.ini" the prefix has 23 characters, so a match has exactly 29. The size is compared
    // first, which keeps the iterator range below inside the name.
    const QString prefix = unfinishedPrefix(fileName);
    return name.size() == prefix.size() + RandomLength && name.startsWith(prefix)
        && std::all_of(name.cbegin() + prefix.size(), name.cend(), isLetterOrDigit);
}

QString randomLettersAndDigits()
{
    // std::size counts the closing NUL as well: 63 less 1 gives bounded(62), an index from 0 to
    // 61.
    static constexpr char16_t Characters[] = u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString text;
    for (qsizetype i = 0; i < RandomLength; ++i)
        text += QChar(Characters[QRandomGenerator::system()->bounded(int(std::size(Characters)) - 1)]);
    return text;
}

// The file a save replaces: a symbolic link's target, so that the link stays.
QFileInfo savedFile(const QString &path)
{
    const QFileInfo file(path);
    if (file.isSymLink() && !file.canonicalFilePath().isEmpty())
        return QFileInfo(file.canonicalFilePath());
    return file;
}

// The new file beside the saved one, open for writing; removed again unless it
// was put in place.
class UnfinishedSave
{
public:
    explicit UnfinishedSave(const QFileInfo &saved)
    {
        const QString prefix = saved.absolutePath() + u'/' + unfinishedPrefix(saved.fileName());
        // O_EXCL makes a taken name fail with EEXIST, and only that draws another name; any other
        // error would just repeat.
        for (int attempt = 0; attempt < 100 && m_fd < 0; ++attempt) {
            m_name = QFile::encodeName(prefix + randomLettersAndDigits());
            // 0666 less the umask: the mode of any new file of the user.
            m_fd = ::open(m_name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (m_fd < 0 && errno != EEXIST)
                break;
        }
    }
    ~UnfinishedSave()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        if (!m_placed && !m_name.isEmpty())
            ::unlink(m_name.constData());
    }
    UnfinishedSave(const UnfinishedSave &) = delete;
    UnfinishedSave &operator=(const UnfinishedSave &) = delete;

    bool isOpen() const { return m_fd >= 0; }
    bool setMode(mode_t mode) { return ::fchmod(m_fd, mode) == 0; }

    bool write(QByteArrayView bytes)
    {
        while (!bytes.isEmpty()) {
            // The system may take fewer bytes than offered: of 10 with 4 written, the last 6 go
            // round again.
            const ssize_t written = ::write(m_fd, bytes.data(), size_t(bytes.size()));
            if (written < 0 && errno == EINTR)
                continue;
            if (written <= 0)
                return false;
            bytes = bytes.sliced(written);
        }
        return true;
    }

    // Flushed to the disk and closed, then renamed over the saved file.
    bool putInPlaceOf(const QFileInfo &saved)
    {
        const int fd = std::exchange(m_fd, -1);
        // The flush comes before the rename; otherwise a power cut could leave the saved name on a
        // file whose bytes never arrived.
        if (::fsync(fd) != 0 || ::close(fd) != 0)
            return false;
        m_placed = ::rename(m_name.constData(), QFile::encodeName(saved.absoluteFilePath()).constData()) == 0;
        return m_placed;
    }

private:
    QByteArray m_name;
    int m_fd = -1;
    bool m_placed = false;
};

// The rename that puts the new file in place is durable only once the
// folder's entry has reached the disk as well.
void syncFolder(const QString &folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

bool SaveWholeFile(const QString &path, const QByteArray &bytes)
{
    const QFileInfo saved = savedFile(path);
    struct stat old = {};
    const bool exists = ::stat(QFile::encodeName(saved.absoluteFilePath()).constData(), &old) == 0;
    UnfinishedSave file(saved);
    // The old mode is set before the first byte is written, so a private file's text does not pass
    // through a file open to others.
    if (!file.isOpen() || (exists && !file.setMode(old.st_mode & 0777)) || !file.write(bytes)
        || !file.putInPlaceOf(saved))
        return false;
    syncFolder(saved.absolutePath());
    return true;
}

void RemoveUnfinishedSaves(const QString &path)
{
    // Leftovers lie beside a link's target, so the link is resolved here just as in the save.
    const QFileInfo saved = savedFile(path);
    QDir folder = saved.dir();
    for (const QString &name : folder.entryList(QDir::Files | QDir::Hidden | QDir::NoSymLinks)) {
        if (isUnfinishedSave(name, saved.fileName()))
            folder.remove(name);
    }
}
