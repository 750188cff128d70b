#pragma once

#include "core/scores/statistics.h"

#include <QString>
#include <QWidget>

#include <array>
#include <cstdint>

namespace uz {

// The words of one player in one mode as horizontal bars: one bar for the
// words found at each proposal, 1 to 6, and one for the words lost. Drawn
// with the game's own colours at the screen's resolution; a screen reader
// reads the mode and every count in its name.
class StatisticsChart final : public QWidget
{
    Q_OBJECT
public:
    // The bars: words found at proposals 1 to 6, then the words lost.
    static constexpr int Bars = StatisticsRows + 1;
    using Counts = std::array<std::int64_t, Bars>;

    explicit StatisticsChart(QWidget *parent = nullptr);

    // The mode's name, shown above the bars.
    void setTitle(const QString &title);
    // The counts of entry (found on each row, and the words played but not
    // found); without an entry, no words, and the chart says so.
    void setEntry(const PlayerStatistics *entry);
    const Counts &counts() const { return m_counts; }
    bool hasWords() const { return m_words > 0; }

    // The counts of entry, in the order of the bars.
    static Counts countsOf(const PlayerStatistics &entry);

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void updateName();
    QString barLabel(int bar) const;

    QString m_title;
    Counts m_counts{};
    std::int64_t m_words = 0;
};

} // namespace uz
