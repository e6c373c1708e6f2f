/*
 * Turns up the output on which this process's own sound stream plays and later puts the user's
 * level back, by asynchronous requests whose answers arrive in Qt's event loop. RaiseForRing
 * repeats a search until the stream shows up; the level of its sink is then read, recorded in
 * memory and in a file, and raised. Restore reads the level anew, undoes what is still as the ring
 * set it and drops the record. m_ready tells whether requests can be sent, and m_pending counts
 * those whose answers are followed, so that RestoreAndWait knows when to stop.
 */
#include "sound/PulseOutput.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>

#include <pulse/glib-mainloop.h>
#include <pulse/pulseaudio.h>

#include <unistd.h>

namespace {

constexpr int SearchIntervalMs = 200;
constexpr int SearchesPerRound = 50; // a stream that takes longer is not made heard
constexpr int ReconnectMs = 1000;

OutputLevel LevelOf(int mute, const pa_cvolume &volume)
{
    OutputLevel level;
    level.muted = mute != 0;
    for (int channel = 0; channel < volume.channels; ++channel)
        level.volumes << volume.values[channel];
    return level;
}

pa_cvolume VolumeOf(const OutputLevel &level)
{
    pa_cvolume volume;
    pa_cvolume_init(&volume);
    // pa_cvolume holds a fixed array of PA_CHANNELS_MAX values, while a level read from the record
    // file may list more.
    volume.channels = uint8_t(qMin<qsizetype>(level.volumes.size(), PA_CHANNELS_MAX));
    for (int channel = 0; channel < volume.channels; ++channel)
        volume.values[channel] = level.volumes[channel];
    return volume;
}


} // namespace

// Static, since a signal handler has no object to ask. It becomes 1 just before a sink is changed
// and 0 when the record is dropped.
volatile sig_atomic_t PulseOutput::Raising = 0;

PulseOutput::PulseOutput(QString recordPath, QObject *parent) : QObject(parent), m_recordPath(std::move(recordPath))
{
    m_search.setSingleShot(true);
    m_search.setInterval(SearchIntervalMs);
    connect(&m_search, &QTimer::timeout, this, &PulseOutput::findOurStreams);
    m_reconnect.setSingleShot(true);
    m_reconnect.setInterval(ReconnectMs);
    connect(&m_reconnect, &QTimer::timeout, this, &PulseOutput::connectToServer);
    // The same GLib context as Qt's event loop: the server's answers come as events.
    m_loop = pa_glib_mainloop_new(nullptr);
    connectToServer();
}

void PulseOutput::connectToServer()
{
    // A context that failed or ended cannot be connected again, so each attempt makes a new one on
    // the same main loop.
    dropContext();
    pa_proplist *properties = pa_proplist_new();
    pa_proplist_sets(properties, PA_PROP_APPLICATION_NAME, "Tikotron");
    m_context = pa_context_new_with_proplist(pa_glib_mainloop_get_api(m_loop), "Tikotron", properties);
    pa_proplist_free(properties);
    pa_context_set_state_callback(m_context, &PulseOutput::contextChanged, this);
    // NOFAIL: a server that is not there yet is waited for.
    pa_context_connect(m_context, nullptr, PA_CONTEXT_NOFAIL, nullptr);
}

void PulseOutput::dropContext()
{
    if (!m_context)
        return;
    // The callback goes first: disconnecting ends the context, and contextChanged would take that
    // for a lost server and start the reconnect timer.
    pa_context_set_state_callback(m_context, nullptr, nullptr);
    pa_context_disconnect(m_context);
    pa_context_unref(m_context);
    m_context = nullptr;
    m_ready = false;
    // Requests of the old context are not answered any more; counts left standing would keep
    // RestoreAndWait waiting until its time is up.
    m_pending = 0;
    m_raising = false;
}

PulseOutput::~PulseOutput()
{
    // The context uses the loop, so it goes before it. No level is put back here; a record still
    // kept stays in its file.
    dropContext();
    pa_glib_mainloop_free(m_loop);
}

