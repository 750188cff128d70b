#include "ui/shell/tversion.h"

#include "core/common/fileerror.h"
#include "core/common/nativepath.h"
#include "core/dictionary/wordlists.h"
#include "play/gamecontext.h"
#include "ui/kit/fonts.h"
#include "ui/kit/gamepalette.h"
#include "ui/kit/picturepixels.h"
#include "ui/kit/screen.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCloseEvent>
#include <QDir>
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
    if (className != QLatin1String("uz::Tversion") || !object->isWidgetType())
        return nullptr;
    return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Dialog);
}

} // namespace

Tversion::Tversion(GameContext &context, QWidget *parent)
    // A dialog window, so that window managers keep it above the main window
    // it stands for.
    : QWidget(parent,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                  | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint)
    , m_context(context)
{
    // Before anything asks for the dialog's interface, which is then kept.
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(versionInterface);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
    setObjectName(QStringLiteral("version"));
    useGamePalette(this);
    setWindowTitle(QStringLiteral("Version"));
    resize(ClientSize);

    Label1 = bannerLabel(this, "Label1", QStringLiteral("CHOISISSEZ VOTRE VERSION"), 8);
    Label2 = bannerLabel(this, "Label2", QStringLiteral("CHOOSE YOUR VERSION"), 40);
    Image2 = flag(this, "Image2", picture::FrenchFlag, QRect(56, 96, 127, 74));
    Image1 = flag(this, "Image1", picture::BritishFlag, QRect(240, 96, 131, 72));
    // The dialog's texts serve both languages, its pictures' names too.
    Image2->setAccessibleName(QStringLiteral("Drapeau français (French flag)"));
    Image1->setAccessibleName(QStringLiteral("Drapeau britannique (British flag)"));
    Francais =
        languageButton(this, "Francais", QStringLiteral("Française"), QRect(56, 192, 129, 25));
    Anglais = languageButton(this, "Anglais", QStringLiteral("English"), QRect(240, 192, 129, 25));
    setTabOrder(Francais, Anglais);
    Francais->setFocus();
    // Enter presses the button that has the focus.
    Francais->setAutoDefault(true);
    Anglais->setAutoDefault(true);

    connect(Francais, &QPushButton::clicked, this, &Tversion::FrancaisClick);
    connect(Anglais, &QPushButton::clicked, this, &Tversion::AnglaisClick);
    setAccessibleDescription(Label1->text() + QStringLiteral(" / ") + Label2->text());
    centreOnScreen(this);
}

namespace {

// The current directory as its bytes; the directory known from start-up
// when the system cannot tell it any more (it was removed meanwhile).
QString directoryNow(const QString &known)
{
    try {
        return currentDirectory();
    } catch (const FileError &) {
        return known;
    }
}

} // namespace

void Tversion::FrancaisClick()
{
    m_context.helpFile = QStringLiteral("ultraz.html");
    m_context.dictionary.setTable(
        buildWordListTable(Language::French, directoryNow(m_context.gameDirectory)));
    m_context.englishMode = false;
    emit chosen(false);
}

void Tversion::AnglaisClick()
{
    m_context.helpFile = QStringLiteral("ultang.html");
    m_context.englishMode = true;
    m_context.gameDirectory = directoryNow(m_context.gameDirectory);
    m_context.dictionary.setTable(buildWordListTable(Language::English, m_context.gameDirectory));
    emit chosen(true);
}

void Tversion::closeEvent(QCloseEvent *event)
{
    // The frame's close box chooses French rather than leaving the main
    // window disabled for good.
    if (isVisible())
        FrancaisClick();
    event->accept();
}

} // namespace uz
