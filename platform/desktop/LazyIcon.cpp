/*
 * Puts off building an icon by wrapping its maker in an icon engine that QIcon owns. Drawing,
 * measuring and name requests all pass through icon(), which runs the maker on first use and
 * forwards to the stored result from then on. Only isNull() and clone() leave the maker unrun.
 */
#include "platform/desktop/LazyIcon.h"

#include <QIconEngine>

namespace {

// Hands every request to the icon made at the first request.
class LazyIconEngine : public QIconEngine
{
public:
    explicit LazyIconEngine(std::function<QIcon()> make) : m_make(std::move(make)) {}

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().actualSize(size, mode, state);
    }
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        return icon().pixmap(size, scale, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return icon().availableSizes(mode, state);
    }
    QString iconName() override { return icon().name(); }
    // Widgets ask this as they are laid out: a picture not yet made counts as one.
    bool isNull() override { return !m_make && m_icon.isNull(); }
    // A copy taken before the first request carries the maker along, so each copy then runs it for
    // itself.
    QIconEngine *clone() const override { return new LazyIconEngine(*this); }

private:
    const QIcon &icon()
    {
        if (m_make) {
            m_icon = m_make();
            // An empty maker marks the icon as made, even when the result is null, and releases
            // what it captured.
            m_make = nullptr;
        }
        return m_icon;
    }

    std::function<QIcon()> m_make;
    QIcon m_icon;
};

} // namespace

QIcon LazyIcon(std::function<QIcon()> make)
{
    return QIcon(new LazyIconEngine(std::move(make)));
}
