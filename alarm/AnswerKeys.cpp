#include "alarm/AnswerKeys.h"

#include <Qt>

namespace {

bool IsModifier(int key)
{
    switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
        return true;
    default:
        return false;
    }
}

} // namespace

void AnswerKeys::Open()
{
    m_settled = false;
    m_clicked = false;
    m_down.clear();
    m_released.clear();
    m_lastKey.reset();
}

void AnswerKeys::Settle()
{
    m_settled = true;
}

void AnswerKeys::Clicked()
{
    if (m_settled)
        m_clicked = true;
}

// The window system's times wrap: the difference is taken in its 32 bits.
bool AnswerKeys::quietBefore(const Key &key) const
{
    if (m_clicked || IsModifier(key.key) || key.timestamp == 0 || !m_lastKey)
        return true;
    return quint32(key.timestamp) - *m_lastKey >= QuietMs;
}

bool AnswerKeys::Passes(const Key &key) const
{
    if (!m_settled)
        return false;
    if (!key.press)
        return m_down.contains(key.key);
    const bool repeatPair = key.timestamp != 0 && m_released.value(key.key) == key.timestamp;
    return !key.autoRepeat && !repeatPair && !m_down.contains(key.key) && quietBefore(key);
}

bool AnswerKeys::Take(const Key &key)
{
    const bool passes = Passes(key);
    if (!key.press) {
        m_released.insert(key.key, key.timestamp);
        m_down.remove(key.key);
    } else if (passes) {
        m_down.insert(key.key);
    }
    if (key.timestamp != 0 && !IsModifier(key.key))
        m_lastKey = quint32(key.timestamp);
    return passes;
}
