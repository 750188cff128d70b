#include "ui/shell/helpwindow.h"

#include "ui/kit/gamepalette.h"

#include <QDesktopServices>
#include <QFile>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QShortcut>
#include <QTextBrowser>
#include <QTextDocumentFragment>
#include <QUrl>
#include <QVBoxLayout>

namespace uz {

namespace {

// The text of an HTML fragment, without its tags and entities.
QString plainText(const QString &html)
{
    return QTextDocumentFragment::fromHtml(html).toPlainText().simplified();
}

QStringList anchorsIn(const QString &html)
{
    static const QRegularExpression anchor(QStringLiteral(R"re((?:name|id)="([^"]+)")re"));
    QStringList found;
    for (const QRegularExpressionMatch &match : anchor.globalMatch(html))
        found.append(match.captured(1));
    return found;
}

} // namespace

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

    m_topics = new QListWidget(this);
    m_topics->setObjectName(QStringLiteral("helpTopics"));
    m_topics->setAccessibleName(tr("Sujets de l'aide"));
    m_topics->setWordWrap(true);
    m_topics->setFixedWidth(150);
    {
        // The topic shown is white on a blue dark enough for it (7:1; the
        // palette's own highlight gives 3.4:1).
        QPalette palette = m_topics->palette();
        palette.setColor(QPalette::Highlight, QColor(0x1d, 0x5a, 0x85));
        m_topics->setPalette(palette);
    }
    m_browser = new QTextBrowser(this);
    m_browser->setObjectName(QStringLiteral("helpPage"));
    // Links are followed here: an anchor may stand on another topic's page.
    m_browser->setOpenLinks(false);
    m_browser->setSearchPaths({QStringLiteral(":/help")});
    m_closeButton = new QPushButton(tr("Fermer"), this);
    m_closeButton->setObjectName(QStringLiteral("helpClose"));
    m_closeButton->setAutoDefault(false);
    connect(m_closeButton, &QPushButton::clicked, this, &QDialog::close);
    connect(m_topics, &QListWidget::currentRowChanged, this, &HelpWindow::showTopic);
    connect(m_browser, &QTextBrowser::anchorClicked, this, &HelpWindow::followLink);

    auto *pages = new QHBoxLayout;
    pages->addWidget(m_topics);
    pages->addWidget(m_browser, 1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addLayout(pages);
    layout->addWidget(m_closeButton, 0, Qt::AlignRight);
    setTabOrder(m_topics, m_browser);
    setTabOrder(m_browser, m_closeButton);

    // Esc closes a dialog already; Ctrl+W and the platform's Close keys too,
    // each once (a key bound twice would be ambiguous and do nothing).
    QList<QKeySequence> closeKeys = QKeySequence::keyBindings(QKeySequence::Close);
    if (!closeKeys.contains(QKeySequence(Qt::CTRL | Qt::Key_W)))
        closeKeys.prepend(QKeySequence(Qt::CTRL | Qt::Key_W));
    auto *shortcut = new QShortcut(this);
    shortcut->setKeys(closeKeys);
    connect(shortcut, &QShortcut::activated, this, &QDialog::close);
}

void HelpWindow::load(const QString &helpFile)
{
    m_helpFile = helpFile;
    m_pages.clear();
    QFile file(QStringLiteral(":/help/") + helpFile);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QString text = QString::fromUtf8(file.readAll());
    const qsizetype bodyStart = text.indexOf(QLatin1String("<body>"));
    const qsizetype bodyEnd = text.lastIndexOf(QLatin1String("</body>"));
    if (bodyStart < 0 || bodyEnd < bodyStart)
        return;
    // Every page keeps the file's head, and with it its style sheet.
    const QString head = text.left(bodyStart) + QStringLiteral("<body>");
    const QString tail = QStringLiteral("</body></html>");
    const QString body = text.mid(bodyStart + 6, bodyEnd - bodyStart - 6);

    // The opening words (the title, less the list of contents that the
    // topics replace), then one topic a section.
    QStringList sections;
    static const QRegularExpression sectionStart(QStringLiteral("<h2[ >]"));
    qsizetype from = 0;
    for (const QRegularExpressionMatch &match : sectionStart.globalMatch(body)) {
        sections.append(body.mid(from, match.capturedStart() - from));
        from = match.capturedStart();
    }
    sections.append(body.mid(from));
    static const QRegularExpression contents(QStringLiteral("<ul>.*?</ul>"),
                                             QRegularExpression::DotMatchesEverythingOption);
    sections.first().remove(contents);

    static const QRegularExpression heading(QStringLiteral("<h[12][^>]*>(.*?)</h[12]>"),
                                            QRegularExpression::DotMatchesEverythingOption);
    for (const QString &section : std::as_const(sections)) {
        const QRegularExpressionMatch title = heading.match(section);
        m_pages.append({title.hasMatch() ? plainText(title.captured(1)) : QString(),
                        head + section + tail, anchorsIn(section)});
    }
}

void HelpWindow::showPage(const QString &helpFile, int topic)
{
    if (helpFile.isEmpty())
        return;
    if (helpFile != m_helpFile) {
        load(helpFile);
        const QSignalBlocker blocker(m_topics);
        m_topics->clear();
        for (const Topic &page : std::as_const(m_pages))
            m_topics->addItem(page.title);
        m_topics->setCurrentRow(-1);
    }
    const int index = topic > 0 ? std::max(topicOf(QStringLiteral("topic%1").arg(topic)), 0) : 0;
    if (m_topics->currentRow() == index)
        showTopic(index); // the top of its page, also on a second opening
    else
        m_topics->setCurrentRow(index);
    if (isHidden()) {
        const QWidget *main = parentWidget();
        move(main->geometry().center() - QPoint(width() / 2, height() / 2));
    }
    show();
    raise();
    activateWindow();
    m_topics->setFocus();
}

void HelpWindow::showTopic(int index)
{
    if (index < 0 || index >= m_pages.size())
        return;
    m_browser->setHtml(m_pages.at(index).html);
    m_browser->verticalScrollBar()->setValue(0);
    // Named by its topic, which a reader hears on entering the page.
    m_browser->setAccessibleName(m_pages.at(index).title);
}

void HelpWindow::followLink(const QUrl &url)
{
    if (!url.isRelative() || url.fragment().isEmpty()) {
        QDesktopServices::openUrl(url);
        return;
    }
    const int index = topicOf(url.fragment());
    if (index < 0)
        return;
    m_topics->setCurrentRow(index);
    m_browser->scrollToAnchor(url.fragment());
}

int HelpWindow::topicOf(const QString &anchor) const
{
    for (int index = 0; index < m_pages.size(); ++index) {
        if (m_pages.at(index).anchors.contains(anchor))
            return index;
    }
    return -1;
}

void HelpWindow::hideEvent(QHideEvent *event)
{
    QDialog::hideEvent(event);
    // Without a window manager nothing else gives the keyboard back.
    if (QWidget *main = parentWidget(); main && main->isVisible())
        main->activateWindow();
}

} // namespace uz
