#include "ui/shell/languagedialog.h"

#include "ui/kit/fonts.h"
#include "ui/kit/gamepalette.h"
#include "ui/kit/picturepixels.h"
#include "ui/kit/screen.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>

namespace uz {

namespace {

// The outer size of the dialog less the Windows frame it was measured with.
constexpr QSize ClientSize(435 - 8, 300 - 27);

QLabel *bannerLabel(QWidget *parent, const char *name, const QString &text, int top)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(48, top, 329, 25);
    label->setAlignment(Qt::AlignCenter);
    label->setFont(serifFont(16, true));
    label->setAutoFillBackground(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, QColor(255, 255, 0));
    palette.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(palette);
    return label;
}

QLabel *flag(QWidget *parent, const char *name, const QString &picturePath, const QRect &box)
{
    auto *label = new PictureLabel(picturePath, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(box);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

QPushButton *languageButton(QWidget *parent, const char *name, const QString &caption,
                            const QRect &box)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(box);
    button->setFont(serifFont(16, true));
    QPalette palette = button->palette();
    palette.setColor(QPalette::ButtonText, Qt::black);
    button->setPalette(palette);
    return button;
}

// The dialog is a plain window (it is shown without being modal), which
// assistive technology would take for a mere pane: it is told it is a
// dialog, named by its title.
QAccessibleInterface *versionInterface(const QString &className, QObject *object)
{
    if (className != QLatin1String("uz::LanguageDialog") || !object->isWidgetType())
        return nullptr;
    return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Dialog);
}

} // namespace

LanguageDialog::LanguageDialog(QWidget *parent)
    // A dialog window, so that window managers keep it above the main window
    // it stands for.
    : QWidget(parent,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                  | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint)
{
    // Before anything asks for the dialog's interface, which is then kept.
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(versionInterface);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
    setObjectName(QStringLiteral("languageDialog"));
    useGamePalette(this);
    setWindowTitle(QStringLiteral("Version"));
    resize(ClientSize);

    frenchBanner = bannerLabel(this, "frenchBanner", QStringLiteral("CHOISISSEZ VOTRE VERSION"), 8);
    englishBanner = bannerLabel(this, "englishBanner", QStringLiteral("CHOOSE YOUR VERSION"), 40);
    frenchFlag = flag(this, "frenchFlag", picture::FrenchFlag, QRect(56, 96, 127, 74));
    englishFlag = flag(this, "englishFlag", picture::BritishFlag, QRect(240, 96, 131, 72));
    // The dialog's texts serve both languages, its pictures' names too.
    frenchFlag->setAccessibleName(QStringLiteral("Drapeau français (French flag)"));
    englishFlag->setAccessibleName(QStringLiteral("Drapeau britannique (British flag)"));
    frenchButton =
        languageButton(this, "frenchButton", QStringLiteral("Française"), QRect(56, 192, 129, 25));
    englishButton =
        languageButton(this, "englishButton", QStringLiteral("English"), QRect(240, 192, 129, 25));
    setTabOrder(frenchButton, englishButton);
    frenchButton->setFocus();
    // Enter presses the button that has the focus.
    frenchButton->setAutoDefault(true);
    englishButton->setAutoDefault(true);

    connect(frenchButton, &QPushButton::clicked, this, &LanguageDialog::chooseFrench);
    connect(englishButton, &QPushButton::clicked, this, &LanguageDialog::chooseEnglish);
    setAccessibleDescription(frenchBanner->text() + QStringLiteral(" / ") + englishBanner->text());
    centreOnScreen(this);
}

void LanguageDialog::chooseFrench()
{
    emit chosen(false);
}

void LanguageDialog::chooseEnglish()
{
    emit chosen(true);
}

void LanguageDialog::closeEvent(QCloseEvent *event)
{
    // The frame's close box chooses French rather than leaving the main
    // window disabled for good.
    if (isVisible())
        chooseFrench();
    event->accept();
}

} // namespace uz
