#pragma once

#include <QByteArray>
#include <QString>

// The conversation between the clock and its sound helper, a program of its own
// beside the clock: the player and the audio libraries under it never come into
// the clock's process, so a hang or a crash among them cannot freeze or end the
// clock. One line each way per message: a word, then, after a space, its one
// argument, percent-encoded so that any file name or message stays on one line.
//
// The clock asks one thing at a time; the helper answers each request with Ok
// or with Error and the player's message:
//   check <file>  can the file be played? (opened and closed again)
//   play <file>   plays the file once
//   ring <file>   plays the file over and over until stop
//   stop          stops what plays
// Unasked, the helper says Finished when a play has run to the end of its file,
// Raised when a ring turned a muted or quiet output up to be heard, Away when
// the sound server has been gone for ServerAwayMs in the middle of a ring,
// Back when the ring is heard again after Away, and Failed with its reason when
// a ring's file could no longer be read for its next round (the ring has then
// stopped, and another sound may be asked for).
// It ends by itself when its input closes, when the clock ends, and once
// nothing has played and nothing was asked for IdleExitMs.
namespace SoundProtocol {

inline constexpr char HelperName[] = "tikotron-sound";
inline constexpr int IdleExitMs = 30000;
// A sound server that restarts is back within this; one away longer is told of.
inline constexpr int ServerAwayMs = 3000;
// No message is longer: a file name of the system's longest path, percent-encoded,
// with the player's message about it. A longer line is no message of this protocol.
inline constexpr qsizetype MaxLineBytes = 64 * 1024;

inline constexpr char Check[] = "check";
inline constexpr char Play[] = "play";
inline constexpr char Ring[] = "ring";
inline constexpr char Stop[] = "stop";
inline constexpr char Ok[] = "ok";
inline constexpr char Error[] = "error";
inline constexpr char Finished[] = "finished";
inline constexpr char Raised[] = "raised";
inline constexpr char Away[] = "away";
inline constexpr char Back[] = "back";
inline constexpr char Failed[] = "failed";

struct Message
{
    QByteArray word;
    QString argument;
};

// One message as a line, its newline included.
inline QByteArray Line(const QByteArray &word, const QString &argument = {})
{
    QByteArray line = word;
    if (!argument.isEmpty())
        line += ' ' + argument.toUtf8().toPercentEncoding();
    return line + '\n';
}

// A line, with or without its newline, as a message.
inline Message Parse(QByteArray line)
{
    if (line.endsWith('\n'))
        line.chop(1);
    const qsizetype space = line.indexOf(' ');
    if (space < 0)
        return {line, {}};
    return {line.left(space), QString::fromUtf8(QByteArray::fromPercentEncoding(line.mid(space + 1)))};
}

} // namespace SoundProtocol
