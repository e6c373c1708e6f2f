#include "platform/desktop/LoginStart.h"

#include "platform/toolkit/AppError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QStandardPaths>

#include <algorithm>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString ProgramName = QStringLiteral("tikotron");

QString CanonicalProgram(const QString &file)
{
    return QFileInfo(file).canonicalFilePath();
}

// The characters for which an argument of Exec must stand in double quotes,
// and those that a backslash escapes inside them.
const QString Reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
const QString EscapedInQuotes = QStringLiteral("\"`$\\");

// Quoted as the desktop entry format allows, a program path with one of these
// is still refused by autostart runners (systemd's generator, dex, LXQt's session).
const QString RefusedByRunners = QStringLiteral("\"`$\\'%");

bool RunnersTake(const QString &path)
{
    return std::none_of(path.begin(), path.end(),
                        [](QChar c) { return c.category() == QChar::Other_Control || RefusedByRunners.contains(c); });
}

// Only for a path that runners take: one with nothing to escape.
QString QuotedArgument(const QString &argument)
{
    if (std::none_of(argument.begin(), argument.end(), [](QChar c) { return Reserved.contains(c); }))
        return argument;
    return u'"' + argument + u'"';
}

// A string value as a desktop entry stores it, unescaped.
QString UnescapedValue(const QString &value)
{
    static const QHash<QChar, QChar> escapes{{u's', u' '}, {u'n', u'\n'}, {u't', u'\t'}, {u'r', u'\r'}, {u'\\', u'\\'}};
    QString plain;
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (value[i] == u'\\' && i + 1 < value.size() && escapes.contains(value[i + 1]))
            plain += escapes.value(value[++i]);
        else
            plain += value[i];
    }
    return plain;
}

// The program that an Exec value starts: its first argument, unquoted.
QString FirstArgument(const QString &exec)
{
    const QString command = UnescapedValue(exec).trimmed();
    const bool quoted = command.startsWith(u'"');
    QString argument;
    for (qsizetype i = quoted ? 1 : 0; i < command.size(); ++i) {
        if (quoted ? command[i] == u'"' : command[i].isSpace())
            break;
        if (quoted && command[i] == u'\\' && i + 1 < command.size() && EscapedInQuotes.contains(command[i + 1]))
            ++i;
        argument += command[i];
    }
    return argument.replace(QStringLiteral("%%"), QStringLiteral("%"));
}

AppError WriteRefused(const QString &path)
{
    return AppError(QStringLiteral("Spouštění po přihlášení nelze přepnout: do souboru %1 nelze zapsat, zůstává, jak byl").arg(path));
}

// The entry exactly as the clock writes it.
QByteArray OwnEntry(const QByteArray &exec)
{
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=Tikotron\n"
           "Comment=Analog desktop clock with an alarm\n"
           "Comment[cs]=Analogové hodiny na plochu s budíkem\n"
           "Exec=" + exec + "\n"
           "Icon=tikotron\n"
           "Terminal=false\n";
}

// The entry's file as lines, so that an edit keeps every line it does not own.
class EntryFile
{
public:
    explicit EntryFile(const QByteArray &bytes) : m_lines(bytes.split('\n'))
    {
        const auto header = std::find_if(m_lines.cbegin(), m_lines.cend(),
                                         [](const QByteArray &line) { return line.trimmed() == "[Desktop Entry]"; });
        m_hasGroup = header != m_lines.cend();
        m_begin = m_end = m_hasGroup ? header - m_lines.cbegin() + 1 : 0;
        while (m_hasGroup && m_end < m_lines.size() && !m_lines[m_end].trimmed().startsWith('['))
            ++m_end;
    }

    bool HasGroup() const { return m_hasGroup; }
    QByteArray Bytes() const { return m_lines.join('\n'); }

    // The keys of the [Desktop Entry] group; of a key given twice, the last.
    QHash<QByteArray, QByteArray> Keys() const
    {
        QHash<QByteArray, QByteArray> keys;
        for (qsizetype i = m_begin; i < m_end; ++i)
            if (!KeyOf(m_lines[i]).isEmpty())
                keys.insert(KeyOf(m_lines[i]), ValueOf(m_lines[i]));
        return keys;
    }

    // Gives the key this value in its first line, drops its other lines, adds it if missing.
    void Set(const QByteArray &key, const QByteArray &value)
    {
        bool set = false;
        for (qsizetype i = m_begin; i < m_end; ++i) {
            if (KeyOf(m_lines[i]) != key)
                continue;
            if (set) {
                Erase(i--);
            } else {
                m_lines[i] = key + '=' + value;
                set = true;
            }
        }
        if (!set)
            Insert(key + '=' + value);
    }

    void RemoveWhere(const QByteArray &key, const QByteArray &value)
    {
        for (qsizetype i = m_begin; i < m_end; ++i)
            if (KeyOf(m_lines[i]) == key && ValueOf(m_lines[i]) == value)
                Erase(i--);
    }

private:
    static QByteArray KeyOf(const QByteArray &line)
    {
        const QByteArray trimmed = line.trimmed();
        const qsizetype equals = trimmed.indexOf('=');
        return trimmed.startsWith('#') || equals <= 0 ? QByteArray() : trimmed.left(equals).trimmed();
    }

