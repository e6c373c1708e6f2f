#pragma once

#include <QHash>
#include <QSet>
#include <optional>

// Which keys that reach the alarm dialog may answer it. None in its first
// second on the screen; after it, the press of a key that the dialog saw go
// down afresh, and that key's release. A key held down since before the dialog
// came, and any key's auto-repeat, never answers: X11 sends a held key's repeat
// as a release and a press of the same moment, which Qt does not always mark
// as a repeat.
//
// Nor does typing that goes on into the dialog: a window manager may give it
// the keyboard while the user types elsewhere. Until the dialog is clicked, a
// press answers only after a second in which no key reached it (a sleeper's
// first key always does). Modifiers neither answer alone nor break the quiet,
// so that Alt+V after a quiet second answers.
class AnswerKeys
{
public:
    struct Key
    {
        bool press;
        int key;
        bool autoRepeat;
        // The window system's time of the event in milliseconds, wrapping at
        // 2^32 as X11's and Wayland's do; 0 when it is not known.
        quint64 timestamp;
    };

    static constexpr quint32 QuietMs = 1000;

    // The dialog appears: no key answers until Settle().
    void Open();
    void Settle();
    // The user clicked the dialog after its first second: keys answer without
    // a quiet second before them.
    void Clicked();

    // Whether the key event may answer, without taking it into account: for a
    // key's shortcut, asked before its press itself comes.
    bool Passes(const Key &key) const;
    // The same for an event that reaches the dialog, taken into account.
    bool Take(const Key &key);

private:
    bool quietBefore(const Key &key) const;

    bool m_settled = false;
    bool m_clicked = false;
    QSet<int> m_down;               // went down afresh since the dialog settled
    QHash<int, quint64> m_released; // when each key last went up
    std::optional<quint32> m_lastKey; // when the last key other than a modifier reached the dialog
};
