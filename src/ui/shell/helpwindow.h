#pragma once

#include <QDialog>

class QPushButton;
class QTextBrowser;

namespace uz {

// The help viewer: a browser on the help page of the language chosen
// (":/help/" followed by the help file name), in a window that belongs to
// the main window (transient for it, centred on it when opened) and is not
// modal, so a run goes on beneath it. Esc, Ctrl+W and its Close button close
// it, the button also without a window manager; the keyboard then goes back
// to the main window.
class HelpWindow : public QDialog
{
    Q_OBJECT
public:
    explicit HelpWindow(QWidget *mainWindow);

    // Shows helpFile at anchor "topic<N>", or at its top for topic 0. Does
    // nothing while no help file is named (before the language choice).
    void showPage(const QString &helpFile, int topic);

    QTextBrowser *browser() const { return m_browser; }
    QPushButton *closeButton() const { return m_closeButton; }

protected:
    void hideEvent(QHideEvent *event) override;

private:
    QTextBrowser *m_browser = nullptr;
    QPushButton *m_closeButton = nullptr;
};

} // namespace uz