QString PulseOutput::DefaultRecordPath()
{
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    // Without a runtime folder the path is empty, and the level to put back is then kept in memory
    // only.
    return runtime.isEmpty() ? QString() : runtime + QStringLiteral("/tikotron-sound-level");
}

void PulseOutput::contextChanged(pa_context *context, void *self)
{
    auto *output = static_cast<PulseOutput *>(self);
    switch (pa_context_get_state(context)) {
    case PA_CONTEXT_READY:
        // Set before the calls below, which send nothing to the server while it is false.
        output->m_ready = true;
        // A helper before this one died with the output raised.
        if (!output->m_raise) {
            QFile record(output->m_recordPath);
            if (record.open(QIODevice::ReadOnly))
                output->m_raise = OutputRaise::FromText(record.read(4096));
            if (output->m_raise)
                output->Restore();
        }
        if (output->m_wantRaise)
            output->RaiseForRing();
        break;
    case PA_CONTEXT_FAILED:
    case PA_CONTEXT_TERMINATED:
        // A server that restarts: connected again, and a ring's stream made heard again.
        output->m_ready = false;
        // Left to the timer, as connectToServer drops the very context whose callback is running
        // here.
        output->m_reconnect.start();
        break;
    default:
        break;
    }
}

void PulseOutput::RaiseForRing()
{
    m_wantRaise = true;
    m_searches = 0;
    // Without a connection only the wish is noted; contextChanged looks at m_wantRaise once the
    // server is ready.
    if (m_ready)
        findOurStreams();
}

void PulseOutput::findOurStreams()
{
    if (!m_ready || !m_wantRaise)
        return;
    struct Search
    {
        PulseOutput *output;
        bool found = false;
    };
    // On the heap, because the answers come after this method has returned. The callback runs once
    // for each stream and a last time with 'last' set, where the search is deleted.
    auto *search = new Search{this};
    ++m_pending;
    pa_operation *operation = pa_context_get_sink_input_info_list(
        m_context,
        [](pa_context *context, const pa_sink_input_info *info, int last, void *data) {
            auto *search = static_cast<Search *>(data);
            PulseOutput *output = search->output;
            if (last) {
                --output->m_pending;
                // A new stream may not be known to the server yet, so the search is repeated after
                // 200 ms, up to 50 searches or about ten seconds in a round.
                if (!search->found && ++output->m_searches < SearchesPerRound)
                    output->m_search.start();
                if (search->found)
                    output->m_wantRaise = false;
                delete search;
                return;
            }
            const char *pid = pa_proplist_gets(info->proplist, PA_PROP_APPLICATION_PROCESS_ID);
            // Streams of other programs, and those that name no process, are left as they are.
            if (!pid || QByteArray(pid) != QByteArray::number(getpid()))
                return;
            search->found = true;
            // The stream's own level, which a mixer may have muted and the server remembers.
            pa_cvolume full;
            pa_cvolume_set(&full, info->volume.channels, PA_VOLUME_NORM);
            pa_operation_unref(pa_context_set_sink_input_mute(context, info->index, 0, nullptr, nullptr));
            pa_operation_unref(pa_context_set_sink_input_volume(context, info->index, &full, nullptr, nullptr));
            output->raiseSink(info->sink);
        },
        search);
    if (operation)
        pa_operation_unref(operation);
    else {
        // No request went out, so no callback will come to lower the count and delete the search.
        --m_pending;
        delete search;
    }
}

