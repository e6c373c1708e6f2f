/*
 * Gives typed access to one fixed section of the settings file. Each SettingsKey supplies the name
 * and default text, and the calls pass straight to m_file, which holds the values.
 */
#include "settings/SettingsKeys.h"

#include <algorithm>

namespace {

const QString SectionName = Keys::Section.toString();

} // namespace

bool SettingsSection::Flag(const SettingsKey &key) const
{
    // Only a default text of exactly "1" counts as true.
    return m_file.ReadBool(SectionName, key.Name(), key.defaultText == u"1");
}

int32_t SettingsSection::Integer(const SettingsKey &key) const
{
    return Integer(key, key.defaultText.toInt());
}

int32_t SettingsSection::Integer(const SettingsKey &key, int32_t fallback) const
{
    return m_file.ReadInteger(SectionName, key.Name(), fallback);
}

int32_t SettingsSection::Clamped(const SettingsKey &key) const
{
    // The default passes through the clamp as well; with limits 1 to 10, a stored 50 gives 10.
    // std::clamp needs least not above greatest.
    return std::clamp(Integer(key), key.least, key.greatest);
}

double SettingsSection::Float(const SettingsKey &key) const
{
    return m_file.ReadFloat(SectionName, key.Name(), key.defaultText.toDouble());
}

QString SettingsSection::Text(const SettingsKey &key) const
{
    return Text(key, key.defaultText.toString());
}

QString SettingsSection::Text(const SettingsKey &key, const QString &fallback) const
{
    return m_file.ReadString(SectionName, key.Name(), fallback);
}

void SettingsSection::Write(const IniUpdate &update)
{
    m_file.Write(SectionName, update);
}
