#pragma once

#include <QHash>
#include <QSet>

// Which keys that reach the alarm dialog may answer it. None in its first
// second on the screen; after it, the press of a key that the dialog saw go
// down afresh, and that key's release. A key held down since before the dialog
// came, and any key's auto-repeat, never answers: X11 sends a held key's repeat
// as a release and a press of the same moment, which Qt does not always mark
// as a repeat.
class AnswerKeys
{
public:
    struct Key
    {
        bool press;
        int key;
        bool autoRepeat;
        // The window system's time of the event; 0 when it is not known.
        quint64 timestamp;
    };

    // The dialog appears: no key answers until Settle().
    void Open();
    void Settle();

    // Whether the key event may answer, without taking it into account: for a
    // key's shortcut, asked before its press itself comes.
    bool Passes(const Key &key) const;
    // The same for an event that reaches the dialog, taken into account.
    bool Take(const Key &key);

private:
    bool m_settled = false;
    QSet<int> m_down;               // went down afresh since the dialog settled
    QHash<int, quint64> m_released; // when each key last went up
};
