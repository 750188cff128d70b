#include "ui/shell/settings.h"

#include <QSettings>

namespace uz {

namespace {

QSettings settings()
{
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("ultrazormi"),
                     QStringLiteral("ultrazormi"));
}

const QString LetterSummaryKey = QStringLiteral("options/letterSummary");
const QString MarkShapesKey = QStringLiteral("options/markShapes");
const QString StatisticsKey = QStringLiteral("options/statistics");
const QString HardModeKey = QStringLiteral("options/hardMode");

} // namespace

PlayOptions loadOptions()
{
    const QSettings stored = settings();
    PlayOptions options;
    options.letterSummary = stored.value(LetterSummaryKey, false).toBool();
    options.markShapes = stored.value(MarkShapesKey, false).toBool();
    options.statistics = stored.value(StatisticsKey, false).toBool();
    options.hardMode = stored.value(HardModeKey, false).toBool();
    return options;
}

void saveOptions(const PlayOptions &options)
{
    QSettings stored = settings();
    stored.setValue(LetterSummaryKey, options.letterSummary);
    stored.setValue(MarkShapesKey, options.markShapes);
    stored.setValue(StatisticsKey, options.statistics);
    stored.setValue(HardModeKey, options.hardMode);
    stored.sync();
}

} // namespace uz
