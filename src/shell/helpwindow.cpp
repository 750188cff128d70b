/*
 * Shows help pages from the program's resources in one window, which can be opened again on
 * another topic.
 */
#include "shell/helpwindow.h"

#include "board/screen.h"

#include <QScrollBar>
#include <QUrl>

namespace uz {

HelpWindow::HelpWindow(QWidget *parent)
    : QTextBrowser(parent)
{
    setObjectName(QStringLiteral("helpWindow"));
    setWindowFlag(Qt::Window);
    setWindowTitle(QStringLiteral("ULTRAZORMI"));
    setOpenExternalLinks(true);
    resize(620, 520);
    centreOnScreen(this);
}

void HelpWindow::showPage(const QString &helpFile, int topic)
{
    if (helpFile.isEmpty())
        return;
    QUrl url(QStringLiteral("qrc:/help/") + helpFile);
    // Topic 3 gives the anchor "topic3".
    if (topic > 0)
        url.setFragment(QStringLiteral("topic%1").arg(topic));
    setSource(url);
    if (topic == 0)
        verticalScrollBar()->setValue(0); // the top, also on a second opening
    show();
    // show alone would leave a window that is already open behind the others.
    raise();
    activateWindow();
}

} // namespace uz
