#pragma once

#include <QString>
#include <cstdint>

// One settings file in the Windows profile-file format (Windows-1250 text,
// [SECTION] lines, Key=Value lines). Every read and every write is one key and
// goes to the disk: nothing is cached, so an edit made from outside is seen at
// the next read. Written from scratch instead of QSettings, which rewrites,
// reorders and escapes the whole file.
class IniFile
{
public:
    explicit IniFile(QString path);

    const QString &FileName() const { return m_path; }
    // Whether the existing file allows a write (see WriteString).
    bool Writable() const;

    QString ReadString(const QString &section, const QString &key, const QString &defaultValue) const;
    int32_t ReadInteger(const QString &section, const QString &key, int32_t defaultValue) const;
    bool ReadBool(const QString &section, const QString &key, bool defaultValue) const;
    double ReadFloat(const QString &section, const QString &key, double defaultValue) const;

    // Each write reaches the disk before it returns; a refused write throws
    // AppError "Unable to write to <path>" and leaves the file as it was.
    void WriteString(const QString &section, const QString &key, const QString &value);
    void WriteInteger(const QString &section, const QString &key, int32_t value);
    void WriteBool(const QString &section, const QString &key, bool value);

private:
    QString m_path;
};
