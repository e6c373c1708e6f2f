#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <utility>

// Keys and their values for one section, written to the file as one save:
// all of them reach it, or none.
class IniUpdate
{
public:
    void WriteString(const QString &key, const QString &value) { m_values.append({key, value}); }
    void WriteInteger(const QString &key, int32_t value) { WriteString(key, QString::number(value)); }
    void WriteBool(const QString &key, bool value) { WriteString(key, value ? QStringLiteral("1") : QStringLiteral("0")); }

    const QList<std::pair<QString, QString>> &Values() const { return m_values; }

private:
    QList<std::pair<QString, QString>> m_values;
};

// One settings file in the Windows profile-file format ([SECTION] lines,
// Key=Value lines). Every read and every write goes to the disk: nothing is
// cached, so an edit made from outside is seen at the next read. Written from
// scratch instead of QSettings, which rewrites, reorders and escapes the whole
// file. The text is Windows-1250, as on Windows; a file that another editor
// wrote in UTF-8, UTF-16 or UTF-32 (with a byte-order mark or without one) is
// read as written and kept so when written. CR, LF and CRLF each end a line,
// in any mixture; each line keeps its own line end.
class IniFile
{
public:
    explicit IniFile(QString path);

    const QString &FileName() const { return m_path; }
    // Whether the existing file allows a write (see WriteString).
    bool Writable() const;
    // Whether the file is missing or can be read: one that exists but cannot be
    // read (no permission, not a regular file, no text: NUL bytes in no
    // UTF-16 or UTF-32 pattern) gives every read its default
    // and refuses every write.
    bool Readable() const;
    // Whether a write keeps 'text' as it is. A Windows-1250 file, which a new
    // file is, holds only what its code page has: it stores "?" for any other
    // character. A UTF-8, UTF-16 or UTF-32 file holds any text; one that cannot
    // be read is left to the write to refuse.
    bool CanHold(QStringView text) const;

    QString ReadString(const QString &section, const QString &key, const QString &defaultValue) const;
    int32_t ReadInteger(const QString &section, const QString &key, int32_t defaultValue) const;
    bool ReadBool(const QString &section, const QString &key, bool defaultValue) const;
    double ReadFloat(const QString &section, const QString &key, double defaultValue) const;

    // Each write reaches the disk before it returns; a refused write throws
    // AppError "Nastavení nelze uložit do souboru <path>: …" and leaves the file as it was. A
    // value (or name) with a line break (CR or LF) or a NUL is refused the
    // same way, with an error naming its key, before anything is written.
    void Write(const QString &section, const IniUpdate &update);
    void WriteString(const QString &section, const QString &key, const QString &value);
    void WriteInteger(const QString &section, const QString &key, int32_t value);
    void WriteBool(const QString &section, const QString &key, bool value);

private:
    QString m_path;
};
