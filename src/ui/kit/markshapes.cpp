#include "ui/kit/markshapes.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QLabel>
#include <QPainter>
#include <QRegion>
#include <QWidget>

namespace uz {

namespace {

// The drawing above a cell: transparent to the mouse and to assistive
// technology, which reads the cell's own name.
class MarkShapeOverlay final : public QWidget
{
public:
    explicit MarkShapeOverlay(QWidget *cell)
        : QWidget(cell)
    {
        setObjectName(QStringLiteral("markShape"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
        resize(cell->size());
        // A child without a layout does not grow with its parent, so the overlay watches the cell
        // for resize events.
        cell->installEventFilter(this);
    }

    MarkShape shape = MarkShape::None;

private:
    QRectF letterBox() const;

protected:
    bool event(QEvent *event) override
    {
        const bool handled = QWidget::event(event);
        // A style sheet of the user's gives every plain widget its
        // background, which would cover the cell beneath: the drawing has
        // none.
        if (event->type() == QEvent::Polish || event->type() == QEvent::StyleChange)
            setAttribute(Qt::WA_StyledBackground, false);
        return handled;
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == parent() && event->type() == QEvent::Resize)
            resize(parentWidget()->size());
        // The event is only observed: returning true would keep the cell from handling its own
        // resize.
        return false;
    }

    void paintEvent(QPaintEvent *) override
    {
        if (shape == MarkShape::None)
            return;
        QPainter painter(this);
        const QRect box = rect();
        switch (shape) {
        case MarkShape::Frame: {
            // Three pixels of black on every side, inside the cell.
            constexpr int Width = 3;
            painter.fillRect(QRect(0, 0, box.width(), Width), Qt::black);
            painter.fillRect(QRect(0, box.height() - Width, box.width(), Width), Qt::black);
            painter.fillRect(QRect(0, 0, Width, box.height()), Qt::black);
            painter.fillRect(QRect(box.width() - Width, 0, Width, box.height()), Qt::black);
            break;
        }
        case MarkShape::Ring:
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(QPen(Qt::black, 2));
            painter.setBrush(Qt::NoBrush);
            painter.drawEllipse(QRectF(box).adjusted(1.5, 1.5, -1.5, -1.5));
            break;
        case MarkShape::Stroke:
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(QPen(Qt::black, 3));
            if (const QRectF letter = letterBox(); !letter.isEmpty())
                painter.setClipRegion(QRegion(box) - QRegion(letter.toAlignedRect()));
            painter.drawLine(QPointF(2, box.height() - 2), QPointF(box.width() - 2, 2));
            break;
        case MarkShape::None:
            break;
        }
    }
};

// The box of the letter of the cell beneath, with a rim of a pixel: the
// stroke is not drawn there, so that it crosses none of the letter's lines
// (B, E and S, or H and I, stay apart) and shows at its two ends.
QRectF MarkShapeOverlay::letterBox() const
{
    const auto *label = qobject_cast<const QLabel *>(parentWidget());
    if (!label || label->text().isEmpty())
        return QRectF();
    const QFontMetricsF metrics(label->font());
    const QString text = label->text();
    // Where the label draws it: centred across, its line centred down.
    const QPointF baseline((width() - metrics.horizontalAdvance(text)) / 2,
                           (height() - metrics.height()) / 2 + metrics.ascent());
    return metrics.tightBoundingRect(text).translated(baseline).adjusted(-1, -1, 1, 1);
}

// The overlay is the cell's only child of that name.
MarkShapeOverlay *overlayOf(const QWidget *cell)
{
    // The cast is unchecked: no other direct child of a cell may bear this name.
    return static_cast<MarkShapeOverlay *>(
        cell->findChild<QWidget *>(QStringLiteral("markShape"), Qt::FindDirectChildrenOnly));
}

} // namespace

void setMarkShape(QWidget *cell, MarkShape shape)
{
    MarkShapeOverlay *overlay = overlayOf(cell);
    if (!overlay) {
        if (shape == MarkShape::None)
            return;
        overlay = new MarkShapeOverlay(cell);
    }
    if (overlay->shape == shape)
        return;
    overlay->shape = shape;
    // A child added to a cell already on screen stays hidden until it is shown. None hides the
    // overlay but keeps it for the next shape.
    overlay->setVisible(shape != MarkShape::None);
    overlay->raise();
    overlay->update();
}

MarkShape markShape(const QWidget *cell)
{
    const MarkShapeOverlay *overlay = overlayOf(cell);
    return overlay ? overlay->shape : MarkShape::None;
}

} // namespace uz
