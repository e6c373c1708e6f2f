/*
 * Keeps the desktop entry that starts the program at login. SwitchOn writes the file around the
 * value from Command, SwitchOff removes it, and IsOn reads it back and checks that it still starts
 * this program. Writing quotes the path, doubles "%" and then escapes the value; reading undoes
 * these steps in the reverse order, so a change to one side needs the same change to the other. No
 * state is kept between calls: the file is the only record.
 */
#include "platform/LoginStart.h"

#include "platform/AppError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>
#include <QStandardPaths>

#include <algorithm>

namespace {

const QString ProgramName = QStringLiteral("tikotron");

// Follows symbolic links, so a link on the PATH and the file it leads to compare as the same
// program.
QString CanonicalProgram(const QString &file)
{
    return QFileInfo(file).canonicalFilePath();
}

// The characters for which an argument of Exec must stand in double quotes,
// and those that a backslash escapes inside them.
const QString Reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
const QString EscapedInQuotes = QStringLiteral("\"`$\\");

// A path such as /opt/my clock/tikotron comes back in double quotes because of its space, while
// /usr/bin/tikotron comes back as it is. "%" is left alone here; Command doubles it.
QString QuotedArgument(const QString &argument)
{
    if (std::none_of(argument.begin(), argument.end(), [](QChar c) { return Reserved.contains(c); }))
        return argument;
    QString quoted = QStringLiteral("\"");
    for (QChar c : argument) {
        if (EscapedInQuotes.contains(c))
            quoted += QLatin1Char('\\');
        quoted += c;
    }
    return quoted + QLatin1Char('"');
}

// A string value as a desktop entry stores it, and back.
QString EscapedValue(const QString &value)
{
    // Applied after the quoting, so a backslash that the quoting added is itself doubled: "$" in a
    // path is \$ after QuotedArgument and \\$ in the file.
    QString escaped;
    for (QChar c : value) {
        switch (c.unicode()) {
        case '\\': escaped += QStringLiteral("\\\\"); break;
        case '\n': escaped += QStringLiteral("\\n"); break;
        case '\t': escaped += QStringLiteral("\\t"); break;
        case '\r': escaped += QStringLiteral("\\r"); break;
        default: escaped += c;
        }
    }
    return escaped;
}

QString UnescapedValue(const QString &value)
{
    static const QHash<QChar, QChar> escapes{{u's', u' '}, {u'n', u'\n'}, {u't', u'\t'}, {u'r', u'\r'}, {u'\\', u'\\'}};
    QString plain;
    for (qsizetype i = 0; i < value.size(); ++i) {
        // The index moves past both characters of a pair, so \\n gives a backslash and an "n", not
        // a line break. A backslash before an unknown character, or at the very end, stays as it
        // is.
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
    // The value's escapes must go first: only then do the backslashes that belong to the quoting
    // stand alone.
    const QString command = UnescapedValue(exec).trimmed();
    const bool quoted = command.startsWith(u'"');
    QString argument;
    for (qsizetype i = quoted ? 1 : 0; i < command.size(); ++i) {
        // A quoted argument ends at its closing quote and may hold spaces; an unquoted one ends at
        // the first space.
        if (quoted ? command[i] == u'"' : command[i].isSpace())
            break;
        // Skips the backslash, so that an escaped quote is added as text and does not end the
        // argument.
        if (quoted && command[i] == u'\\' && i + 1 < command.size() && EscapedInQuotes.contains(command[i + 1]))
            ++i;
        argument += command[i];
    }
    return argument.replace(QStringLiteral("%%"), QStringLiteral("%"));
}

// The keys of the entry's [Desktop Entry] group.
QHash<QString, QString> EntryKeys(QFile &file)
{
    QHash<QString, QString> keys;
    bool inEntry = false;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        // Each group header switches reading on or off, so keys of other groups, such as a desktop
        // action's own Exec, do not replace the entry's.
        if (line.startsWith(u'[')) {
            inEntry = line == QLatin1String("[Desktop Entry]");
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        // A line needs at least one character before "=" to count. The first "=" divides it, so
        // the value may contain more of them; a key given twice keeps its last value.
        if (inEntry && equals > 0 && !line.startsWith(u'#'))
            keys.insert(line.left(equals).trimmed(), line.mid(equals + 1).trimmed());
    }
    return keys;
}

AppError WriteRefused()
{
    return AppError(QStringLiteral("Unable to write to ") + LoginStart::EntryPath());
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
    // The bare name is written only if the PATH leads to this very program; another copy installed
    // under that name would otherwise be started at login.
    const QString onPath = QStandardPaths::findExecutable(ProgramName);
    if (!onPath.isEmpty() && CanonicalProgram(onPath) == CanonicalProgram(m_program))
        return ProgramName;
    // In Exec a single "%" begins a field code, so a folder named 50% is written as 50%%.
    return QuotedArgument(m_program).replace(u'%', QStringLiteral("%%"));
}

bool LoginStart::IsOn() const
{
    QFile file(EntryPath());
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QHash<QString, QString> keys = EntryKeys(file);
    // A missing key gives an empty string, which matches neither value, so an entry without these
    // keys counts as switched on.
    if (keys.value(QStringLiteral("Hidden")) == QLatin1String("true")
        || keys.value(QStringLiteral("X-GNOME-Autostart-enabled")) == QLatin1String("false"))
        return false;
    // Command may have written the bare name, which has to be found on the PATH before the files
    // can be compared.
    QString program = FirstArgument(keys.value(QStringLiteral("Exec")));
    if (!program.contains(u'/'))
        program = QStandardPaths::findExecutable(program);
    return !program.isEmpty() && CanonicalProgram(program) == CanonicalProgram(m_program);
}

void LoginStart::SwitchOn() const
{
    const QString text = QStringLiteral("[Desktop Entry]\n"
                                        "Type=Application\n"
                                        "Name=Tikotron\n"
                                        "Comment=Analog desktop clock with an alarm\n"
                                        "Comment[cs]=Analogové hodiny na plochu s budíkem\n"
                                        "Exec=%1\n"
                                        "Icon=tikotron\n"
                                        "Terminal=false\n")
                             .arg(EscapedValue(Command()));
    // The autostart directory may not exist yet. If it cannot be made, opening the file below
    // fails and reports it.
    QDir().mkpath(QFileInfo(EntryPath()).path());
    // The text goes to a temporary file that replaces the entry at commit(), so a failure before
    // that leaves the old entry as it was.
    QSaveFile file(EntryPath());
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0 || !file.commit())
        throw WriteRefused();
}

void LoginStart::SwitchOff() const
{
    QFile file(EntryPath());
    // An entry that is not there is already off, so this is no error.
    if (file.exists() && !file.remove())
        throw WriteRefused();
}
