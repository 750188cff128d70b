#include "ui/shell/commandline.h"

#include "core/common/programversion.h"

#include <algorithm>
#include <iterator>
#include <optional>

namespace uz {

namespace {

// The options of Qt 6 that a widgets program reads from its command line
// (QGuiApplication, QApplication and the X11 plugin's), which Qt takes with
// one dash or two. valueName is null for an option without a value.
struct ToolkitOption
{
    const char *name;
    const char *valueName;
    const char *description;
};

constexpr ToolkitOption ToolkitOptions[] = {
    {"platform", "NAME[:OPTIONS]", "the window system's plugin: xcb, wayland, offscreen..."},
    {"platformpluginpath", "PATH", "a further folder in which to look for that plugin"},
    {"platformtheme", "NAME", "the plugin of the desktop's theme"},
    {"plugin", "NAME", "a further input plugin to load"},
    {"display", "DISPLAY", "the X display to use (X11)"},
    {"geometry", "GEOMETRY", "the main window's place and size, WxH+X+Y (X11)"},
    {"qwindowgeometry", "GEOMETRY", "the main window's place and size, WxH+X+Y"},
    {"qwindowicon", "ICON", "the windows' icon"},
    {"qwindowtitle", "TITLE", "the main window's title"},
    {"session", "ID", "the session to restore"},
    {"style", "STYLE", "the widget style: Fusion, Windows..."},
    {"stylesheet", "FILE", "a style sheet for every window"},
    {"reverse", nullptr, "lays the windows out from right to left"},
    {"widgetcount", nullptr, "tells at the end how many widgets were left"},
};

// The command ultrazormi hands over this option with what went wrong while it
// prepared the game directory; it is no option for a user to type.
const QString StartFailureOption = QStringLiteral("show-start-failure");

GameCommandLine refused(const QString &why)
{
    GameCommandLine line;
    line.request = GameCommandLine::Request::Refused;
    line.text = why;
    return line;
}

// Reads the option arguments[i] into line, and its value from the next
// argument when it takes one that the equals sign did not give. Returns why
// it is refused, or an empty string.
QString readOption(GameCommandLine &line, const QStringList &arguments, qsizetype &i)
{
    const QString &argument = arguments[i];
    // One dash or two, then the name, then perhaps "=value".
    QString name = argument.mid(argument.startsWith(QLatin1String("--")) ? 2 : 1);
    std::optional<QString> value;
    if (const qsizetype equals = name.indexOf(QLatin1Char('=')); equals >= 0) {
        value = name.mid(equals + 1);
        name.truncate(equals);
    }
    const QString spelled = argument.left(argument.size() - (value ? value->size() + 1 : 0));
    const bool failure = name == StartFailureOption;
    const auto *option =
        std::find_if(std::cbegin(ToolkitOptions), std::cend(ToolkitOptions),
                     [&](const ToolkitOption &known) { return name == QLatin1String(known.name); });
    if (!failure && option == std::cend(ToolkitOptions))
        return QStringLiteral("unknown option %1").arg(spelled);
    if (!failure && !option->valueName) {
        if (value)
            return QStringLiteral("option %1 takes no value").arg(spelled);
        line.toolkitArguments.append("-" + name.toLatin1());
        return QString();
    }
    if (!value) {
        if (i + 1 >= arguments.size())
            return QStringLiteral("option %1 needs a value").arg(spelled);
        value = arguments[++i];
    }
    if (failure) {
        line.request = GameCommandLine::Request::ShowStartFailure;
        line.text = *value;
    } else {
        line.toolkitArguments.append("-" + name.toLatin1());
        line.toolkitArguments.append(value->toLocal8Bit());
    }
    return QString();
}

} // namespace

GameCommandLine parseGameCommandLine(const QStringList &arguments)
{
    GameCommandLine line;
    bool optionsEnded = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        if (optionsEnded || argument.size() < 2 || !argument.startsWith(QLatin1Char('-'))) {
            return refused(
                QStringLiteral("unexpected argument '%1': the game takes no file").arg(argument));
        }
        if (argument == QLatin1String("--")) {
            optionsEnded = true;
        } else if (argument == QLatin1String("--help") || argument == QLatin1String("-h")) {
            line.request = GameCommandLine::Request::Help;
            line.text = gameUsage();
            return line;
        } else if (argument == QLatin1String("--version")) {
            line.request = GameCommandLine::Request::Version;
            line.text = gameVersion();
            return line;
        } else if (const QString why = readOption(line, arguments, i); !why.isEmpty()) {
            return refused(why);
        }
    }
    return line;
}

QString gameUsage()
{
    QString usage = QStringLiteral(
        "usage: ultrazormi [OPTION]...\n"
        "\n"
        "The word-guessing game ULTRAZORMI, played in the current directory: it\n"
        "reads and writes the word lists there and creates the missing high-score\n"
        "files. The command ultrazormi on the PATH prepares a game directory of the\n"
        "user's own and starts the game in it.\n"
        "\n"
        "  -h, --help     prints this help\n"
        "      --version  prints the version, the copyright and the licence\n"
        "\n"
        "The options of the Qt toolkit, with one dash or two, the value after a\n"
        "space or an equals sign:\n");
    for (const ToolkitOption &option : ToolkitOptions) {
        QString synopsis = QStringLiteral("  -%1").arg(QLatin1String(option.name));
        if (option.valueName)
            synopsis += QLatin1Char(' ') + QLatin1String(option.valueName);
        usage += synopsis.leftJustified(28) + QLatin1Char(' ') + QLatin1String(option.description)
            + QLatin1Char('\n');
    }
    return usage;
}

QString gameVersion()
{
    return QStringLiteral("ultrazormi %1\n%2")
        .arg(QLatin1String(ProgramVersion), QString::fromUtf8(VersionNotice));
}

} // namespace uz
