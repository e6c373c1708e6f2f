#include "settings/ColorBox.h"

#include "platform/desktop/LazyIcon.h"
#include "platform/toolkit/SystemColors.h"

#include <QEvent>
#include <QPainter>
#include <QPixmap>

namespace {

// clDefault and clNone are no colours to paint with: the list leaves them out.
bool IsListed(const ColorName &entry)
{
    return qstrcmp(entry.name, "clDefault") != 0 && qstrcmp(entry.name, "clNone") != 0;
}

QIcon Swatch(const QColor &color, QSize size)
{
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(Qt::black);
    painter.setBrush(color);
    painter.drawRect(QRect(QPoint(0, 0), size - QSize(1, 1)));
    return QIcon(pixmap);
}

} // namespace

ColorBox::ColorBox(QWidget *parent) : QComboBox(parent)
{
    for (const ColorName &entry : ColorNames) {
        if (IsListed(entry))
            addItem(QString::fromLatin1(entry.name), entry.value);
    }
    drawSwatches();
}

TColor ColorBox::Value() const
{
    return currentIndex() < 0 ? NoColor : TColor(currentData().toUInt());
}

void ColorBox::SetValue(TColor color)
{
    setCurrentIndex(findData(uint32_t(color)));
}

void ColorBox::changeEvent(QEvent *event)
{
    QComboBox::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        drawSwatches();
}

// Drawn when the list first shows them: five boxes of fifty swatches each
// would cost a starting clock more than its main window.
void ColorBox::drawSwatches()
{
    const QSize size = iconSize();
    for (int i = 0; i < count(); ++i) {
        const QColor color = ResolveColor(TColor(itemData(i).toUInt()), palette());
        setItemIcon(i, LazyIcon([color, size] { return Swatch(color, size); }));
    }
}
