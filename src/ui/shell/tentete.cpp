#include "ui/shell/tentete.h"

#include "ui/kit/fonts.h"
#include "ui/kit/picturepixels.h"

#include <QFrame>
#include <QLabel>

namespace uz {

namespace {

// QT_TRANSLATE_NOOP only marks the text for extraction and leaves the literal unchanged. tr()
// looks it up later under the class's own context, so the context given here must stay
// uz::Tentete.
const char *const TitlePicture = QT_TRANSLATE_NOOP("uz::Tentete", "ULTRAZORMI, image du titre");
const char *const Credit =
    QT_TRANSLATE_NOOP("uz::Tentete", "ULTRAZORMI, le jeu des mots cachés, par l'atelier Zormi");

QLabel *creditLabel(QWidget *parent, const char *name, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setFont(sansFont(11, true));
    QPalette palette = label->palette();
    // Fixed black, whatever text colour the desktop's theme gives.
    palette.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(palette);
    return label;
}

} // namespace

Tentete::Tentete(QWidget *parent)
    : ChildForm(parent)
{
    setObjectName(QStringLiteral("entete"));
    setWindowTitle(QString());

    auto *client = new QWidget;
    client->setFixedSize(571, 364);

    Panel1 = new QFrame(client);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(8, 8, 561, 353);
    // A raised inner bevel inside a lowered outer one.
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel1->setLineWidth(1);
    auto *inner = new QFrame(Panel1);
    inner->setGeometry(1, 1, 559, 351);
    inner->setFrameStyle(QFrame::Panel | QFrame::Raised);
    inner->setLineWidth(1);
    inner->setAttribute(Qt::WA_TransparentForMouseEvents);

    ProgramIcon = new PictureLabel(picture::Title, Panel1);
    ProgramIcon->setObjectName(QStringLiteral("ProgramIcon"));
    ProgramIcon->setGeometry(8, 8, 545, 257);
    ProgramIcon->setScaledContents(true);
    ProgramIcon->setAccessibleName(tr(TitlePicture));
    // The window's one thing to read: it holds the focus while the window is
    // in front, so that the focus is never on a window set aside.
    ProgramIcon->setFocusPolicy(Qt::TabFocus);
    setAccessibleName(tr(Credit));

    ProductName = creditLabel(Panel1, "ProductName", tr(Credit));
    ProductName->setGeometry(8, 272, 545, 13);
    ProductName->setAlignment(Qt::AlignCenter);

    Version = creditLabel(Panel1, "Version", QStringLiteral(" Version 1.0"));
    Version->move(8, 296);
    Version->adjustSize();

    setWidget(client);
}

void Tentete::retranslateUi()
{
    //: The title window has no caption in French: only a translation gives it one.
    setWindowTitle(tr("À propos d'ULTRAZORMI"));
    ProductName->setText(tr(Credit));
    ProgramIcon->setAccessibleName(tr(TitlePicture));
    setAccessibleName(tr(Credit));
}

} // namespace uz
