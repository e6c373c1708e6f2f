/*
 * Follows each key's presses and releases, so that after Open and Settle only a fresh press and
 * its release pass.
 */
#include "alarm/AnswerKeys.h"

void AnswerKeys::Open()
{
    m_settled = false;
    m_down.clear();
    m_released.clear();
}

void AnswerKeys::Settle()
{
    m_settled = true;
}

bool AnswerKeys::Passes(const Key &key) const
{
    if (!m_settled)
        return false;
    if (!key.press)
        return m_down.contains(key.key);
    const bool repeatPair = key.timestamp != 0 && m_released.value(key.key) == key.timestamp;
    return !key.autoRepeat && !repeatPair && !m_down.contains(key.key);
}

bool AnswerKeys::Take(const Key &key)
{
    // Judged before the records change: a release must still find its key in m_down.
    const bool passes = Passes(key);
    if (!key.press) {
        m_released.insert(key.key, key.timestamp);
        m_down.remove(key.key);
    } else if (passes) {
        m_down.insert(key.key);
    }
    return passes;
}