    static QByteArray ValueOf(const QByteArray &line) { return line.mid(line.indexOf('=') + 1).trimmed(); }

    void Erase(qsizetype i)
    {
        m_lines.removeAt(i);
        --m_end;
    }

    // After the group's last line that is not blank.
    void Insert(const QByteArray &line)
    {
        qsizetype at = m_end;
        while (at > m_begin && m_lines[at - 1].trimmed().isEmpty())
            --at;
        m_lines.insert(at, line);
        ++m_end;
    }

    QList<QByteArray> m_lines;
    bool m_hasGroup = false;
    qsizetype m_begin = 0;
    qsizetype m_end = 0;
};

// The entry's bytes; none where there is no entry or it cannot be read.
QByteArray EntryBytes()
{
    QFile file(LoginStart::EntryPath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The bytes of an entry about to be changed: one that cannot be read is not taken for none.
QByteArray EntryBytesToChange()
{
    const QFileInfo info(LoginStart::EntryPath());
    if (!info.exists())
        return {};
    QFile file(info.filePath());
    if (!info.isFile() || !file.open(QIODevice::ReadOnly))
        throw WriteRefused(info.filePath());
    return file.readAll();
}

void WriteEntry(const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(LoginStart::EntryPath()).path());
    QSaveFile file(LoginStart::EntryPath());
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) < 0 || !file.commit())
        throw WriteRefused(LoginStart::EntryPath());
}

// A folder of the user's data that only the user can write.
void MakePrivateFolder(const QString &folder)
{
    QDir().mkpath(QFileInfo(folder).path());
    const QByteArray name = QFile::encodeName(folder);
    ::mkdir(name.constData(), 0700);
    struct stat status {};
    if (::lstat(name.constData(), &status) != 0 || !S_ISDIR(status.st_mode) || status.st_uid != ::geteuid()
        || ::chmod(name.constData(), 0700) != 0)
        throw WriteRefused(folder);
}

// A symbolic link with a plain name to the program, replaced in one step.
QString LinkTo(const QString &program)
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + u'/' + ProgramName;
    const QString link = folder + u'/' + ProgramName;
    if (!RunnersTake(link))
        throw AppError(QStringLiteral("Spouštění po přihlášení nelze zapnout: cesta k programu i cesta %1 "
                                      "obsahují některý ze znaků $ \" ' ` \\ %, které programy spouštějící "
                                      "aplikace po přihlášení nepřijmou.").arg(link));
    MakePrivateFolder(folder);
    const QByteArray target = QFile::encodeName(CanonicalProgram(program));
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QByteArray temporary = QFile::encodeName(
            folder + QStringLiteral("/.link-") + QString::number(QRandomGenerator::global()->generate64(), 36));
        if (::symlink(target.constData(), temporary.constData()) != 0) {
            if (errno == EEXIST)
                continue;
            break;
        }
        if (::rename(temporary.constData(), QFile::encodeName(link).constData()) == 0)
            return link;
        ::unlink(temporary.constData());
        break;
    }
    throw WriteRefused(link);
}

} // namespace

LoginStart::LoginStart(QString program) : m_program(std::move(program)) {}

QString LoginStart::EntryPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/autostart/tikotron.desktop");
}

QString LoginStart::Command() const
{
    // Runners look the name up themselves and refuse an awkward path they find.
    const QString onPath = QStandardPaths::findExecutable(ProgramName);
    if (!onPath.isEmpty() && RunnersTake(onPath) && CanonicalProgram(onPath) == CanonicalProgram(m_program))
        return ProgramName;
    const QString program = RunnersTake(m_program) ? m_program : LinkTo(m_program);
    return QuotedArgument(program);
}

bool LoginStart::IsOn() const
{
    const QHash<QByteArray, QByteArray> keys = EntryFile(EntryBytes()).Keys();
    if (keys.value("Hidden") == "true" || keys.value("X-GNOME-Autostart-enabled") == "false")
        return false;
    QString program = FirstArgument(QString::fromUtf8(keys.value("Exec")));
    if (!program.contains(u'/'))
        program = QStandardPaths::findExecutable(program);
    const QString self = CanonicalProgram(m_program);
    return !self.isEmpty() && RunnersTake(program) && CanonicalProgram(program) == self;
}

void LoginStart::SwitchOn() const
{
    const QByteArray exec = Command().toUtf8();
    EntryFile entry(EntryBytesToChange());
    if (entry.HasGroup()) {
        entry.Set("Exec", exec);
        entry.RemoveWhere("Hidden", "true");
        entry.RemoveWhere("X-GNOME-Autostart-enabled", "false");
    } else {
        entry = EntryFile(OwnEntry(exec) + entry.Bytes());
    }
    WriteEntry(entry.Bytes());
}

void LoginStart::SwitchOff() const
{
    const QByteArray bytes = EntryBytesToChange();
    EntryFile entry(bytes);
    if (bytes == OwnEntry(entry.Keys().value("Exec"))) {
        if (!QFile::remove(EntryPath()))
            throw WriteRefused(EntryPath());
    } else if (entry.HasGroup()) {
        entry.Set("Hidden", "true");
        WriteEntry(entry.Bytes());
    }
}
