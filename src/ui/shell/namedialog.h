#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace uz {

// What the two name dialogs share: the frame, the red panels, the edits that
// turn letters into capitals as they are typed, and the Cancel behaviour.
// Enter presses the default OK button; Esc and the frame's close box press
// Cancel, so the main window is always enabled again.
class NameDialog : public QDialog
{
    Q_OBJECT
public:
    // Cancel: hide the dialog, then the shell enables the main window.
    void cancelClicked();
    void reject() override;
    // The controls are made once, as the dialog is first shown, so that a
    // dialog never opened costs nothing but its window.
    void setVisible(bool visible) override;
    bool controlsBuilt() const { return m_controlsBuilt; }
    // Makes the controls now if they are not made yet.
    void buildControlsOnce();

signals:
    // OK pressed, with the names typed (one or two).
    void accepted(const QStringList &names);
    void cancelled();

protected:
    NameDialog(const char *name, QSize clientSize, QWidget *parent);
    // Makes the panels, edits and buttons, once, before the first show; the
    // texts come from the translation installed at that moment.
    virtual void buildControls() = 0;

    QLabel *addPanel(const char *name, const QRect &geometry);
    QLineEdit *addNameEdit(const char *name, const QRect &geometry);
    QPushButton *addOkButton(const QRect &geometry);
    QPushButton *addCancelButton(const QRect &geometry);

private:
    bool m_controlsBuilt = false;
};

} // namespace uz
