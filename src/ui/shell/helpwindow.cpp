#include "ui/shell/helpwindow.h"

#include "ui/kit/gamepalette.h"

#include <QKeySequence>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace uz {

HelpWindow::HelpWindow(QWidget *mainWindow)
    : QDialog(mainWindow)
{
    setObjectName(QStringLiteral("helpWindow"));
    // The help page's colours are those of the game, on a dark desktop too.
    useGamePalette(this);
    setWindowTitle(QStringLiteral("ULTRAZORMI"));
    setModal(false);
    // Smaller than the main window, so that it can stand inside it.
    resize(540, 400);

    m_browser = new QTextBrowser(this);
    m_browser->setObjectName(QStringLiteral("helpPage"));
    m_browser->setOpenExternalLinks(true);
    m_closeButton = new QPushButton(tr("Fermer"), this);
    m_closeButton->setObjectName(QStringLiteral("helpClose"));
    m_closeButton->setAutoDefault(false);
    connect(m_closeButton, &QPushButton::clicked, this, &QDialog::close);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(m_browser);
    layout->addWidget(m_closeButton, 0, Qt::AlignRight);

    // Esc closes a dialog already; Ctrl+W and the platform's Close keys too,
    // each once (a key bound twice would be ambiguous and do nothing).
    QList<QKeySequence> closeKeys = QKeySequence::keyBindings(QKeySequence::Close);
    if (!closeKeys.contains(QKeySequence(Qt::CTRL | Qt::Key_W)))
        closeKeys.prepend(QKeySequence(Qt::CTRL | Qt::Key_W));
    auto *shortcut = new QShortcut(this);
    shortcut->setKeys(closeKeys);
    connect(shortcut, &QShortcut::activated, this, &QDialog::close);
}

void HelpWindow::showPage(const QString &helpFile, int topic)
{
    if (helpFile.isEmpty())
        return;
    QUrl url(QStringLiteral("qrc:/help/") + helpFile);
    if (topic > 0)
        url.setFragment(QStringLiteral("topic%1").arg(topic));
    m_browser->setSource(url);
    if (topic == 0)
        m_browser->verticalScrollBar()->setValue(0); // the top, also on a second opening
    if (isHidden()) {
        const QWidget *main = parentWidget();
        move(main->geometry().center() - QPoint(width() / 2, height() / 2));
    }
    show();
    raise();
    activateWindow();
    m_browser->setFocus();
}

void HelpWindow::hideEvent(QHideEvent *event)
{
    QDialog::hideEvent(event);
    // Without a window manager nothing else gives the keyboard back.
    if (QWidget *main = parentWidget(); main && main->isVisible())
        main->activateWindow();
}

} // namespace uz
