/*
 * Works out, without touching the sound server, how far to raise a quiet or muted output and what
 * to undo afterwards. For builds the raise from the level found, RestoreFrom compares the level
 * found later with it, and ToText and FromText carry it through a file between processes.
 */
#include "sound/OutputLevel.h"

#include <QStringList>

#include <algorithm>

quint32 OutputLevel::Loudest() const
{
    return volumes.isEmpty() ? 0 : *std::max_element(volumes.begin(), volumes.end());
}

std::optional<OutputRaise> OutputRaise::For(const QString &sink, const OutputLevel &before)
{
    const quint32 loudest = before.Loudest();
    if (!before.muted && loudest >= OutputLevel::Audible)
        return std::nullopt;
    OutputRaise raise{sink, before, before};
    raise.set.muted = false;
    if (loudest < OutputLevel::Audible) {
        // Scaling by the loudest channel keeps the balance: 16384 and 8192 become 32768 and 16384.
        // With all channels at zero there is no balance to keep and nothing to divide by, so each
        // gets Audible.
        for (quint32 &volume : raise.set.volumes)
            volume = loudest == 0 ? OutputLevel::Audible : quint32(quint64(volume) * OutputLevel::Audible / loudest);
    }
    return raise;
}

OutputLevel OutputRaise::RestoreFrom(const OutputLevel &now) const
{
    OutputLevel restored = now;
    // Mute and volumes are judged apart. If the ring unmuted and the user then moved the volume,
    // the mute comes back and the new volume stays.
    if (now.muted == set.muted)
        restored.muted = before.muted;
    if (now.volumes == set.volumes)
        restored.volumes = before.volumes;
    return restored;
}

namespace {

QByteArray LevelText(const OutputLevel &level)
{
    QByteArray text = level.muted ? "muted" : "unmuted";
    for (const quint32 volume : level.volumes)
        text += ' ' + QByteArray::number(volume);
    return text;
}

std::optional<OutputLevel> LevelFrom(const QByteArray &text)
{
    const QList<QByteArray> words = text.split(' ');
    // At least one volume must follow the mute word, so a level without channels is not read back.
    if (words.size() < 2 || (words[0] != "muted" && words[0] != "unmuted"))
        return std::nullopt;
    OutputLevel level;
    level.muted = words[0] == "muted";
    for (qsizetype i = 1; i < words.size(); ++i) {
        bool ok = false;
        const quint32 volume = words[i].toUInt(&ok);
        if (!ok)
            return std::nullopt;
        level.volumes << volume;
    }
    return level;
}

} // namespace

QByteArray OutputRaise::ToText() const
{
    // Percent-encoding keeps a line break in the sink's name from splitting the lines that
    // FromText counts on.
    return "sink " + sink.toUtf8().toPercentEncoding() + "\nbefore " + LevelText(before) + "\nset " + LevelText(set)
        + '\n';
}

std::optional<OutputRaise> OutputRaise::FromText(const QByteArray &text)
{
    const QList<QByteArray> lines = text.split('\n');
    if (lines.size() < 3 || !lines[0].startsWith("sink ") || !lines[1].startsWith("before ")
        || !lines[2].startsWith("set "))
        return std::nullopt;
    const auto before = LevelFrom(lines[1].mid(7));
    const auto set = LevelFrom(lines[2].mid(4));
    if (!before || !set || before->volumes.size() != set->volumes.size())
        return std::nullopt;
    return OutputRaise{QString::fromUtf8(QByteArray::fromPercentEncoding(lines[0].mid(5))), *before, *set};
}
