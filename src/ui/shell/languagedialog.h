#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

namespace uz {

// The language dialog, shown once at start-up while the main window is
// disabled. Its texts serve both languages. Closing it through its frame
// chooses French, so the main window is never left disabled.
class LanguageDialog : public QWidget
{
    Q_OBJECT
public:
    explicit LanguageDialog(QWidget *parent = nullptr);

    // Tell the choice (chosen); the dialog itself changes nothing else.
    void chooseFrench();
    void chooseEnglish();

    QLabel *frenchBanner = nullptr;
    QLabel *englishBanner = nullptr;
    QLabel *frenchFlag = nullptr;
    QLabel *englishFlag = nullptr;
    QPushButton *frenchButton = nullptr;
    QPushButton *englishButton = nullptr;

signals:
    // The language has been chosen: the shell applies it (its files, and
    // with English the texts of every window), hides the dialog and enables
    // the main window.
    void chosen(bool english);

protected:
    void closeEvent(QCloseEvent *event) override;
};

} // namespace uz
