/*
 * Draws a handheld radio with QPainter in three kinds: its side keys, its antenna sending waves,
 * or its display with a number. RadioPicture is a fixed-size widget whose size hint depends on its
 * kind; paintEvent places a body rectangle as fractions of the widget's area, hands it to
 * paintRadio for the parts every kind shares, then adds the kind's own parts. programIcon reuses
 * the same painting off-screen to build an icon of several sizes, used when the icon theme has
 * none of the given name.
 */
#include "dialogs/pictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

RadioPicture::RadioPicture(Kind kind, QWidget *parent) : QWidget(parent), m_kind(kind)
{
    // Fixed policy keeps layouts from stretching it, so the fractions in paintEvent keep each
    // kind's proportions.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QIcon RadioPicture::programIcon(const QString &installedName)
{
    QIcon drawn;
    // A parentless widget that is never shown: render calls its paintEvent into each pixmap at the
    // size resize gave it.
    RadioPicture picture(Kind::Waves);
    // Each size is painted afresh rather than scaled, so the minimum pen widths in the painting
    // still hold at 16 pixels.
    for (int size : {16, 24, 32, 48, 64, 128}) {
        picture.resize(size, size);
        QPixmap pixmap(size, size);
        // Render is given only DrawChildren, not DrawWindowBackground, so no background is painted
        // and the transparent fill shows around the radio.
        pixmap.fill(Qt::transparent);
        picture.render(&pixmap, {}, {}, QWidget::DrawChildren);
        drawn.addPixmap(pixmap);
    }
    // QIcon::fromTheme returns the theme's icon of that name when the theme has one, and the drawn
    // icon otherwise.
    return QIcon::fromTheme(installedName, drawn);
}

QSize RadioPicture::sizeHint() const
{
    switch (m_kind) {
    case Kind::SideKeys: return {113, 257};
    case Kind::Waves: return {65, 68};
    case Kind::Display: return {64, 64};
    }
    // Reached only for a value outside the three kinds.
    return {64, 64};
}

// The radio seen from the front: antenna, body, speaker grille and a small display.
void RadioPicture::paintRadio(QPainter &painter, const QRectF &body) const
{
    const QColor casing(60, 64, 72);
    painter.setPen(Qt::NoPen);
    painter.setBrush(casing);
    const qreal antennaWidth = body.width() * 0.16;
    // The antenna is 16% of the body's width, 18% in from its left, and rises 42% of the body's
    // height above it while being 46% tall, so its lowest 4% overlaps the casing and the two join.
    painter.drawRoundedRect(QRectF(body.left() + body.width() * 0.18, body.top() - body.height() * 0.42, antennaWidth,
                                   body.height() * 0.46),
                            antennaWidth / 2, antennaWidth / 2);
    painter.drawRoundedRect(body, body.width() * 0.14, body.width() * 0.14);
    painter.setBrush(QColor(150, 200, 160));
    const QRectF display(body.left() + body.width() * 0.16, body.top() + body.height() * 0.12, body.width() * 0.68,
                         body.height() * 0.16);
    painter.drawRect(display);
    // The grille's pen scales with the body and is never thinner than 1 pixel: a 40-pixel-wide
    // body gives 1, a 120-pixel one gives 3.
    painter.setPen(QPen(QColor(120, 125, 135), qMax<qreal>(1, body.width() / 40)));
    for (int line = 0; line < 5; ++line) {
        // Five lines at 40%, 48%, 56%, 64% and 72% of the body's height, below the display, which
        // ends at 28%.
        const qreal y = body.top() + body.height() * (0.40 + line * 0.08);
        painter.drawLine(QPointF(body.left() + body.width() * 0.2, y), QPointF(body.right() - body.width() * 0.2, y));
    }
}

void RadioPicture::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area = rect();
    if (m_kind == Kind::SideKeys) {
        // The body starts 30% in from the left, leaving room for the keys and their labels; at the
        // size hint of 113 by 257 it starts at x 33.9 and is 56.5 wide.
        const QRectF body(area.width() * 0.30, area.height() * 0.22, area.width() * 0.50, area.height() * 0.74);
        paintRadio(painter, body);
        // The two programmable keys on the left side, labelled.
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(230, 120, 40));
        const QString names[] = {QStringLiteral("PF1"), QStringLiteral("PF2")};
        QFont font = painter.font();
        // At the hinted height of 257 this gives 11 pixels; small pictures keep at least 9.
        font.setPixelSize(qMax(9, int(area.height() / 22)));
        painter.setFont(font);
        for (int key = 0; key < 2; ++key) {
            // Each key sticks out 7% of the width left of the body and is 8% wide, so it overlaps
            // the casing by 1%; the second sits 16% of the body's height below the first.
            const QRectF button(body.left() - area.width() * 0.07, body.top() + body.height() * (0.30 + key * 0.16),
                                area.width() * 0.08, body.height() * 0.11);
            // The pen is reset on each pass because the label below sets it to the text colour.
            painter.setPen(Qt::NoPen);
            painter.drawRoundedRect(button, 2, 2);
            painter.setPen(palette().windowText().color());
            // The label fills the strip from the widget's left edge to 2 pixels short of the key,
            // right-aligned so it sits against the key.
            painter.drawText(QRectF(0, button.top(), button.left() - 2, button.height()),
                             Qt::AlignRight | Qt::AlignVCenter, names[key]);
        }
        return;
    }
    // The other kinds use a narrower body set lower, leaving the top 34% for the antenna and its
    // waves.
    const QRectF body(area.width() * 0.28, area.height() * 0.34, area.width() * 0.36, area.height() * 0.62);
    paintRadio(painter, body);
    if (m_kind == Kind::Waves) {
        painter.setPen(QPen(QColor(40, 110, 220), qMax<qreal>(1.5, area.width() / 30)));
        painter.setBrush(Qt::NoBrush);
        // The top centre of the antenna paintRadio drew: 18% in plus half of its 16% width gives
        // 26%, and its top is 42% of the body's height above the body.
        const QPointF tip(body.left() + body.width() * 0.26, body.top() - body.height() * 0.42);
        for (int ring = 1; ring <= 3; ++ring) {
            const qreal r = area.width() * 0.09 * ring;
            // Three arcs of radius 9%, 18% and 27% of the width, from 20 to 70 degrees (Qt counts
            // in sixteenths of a degree), so they open up and to the right of the tip.
            painter.drawArc(QRectF(tip.x() - r, tip.y() - r, 2 * r, 2 * r), 20 * 16, 50 * 16);
        }
    } else {
        painter.setPen(QColor(20, 60, 30));
        QFont font = painter.font();
        font.setPixelSize(qMax(6, int(body.height() * 0.12)));
        painter.setFont(font);
        // This rectangle, from 10% to 30% of the body's height, encloses the display paintRadio
        // drew (12% to 28%), so the text is centred on it.
        painter.drawText(QRectF(body.left(), body.top() + body.height() * 0.10, body.width(), body.height() * 0.2),
                         Qt::AlignCenter, QStringLiteral("540"));
    }
}
