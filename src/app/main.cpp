#include "ui/shell/game.h"

#include <QApplication>
#include <cstdio>
#include <cstring>

namespace {

const char Usage[] = "usage: ultrazormi [--help | --version]\n"
                     "\n"
                     "The word-guessing game ULTRAZORMI, played in the current directory: it\n"
                     "reads and writes the word lists there and creates the missing high-score\n"
                     "files. The command ultrazormi on the PATH prepares a game directory of the\n"
                     "user's own and starts the game in it.\n"
                     "\n"
                     "  --help     prints this help\n"
                     "  --version  prints the version\n";

// --help and --version are answered before the application is made, which
// would need a display; nothing is created. Every other argument is left to
// the toolkit (its own options, such as -platform) and otherwise unused.
int answerRequest(int argc, char *argv[])
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0)
            return std::fputs(Usage, stdout) < 0 || std::fflush(stdout) != 0 ? 1 : 0;
        if (std::strcmp(argv[i], "--version") == 0)
            return std::fputs("ultrazormi " UZ_VERSION "\n", stdout) < 0 || std::fflush(stdout) != 0
                ? 1
                : 0;
    }
    return -1;
}

} // namespace

int main(int argc, char *argv[])
{
    if (const int status = answerRequest(argc, argv); status >= 0)
        return status;
    QApplication app(argc, argv);
    return uz::runGame(app);
}
