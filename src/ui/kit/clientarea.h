#pragma once

#include <QSize>
#include <QWidget>

namespace uz {

// The contents of a child form: a client area of the design's fixed size,
// whose controls stand at their design coordinates, kept in the middle of the
// child window however large the main window makes it.
class ClientArea final : public QWidget
{
    Q_OBJECT
public:
    ClientArea(QSize clientSize, QWidget *parent = nullptr);

    // The parent of the form's controls.
    QWidget *client() const { return m_client; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *m_client;
};

} // namespace uz
