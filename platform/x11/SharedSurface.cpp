/*
 * Makes an image in memory mapped by both this process and the X server, and shows it with put
 * requests that carry only coordinates. Make releases the earlier segment first, then falls back
 * to an ordinary image when a condition for sharing fails. What it records in m_shared is what
 * Holds compares against, Show draws from and release gives back, so one shared image at a time is
 * held.
 */
#include "platform/x11/SharedSurface.h"

#include "platform/x11/Xcb.h"

#include <QWindow>

#include <xcb/shm.h>

#include <sys/mman.h>
#include <unistd.h>

namespace {

using Xcb::Owned;

// Shared memory handed over as a file descriptor: version 1.2 of the extension.
bool SharesMemoryByDescriptor(xcb_connection_t *connection)
{
    // xcb keeps this reply in its own cache and frees it itself, so it is not wrapped in Owned.
    const xcb_query_extension_reply_t *extension = xcb_get_extension_data(connection, &xcb_shm_id);
    if (!extension || !extension->present)
        return false;
    const auto version = Owned(xcb_shm_query_version_reply(connection, xcb_shm_query_version(connection), nullptr));
    return version && (version->major_version > 1 || (version->major_version == 1 && version->minor_version >= 2));
}

const xcb_visualtype_t *VisualOf(xcb_connection_t *connection, xcb_visualid_t id)
{
    for (auto screens = xcb_setup_roots_iterator(xcb_get_setup(connection)); screens.rem; xcb_screen_next(&screens))
        for (auto depths = xcb_screen_allowed_depths_iterator(screens.data); depths.rem; xcb_depth_next(&depths))
            for (auto visuals = xcb_depth_visuals_iterator(depths.data); visuals.rem; xcb_visualtype_next(&visuals))
                if (visuals.data->visual_id == id)
                    return visuals.data;
    return nullptr;
}

// Depth and storage size differ: pixels of depth 24 may take 32 bits or be packed in 24, and only
// the former fits Format_RGB32. 0 when the server lists no such depth.
int BitsPerPixel(xcb_connection_t *connection, uint8_t depth)
{
    for (auto formats = xcb_setup_pixmap_formats_iterator(xcb_get_setup(connection)); formats.rem;
         xcb_format_next(&formats))
        if (formats.data->depth == depth)
            return formats.data->bits_per_pixel;
    return 0;
}

// The window's depth where its pixels are laid out as Format_RGB32's: four bytes,
// blue first, red in the third; 0 otherwise.
uint8_t RGB32Depth(xcb_connection_t *connection, xcb_window_t window)
{
    const auto attributes =
        Owned(xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, window), nullptr));
    const auto geometry = Owned(xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr));
    if (!attributes || !geometry || xcb_get_setup(connection)->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST)
        return 0;
    const xcb_visualtype_t *visual = VisualOf(connection, attributes->visual);
    const bool rgb = visual && visual->_class == XCB_VISUAL_CLASS_TRUE_COLOR && visual->red_mask == 0xff0000
                     && visual->green_mask == 0xff00 && visual->blue_mask == 0xff;
    const bool depthFits = geometry->depth == 24 || geometry->depth == 32;
    return rgb && depthFits && BitsPerPixel(connection, geometry->depth) == 32 ? geometry->depth : 0;
}

// What munmap needs, on the heap because QImage passes its cleanup function a single pointer.
struct Mapping
{
    void *address;
    size_t bytes;
};

void Unmap(void *mapping)
{
    const auto *map = static_cast<Mapping *>(mapping);
    munmap(map->address, map->bytes);
    delete map;
}

} // namespace

SharedSurface::~SharedSurface()
{
    release();
}

QImage SharedSurface::Make(const QWindow &window, QSize size)
{
    release();
    QImage ordinary(size, QImage::Format_RGB32);
    xcb_connection_t *connection = Xcb::Connection();
    static const bool shares = connection && SharesMemoryByDescriptor(connection);
    // The handle is checked before winId is called, which would create a native window where there
    // is none.
    if (!shares || !window.handle() || size.isEmpty())
        return ordinary;
    const auto id = xcb_window_t(window.winId());
    const uint8_t depth = RGB32Depth(connection, id);
    if (depth == 0)
        return ordinary;

    const qsizetype bytes = ordinary.sizeInBytes();
    const int fd = memfd_create("tikotron-face", MFD_CLOEXEC);
    if (fd < 0)
        return ordinary;
    // A new memfd is empty, so it gets its size first: touching a mapping past the file's end
    // raises SIGBUS. MAP_SHARED lets the server see what is drawn here.
    void *memory = ftruncate(fd, bytes) == 0 ? mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0) : MAP_FAILED;
    if (memory == MAP_FAILED) {
        close(fd);
        return ordinary;
    }
    // The image unmaps the memory when its last copy goes; the server keeps its own map.
    QImage shared(static_cast<uchar *>(memory), size.width(), size.height(), ordinary.bytesPerLine(),
                  QImage::Format_RGB32, &Unmap, new Mapping{memory, size_t(bytes)});
    // The checked attach waits for the server's answer, so a refusal is known before the image is
    // handed out; 'shared' then unmaps the memory as it goes out of scope. The final 1 attaches
    // the segment read-only for the server.
    const uint32_t segment = xcb_generate_id(connection);
    // The connection closes the descriptor once it is sent.
    if (const auto error = Owned(xcb_request_check(connection, xcb_shm_attach_fd_checked(connection, segment, fd, 1))))
        return ordinary;
    // Filled in only after the attach succeeded: non-null pixels mean that there is a segment and
    // a graphics context to free.
    m_shared = {id, segment, xcb_generate_id(connection), depth, shared.constBits()};
    xcb_create_gc(connection, m_shared.gc, id, 0, nullptr);
    return shared;
}

bool SharedSurface::Holds(const QImage &image) const
{
    return m_shared.pixels && image.constBits() == m_shared.pixels;
}

bool SharedSurface::Show(const QWindow &window, const QImage &image, const QRegion &deviceRegion)
{
    if (!Holds(image) || !window.handle() || xcb_window_t(window.winId()) != m_shared.window)
        return false;
    xcb_connection_t *connection = Xcb::Connection();
    // The server works out the line length from the full image width: 100 pixels at 32 bits make
    // 400 bytes, as in the image.
    for (const QRect &rect : deviceRegion)
        xcb_shm_put_image(connection, m_shared.window, m_shared.gc, image.width(), image.height(), rect.x(), rect.y(),
                          rect.width(), rect.height(), rect.x(), rect.y(), m_shared.depth, XCB_IMAGE_FORMAT_Z_PIXMAP, 0,
                          m_shared.segment, 0);
    xcb_flush(connection);
    return true;
}

void SharedSurface::release()
{
    if (!m_shared.pixels)
        return;
    if (xcb_connection_t *connection = Xcb::Connection()) {
        // The server handles requests in order, so puts sent earlier are done before the segment
        // goes.
        xcb_free_gc(connection, m_shared.gc);
        xcb_shm_detach(connection, m_shared.segment);
        xcb_flush(connection);
    }
    // Holds now refuses an image still in use elsewhere, though its pixels stay mapped here until
    // its last copy goes.
    m_shared = {};
}
