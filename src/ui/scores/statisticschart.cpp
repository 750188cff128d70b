/*
 * Draws a player's results as horizontal bars: one for each proposal row on which words were
 * found, and a last one for the words lost. setEntry() reduces the statistics to counts and their
 * sum, and both the painting and the accessible name are made from these, so they tell the same
 * thing. A sum of zero switches both to a "no word played" text.
 */
#include "ui/scores/statisticschart.h"

#include "ui/kit/accessibility.h"
#include "ui/kit/boardwidgets.h"
#include "ui/kit/fonts.h"

#include <QEvent>
#include <QPainter>

#include <algorithm>

namespace uz {

namespace {

constexpr int TitleHeight = 24;
constexpr int Margin = 6;
constexpr int LabelWidth = 56;
constexpr int CountWidth = 48;

} // namespace

StatisticsChart::StatisticsChart(QWidget *parent)
    : QWidget(parent)
{
    // A chart for a reader, named by its counts.
    setAccessibleRole(this, QAccessible::Chart);
    // Reached with Tab, so that a reader reads the counts.
    setFocusPolicy(Qt::TabFocus);
    setFont(systemFont());
    updateName();
}

void StatisticsChart::setTitle(const QString &title)
{
    m_title = title;
    updateName();
    update();
}

StatisticsChart::Counts StatisticsChart::countsOf(const PlayerStatistics &entry)
{
    Counts counts{};
    std::copy(entry.foundOnRow.cbegin(), entry.foundOnRow.cend(), counts.begin());
    // The last bar is what was played but not found: 10 played and 7 found give 3. Inconsistent
    // statistics with more found than played give 0, not a negative bar.
    counts.back() = std::max<std::int64_t>(0, entry.wordsPlayed - entry.wordsFound);
    return counts;
}

// A null entry clears the chart. The counts are copied out, so the entry need not outlive the
// call.
void StatisticsChart::setEntry(const PlayerStatistics *entry)
{
    m_counts = entry ? countsOf(*entry) : Counts{};
    m_words = 0;
    for (const std::int64_t count : m_counts)
        m_words += count;
    updateName();
    update();
}

QString StatisticsChart::barLabel(int bar) const
{
    switch (bar) {
    case 0:
        return tr("1re");
    case 1:
        return tr("2e");
    case 2:
        return tr("3e");
    case 3:
        return tr("4e");
    case 4:
        return tr("5e");
    case 5:
        return tr("6e");
    default:
        return tr("Perdus");
    }
}

void StatisticsChart::updateName()
{
    QString name;
    if (m_words == 0) {
        name = tr("%1 : aucun mot joué").arg(m_title);
    } else {
        // Each arg() fills the lowest-numbered marker left, so the calls must follow the order %1
        // to %8.
        name = tr("%1 : trouvés en 1re proposition %2, en 2e %3, en 3e %4, en 4e %5, en 5e %6, "
                  "en 6e %7 ; perdus %8")
                   .arg(m_title)
                   .arg(m_counts[0])
                   .arg(m_counts[1])
                   .arg(m_counts[2])
                   .arg(m_counts[3])
                   .arg(m_counts[4])
                   .arg(m_counts[5])
                   .arg(m_counts[6]);
    }
    // Setting a name notifies assistive technology, so an unchanged one is not set again.
    if (accessibleName() != name)
        setAccessibleName(name);
}

void StatisticsChart::changeEvent(QEvent *event)
{
    // The accessible name is stored already translated and must be rebuilt, while the bar labels
    // are translated at each paint.
    if (event->type() == QEvent::LanguageChange)
        updateName();
    QWidget::changeEvent(event);
}

void StatisticsChart::paintEvent(QPaintEvent *)
{
    // Whole logical pixels throughout: the painter draws them with the
    // screen's own pixels at any device pixel ratio, edges on pixel borders.
    QPainter painter(this);
    // A one-pixel outline drawn by drawRect() reaches one pixel beyond the rectangle's width and
    // height; without this the right and bottom edges would be cut off.
    const QRect frame = rect().adjusted(0, 0, -1, -1);
    painter.fillRect(rect(), boardcolor::white);
    painter.setPen(boardcolor::black);
    painter.drawRect(frame);
    if (hasFocus()) {
        QPen pen(boardcolor::navy);
        pen.setStyle(Qt::DotLine);
        painter.setPen(pen);
        painter.drawRect(frame.adjusted(2, 2, -2, -2));
    }

    painter.setFont(serifFont(15));
    painter.setPen(boardcolor::navy);
    painter.drawText(QRect(Margin, 2, width() - 2 * Margin, TitleHeight), Qt::AlignCenter, m_title);

    painter.setFont(font());
    painter.setPen(boardcolor::black);
    const QRect area(Margin, TitleHeight + 4, width() - 2 * Margin,
                     height() - TitleHeight - 4 - Margin);
    if (m_words == 0) {
        painter.drawText(area, Qt::AlignCenter, tr("Aucun mot joué"));
        return;
    }
    // Bars are scaled to the largest count, not to the total, so the longest one fills the span.
    const std::int64_t most = *std::max_element(m_counts.cbegin(), m_counts.cend());
    const int rowHeight = area.height() / Bars;
    const int barLeft = area.left() + LabelWidth;
    // For a chart 300 pixels wide, the area runs from 6 to 293 and bars start at 62, which leaves
    // 293 - 48 - 62 = 183 pixels.
    const int barSpan = area.right() - CountWidth - barLeft;
    const int barHeight = std::max(4, rowHeight - 8);
    for (int bar = 0; bar < Bars; ++bar) {
        const int top = area.top() + bar * rowHeight;
        painter.drawText(QRect(area.left(), top, LabelWidth - 6, rowHeight),
                         Qt::AlignRight | Qt::AlignVCenter, barLabel(bar));
        const std::int64_t count = m_counts[bar];
        // Adding half the divisor rounds to the nearest pixel: 2 out of a largest 3 over 100
        // pixels gives (200 + 1) / 3 = 67.
        int length = most > 0 ? int((count * barSpan + most / 2) / most) : 0;
        // A small count stays visible: 1 against 1000 over 100 pixels rounds to 0 and is raised to
        // 2.
        if (count > 0)
            length = std::max(length, 2);
        const QRect barRect(barLeft, top + (rowHeight - barHeight) / 2, length, barHeight);
        painter.fillRect(barRect, bar < StatisticsRows ? boardcolor::red : boardcolor::navy);
        // The count follows the end of its bar. The box narrows as the bar grows, so its right
        // edge stays put and the longest bar still leaves CountWidth for the number.
        painter.drawText(QRect(barLeft + length + 4, top, CountWidth + barSpan - length, rowHeight),
                         Qt::AlignLeft | Qt::AlignVCenter, QString::number(count));
    }
}

} // namespace uz
