#include "sound/StreamName.h"

#include <gst/gst.h>

#include <QAudioOutput>

#include <cstring>

namespace {

const char *StreamName = nullptr;
// On a sink: a new stream has started and has not been named yet.
constexpr char Unnamed[] = "tikotron-stream-unnamed";

// The sink opens its stream on the server when the stream's format is known, so
// the name goes with the first buffer of each stream, as a title: the sink
// renames its stream after a title.
GstPadProbeReturn NameStream(GstPad *pad, GstPadProbeInfo *info, gpointer)
{
    GObject *sink = G_OBJECT(GST_PAD_PARENT(pad));
    if (GST_PAD_PROBE_INFO_TYPE(info) & GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM) {
        if (GST_EVENT_TYPE(GST_PAD_PROBE_INFO_EVENT(info)) == GST_EVENT_STREAM_START)
            g_object_set_data(sink, Unnamed, GINT_TO_POINTER(1));
    } else if (g_object_get_data(sink, Unnamed)) {
        g_object_set_data(sink, Unnamed, nullptr);
        gst_pad_send_event(pad, gst_event_new_tag(gst_tag_list_new(GST_TAG_TITLE, StreamName, nullptr)));
    }
    return GST_PAD_PROBE_OK;
}

// Each element a bin takes in: the player's output takes the server's sink when
// it is made and when its device changes.
gboolean WatchSink(GSignalInvocationHint *, guint count, const GValue *arguments, gpointer)
{
    if (count < 2 || !G_VALUE_HOLDS_OBJECT(&arguments[1]))
        return TRUE;
    GstElement *element = GST_ELEMENT(g_value_get_object(&arguments[1]));
    if (!element || std::strcmp(G_OBJECT_TYPE_NAME(element), "GstPulseSink") != 0)
        return TRUE;
    if (GstPad *pad = gst_element_get_static_pad(element, "sink")) {
        gst_pad_add_probe(pad, GstPadProbeType(GST_PAD_PROBE_TYPE_BUFFER | GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM),
                          NameStream, nullptr, nullptr);
        gst_object_unref(pad);
    }
    return TRUE; // and for the sinks to come
}

} // namespace

bool NameSoundStreams(const char *name)
{
    if (StreamName)
        return true;
    // An output loads the player's library and readies GStreamer; its own sink
    // is made before the watch, and it plays nothing.
    QAudioOutput{};
    if (!gst_is_initialized())
        return false;
    StreamName = name;
    g_signal_add_emission_hook(g_signal_lookup("element-added", GST_TYPE_BIN), 0, WatchSink, nullptr, nullptr);
    return true;
}