void PulseOutput::raiseSink(quint32 sinkIndex)
{
    // One raise at a time: a second stream would find the output already raised and record that as
    // the user's level. m_raising covers the time until the server answers, when m_raise is still
    // empty.
    if (m_raise || m_raising)
        return;
    m_raising = true;
    ++m_pending;
    pa_operation *operation = pa_context_get_sink_info_by_index(
        m_context, sinkIndex,
        [](pa_context *context, const pa_sink_info *info, int last, void *data) {
            auto *output = static_cast<PulseOutput *>(data);
            if (last) {
                --output->m_pending;
                output->m_raising = false;
                return;
            }
            output->m_raise = OutputRaise::For(QString::fromUtf8(info->name), LevelOf(info->mute, info->volume));
            // The output is heard as it is, so nothing is changed, recorded or reported.
            if (!output->m_raise)
                return;
            // Kept before it is changed: whatever happens next, it can be undone.
            output->keepRecord();
            Raising = 1;
            const pa_cvolume volume = VolumeOf(output->m_raise->set);
            pa_operation_unref(pa_context_set_sink_mute_by_index(context, info->index, 0, nullptr, nullptr));
            pa_operation_unref(pa_context_set_sink_volume_by_index(context, info->index, &volume, nullptr, nullptr));
            emit output->Raised();
        },
        this);
    if (operation)
        pa_operation_unref(operation);
    else {
        --m_pending;
        m_raising = false;
    }
}

void PulseOutput::Restore()
{
    m_wantRaise = false;
    m_search.stop();
    // While the server is away, m_raise and its file both stay.
    if (!m_raise || !m_ready)
        return;
    ++m_pending;
    // Asked by name, since the record may come from an earlier process and a sink's index is not
    // lasting.
    pa_operation *operation = pa_context_get_sink_info_by_name(
        m_context, m_raise->sink.toUtf8().constData(),
        [](pa_context *, const pa_sink_info *info, int last, void *data) {
            auto *output = static_cast<PulseOutput *>(data);
            if (last) {
                --output->m_pending;
                // An output that has gone (unplugged) has nothing left to put back.
                if (last < 0)
                    output->dropRecord();
                return;
            }
            // This runs before the call with 'last' set, so the changes it sends are counted
            // before this request is uncounted, and m_pending does not touch zero between the two
            // steps.
            output->restoreSink(LevelOf(info->mute, info->volume));
        },
        this);
    if (operation)
        pa_operation_unref(operation);
    else
        --m_pending;
}

void PulseOutput::restoreSink(const OutputLevel &now)
{
    // Both are copied out here, because dropRecord below empties m_raise.
    const OutputLevel restored = m_raise->RestoreFrom(now);
    const QByteArray sink = m_raise->sink.toUtf8();
    // The record goes once the server has taken the last change back.
    const auto answered = [](pa_context *, int, void *data) {
        auto *output = static_cast<PulseOutput *>(data);
        --output->m_pending;
        if (--output->m_restoresLeft == 0)
            output->dropRecord();
    };
    // Counted before sending, so that the last answer, not the first, drops the record. If a muted
    // output was raised and nobody touched it since, mute and volumes both differ and two answers
    // are awaited.
    m_restoresLeft = int(restored.muted != now.muted) + int(restored.volumes != now.volumes);
    if (m_restoresLeft == 0)
        dropRecord();
    if (restored.muted != now.muted) {
        ++m_pending;
        pa_operation_unref(pa_context_set_sink_mute_by_name(m_context, sink.constData(), restored.muted, answered, this));
    }
    if (restored.volumes != now.volumes) {
        const pa_cvolume volume = VolumeOf(restored);
        ++m_pending;
        pa_operation_unref(pa_context_set_sink_volume_by_name(m_context, sink.constData(), &volume, answered, this));
    }
}

void PulseOutput::RestoreAndWait(int ms)
{
    Restore();
    QElapsedTimer waited;
    waited.start();
    // The answers are events of this thread's loop, so waiting without processing events would
    // never see them. With nothing pending the loop ends at once.
    while (m_pending > 0 && waited.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
}

void PulseOutput::keepRecord()
{
    if (m_recordPath.isEmpty())
        return;
    // QSaveFile writes aside and replaces the file on commit, so a process that dies midway leaves
    // no half-written record.
    QSaveFile record(m_recordPath);
    if (record.open(QIODevice::WriteOnly)) {
        record.write(m_raise->ToText());
        record.commit();
    }
}

void PulseOutput::dropRecord()
{
    // Emptying m_raise also lets the next ring raise an output again.
    m_raise.reset();
    Raising = 0;
    if (!m_recordPath.isEmpty())
        QFile::remove(m_recordPath);
}
