#pragma once

#include <QTextBrowser>

namespace uz {

// The help viewer: a top-level browser on the help page of the language
// chosen (":/help/" followed by the help file name).
class HelpWindow : public QTextBrowser
{
    Q_OBJECT
public:
    explicit HelpWindow(QWidget *parent = nullptr);

    // Shows helpFile at anchor "topic<N>", or at its top for topic 0. Does
    // nothing while no help file is named (before the language choice).
    void showPage(const QString &helpFile, int topic);
};

} // namespace uz
