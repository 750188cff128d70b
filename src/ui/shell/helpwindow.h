#pragma once

#include <QDialog>
#include <QStringList>

class QListWidget;
class QPushButton;
class QTextBrowser;
class QUrl;

namespace uz {

// The help viewer for the language chosen (":/help/" followed by the help
// file name), offered as a list of topics beside a page that shows one
// topic at a time: the opening words, then each section of the help file.
// A reader moves through the topics with the arrows and hears each by its
// title; a page is short enough to be read whole. A link to an anchor shows
// the topic that holds it.
//
// The window belongs to the main window (transient for it, centred on it
// when opened) and is not modal, so a run goes on beneath it. Esc, Ctrl+W
// and its Close button close it, the button also without a window manager;
// the keyboard then goes back to the main window.
class HelpWindow : public QDialog
{
    Q_OBJECT
public:
    explicit HelpWindow(QWidget *mainWindow);

    // Shows helpFile at the topic holding anchor "topic<N>", or at its first
    // topic for topic 0, with the keyboard in the list of topics. Does
    // nothing while no help file is named (before the language choice).
    void showPage(const QString &helpFile, int topic);

    QListWidget *topics() const { return m_topics; }
    QTextBrowser *browser() const { return m_browser; }
    QPushButton *closeButton() const { return m_closeButton; }

protected:
    void hideEvent(QHideEvent *event) override;

private:
    struct Topic
    {
        QString title;
        QString html; // the page, whole
        QStringList anchors; // the names and ids it holds
    };

    void load(const QString &helpFile);
    void showTopic(int index);
    void followLink(const QUrl &url);
    int topicOf(const QString &anchor) const;

    QListWidget *m_topics = nullptr;
    QTextBrowser *m_browser = nullptr;
    QPushButton *m_closeButton = nullptr;
    QString m_helpFile;
    QList<Topic> m_pages;
};

} // namespace uz
