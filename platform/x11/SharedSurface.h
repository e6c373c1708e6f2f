#pragma once

#include <QImage>
#include <QRegion>

#include <cstdint>

class QWindow;

// An image whose pixels an X server reads from memory shared with it, shown in a
// window by a request of a few bytes: a frame sends no pixels over the connection
// and is not copied through Qt's backing store. Where the platform is not X11 or the
// server shares no memory, the image is an ordinary one and Show refuses.
class SharedSurface
{
public:
    SharedSurface() = default;
    SharedSurface(const SharedSurface &) = delete;
    SharedSurface &operator=(const SharedSurface &) = delete;
    ~SharedSurface();

    // An image of 'size' device pixels for 'window', in Format_RGB32: shared when the
    // window's X server can read it, ordinary otherwise.
    QImage Make(const QWindow &window, QSize size);

    // Whether 'image' is the one last made shared and still holds its shared pixels
    // (a copy written to has pixels of its own).
    bool Holds(const QImage &image) const;

    // Asks the X server to copy 'deviceRegion' of 'image' to 'window', at the same
    // place. False, and nothing sent, where 'image' is not held or was made for
    // another native window.
    bool Show(const QWindow &window, const QImage &image, const QRegion &deviceRegion);

private:
    void release();

    struct Shared
    {
        uint32_t window = 0;
        uint32_t segment = 0;
        uint32_t gc = 0;
        uint8_t depth = 0;
        const uchar *pixels = nullptr;
    };
    Shared m_shared;
};
