#include "ui/shell/titlewindow.h"

#include "ui/kit/fonts.h"
#include "ui/kit/picturepixels.h"

#include <QFrame>
#include <QLabel>

namespace uz {

namespace {

const char *const TitlePicture = QT_TRANSLATE_NOOP("uz::TitleWindow", "ULTRAZORMI, image du titre");
const char *const Credit =
    QT_TRANSLATE_NOOP("uz::TitleWindow", "ULTRAZORMI, le jeu des mots cachés, par l'atelier Zormi");

QLabel *creditLabel(QWidget *parent, const char *name, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setFont(sansFont(11, true));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(palette);
    return label;
}

} // namespace

TitleWindow::TitleWindow(QWidget *parent)
    : ChildForm(parent)
{
    setObjectName(QStringLiteral("titleWindow"));
    setWindowTitle(QString());

    auto *client = new QWidget;
    client->setFixedSize(571, 364);

    frame = new QFrame(client);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setGeometry(8, 8, 561, 353);
    // A raised inner bevel inside a lowered outer one.
    frame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    frame->setLineWidth(1);
    auto *inner = new QFrame(frame);
    inner->setGeometry(1, 1, 559, 351);
    inner->setFrameStyle(QFrame::Panel | QFrame::Raised);
    inner->setLineWidth(1);
    inner->setAttribute(Qt::WA_TransparentForMouseEvents);

    titlePicture = new PictureLabel(picture::Title, frame);
    titlePicture->setObjectName(QStringLiteral("titlePicture"));
    titlePicture->setGeometry(8, 8, 545, 257);
    titlePicture->setScaledContents(true);
    titlePicture->setAccessibleName(tr(TitlePicture));
    // The window's one thing to read: it holds the focus while the window is
    // in front, so that the focus is never on a window set aside.
    titlePicture->setFocusPolicy(Qt::TabFocus);
    setAccessibleName(tr(Credit));

    credit = creditLabel(frame, "credit", tr(Credit));
    credit->setGeometry(8, 272, 545, 13);
    credit->setAlignment(Qt::AlignCenter);

    versionLabel = creditLabel(frame, "versionLabel", QStringLiteral(" Version 1.0"));
    versionLabel->move(8, 296);
    versionLabel->adjustSize();

    setWidget(client);
}

void TitleWindow::retranslateUi()
{
    //: The title window has no caption in French: only a translation gives it one.
    setWindowTitle(tr("À propos d'ULTRAZORMI"));
    credit->setText(tr(Credit));
    titlePicture->setAccessibleName(tr(TitlePicture));
    setAccessibleName(tr(Credit));
}

} // namespace uz
