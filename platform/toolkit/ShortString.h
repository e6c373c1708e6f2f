/*
 * Holds a QString cut to a fixed maximum length whenever it is built or assigned, so no reader has
 * to check the length.
 */
#pragma once

#include <QString>

// A text of at most 255 characters: assigning a longer text keeps its first 255.
class ShortString
{
public:
    // Counted in QString's UTF-16 units: a character outside the basic plane takes two.
    static constexpr qsizetype MaxLength = 255;

    ShortString() = default;
    ShortString(const QString &text) : m_text(text.left(MaxLength)) {}
    ShortString &operator=(const QString &text)
    {
        m_text = text.left(MaxLength);
        return *this;
    }

    const QString &text() const { return m_text; }
    operator const QString &() const { return m_text; }
    bool isEmpty() const { return m_text.isEmpty(); }
    qsizetype length() const { return m_text.length(); }
    friend bool operator==(const ShortString &, const ShortString &) = default;

private:
    QString m_text;
};
