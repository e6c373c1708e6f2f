#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

// How loud an output (a sound server's sink) is: muted or not, and each
// channel's volume on the server's scale (VolumeNorm is 100 %).
struct OutputLevel
{
    static constexpr quint32 VolumeNorm = 0x10000U;
    // The least a ring plays at: half of full volume.
    static constexpr quint32 Audible = VolumeNorm / 2;

    bool muted = false;
    QList<quint32> volumes;

    quint32 Loudest() const;
    bool operator==(const OutputLevel &) const = default;
};

// What the ring did to an output, kept until the user's level is back: the
// level before the ring and the level the ring set.
struct OutputRaise
{
    QString sink;
    OutputLevel before;
    OutputLevel set;

    // The level that makes 'before' heard: unmuted, and at least Audible on its
    // loudest channel with the balance kept; nothing when it is heard already.
    static std::optional<OutputRaise> For(const QString &sink, const OutputLevel &before);

    // What to put back on an output that now is at 'now': only what the ring set
    // and nobody changed since (a user who turned the volume during the ring keeps it).
    OutputLevel RestoreFrom(const OutputLevel &now) const;

    // Kept as text in a file, so that a helper that died is undone by the next.
    QByteArray ToText() const;
    static std::optional<OutputRaise> FromText(const QByteArray &text);
};
