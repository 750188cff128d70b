#include "tool/datatool.h"
#include "core/common/datafile.h"
#include "tool/usage.h"

#include "core/common/fileerror.h"
#include "core/common/nativepath.h"
#include "core/dictionary/codec.h"
#include "core/dictionary/dictionary.h"
#include "core/dictionary/listtools.h"
#include "core/dictionary/typedword.h"
#include "core/dictionary/wordlists.h"
#include "core/rules/evaluation.h"
#include "core/scores/scorefile.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QStringDecoder>
#include <QTextStream>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace uz {

namespace {

// Whether something is at path, links followed, by the path's own bytes.
bool pathExists(const QString &path)
{
    struct stat info;
    return ::stat(nativePath(path).constData(), &info) == 0;
}

// A command line that cannot be run; reported with a pointer to the usage.
struct UsageError
{
    QString message;
};

// What the options before the command ask for.
enum class OptionsRequest { Run, Help, Version };

class DataTool
{
public:
    DataTool(QTextStream &out, QTextStream &err)
        : m_out(out)
        , m_err(err)
    {
    }

    // Takes its own copy of the arguments, because parsing removes them from the front one by one.
    int run(QStringList arguments);

private:
    OptionsRequest parseOptions(QStringList &arguments);
    QString gameDirectory() const;

    int evaluate(const QStringList &arguments);
    int encode(const QStringList &arguments);
    int decode(const QStringList &arguments);
    int convertEach(const QStringList &arguments, const char *command,
                    QString (*convert)(const QString &));
    int list(const QStringList &arguments);
    int lookup(const QStringList &arguments);
    int accepts(const QStringList &arguments);
    int add(const QStringList &arguments);
    int remove(const QStringList &arguments);
    int draw(const QStringList &arguments);
    int check(const QStringList &arguments);
    int build(const QStringList &arguments);
    int scores(const QStringList &arguments);
    int showScores(GameMode mode);
    int recordScore(GameMode mode, const QStringList &options);

    QTextStream &m_out;
    QTextStream &m_err;
    // Without --dir the game files are looked for in the current directory.
    QString m_directory = QStringLiteral(".");
    Language m_language = Language::French;
    // Tells an explicit --lang fr from the default French: check covers the lists of every
    // language unless a language was asked for.
    bool m_languageGiven = false;
};

// Removes and returns the argument after an option. Whatever comes next is taken, even if it
// starts with "--", so "--dir --lang" makes "--lang" the directory.
QString takeValue(QStringList &arguments, const QString &option)
{
    if (arguments.isEmpty())
        throw UsageError{QStringLiteral("%1 needs a value").arg(option)};
    return arguments.takeFirst();
}

// Refuses any other number of arguments, so a surplus one is reported and not silently dropped.
// The last placeholder adds the plural: "1 argument", but "0 arguments" and "2 arguments".
void expectCount(const QStringList &arguments, qsizetype count, const char *command)
{
    if (arguments.size() != count)
        throw UsageError{QStringLiteral("%1 takes %2 argument%3")
                             .arg(QLatin1String(command))
                             .arg(count)
                             .arg(count == 1 ? QString() : QStringLiteral("s"))};
}

void expectSome(const QStringList &arguments, const char *command)
{
    if (arguments.isEmpty())
        throw UsageError{
            QStringLiteral("%1 needs at least one argument").arg(QLatin1String(command))};
}

// A number as the command line gives it: decimal digits only. A sign, spaces
// or a base prefix, which QString::toInt would take, are not numbers here.
bool isDigits(const QString &text)
{
    return !text.isEmpty()
        && std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

std::int32_t parseNumber(const QString &text, const QString &what, std::int32_t minimum,
                         std::int32_t maximum)
{
    bool ok = false;
    const int value = isDigits(text) ? text.toInt(&ok) : 0;
    if (!ok || value < minimum || value > maximum)
        throw UsageError{QStringLiteral("%1 must be a whole number from %2 to %3, not \"%4\"")
                             .arg(what)
                             .arg(minimum)
                             .arg(maximum)
                             .arg(text)};
    return value;
}

// A word as the game's edits give it: folded by foldTypedWord (capitals,
// accents dropped; ß, ligatures and other signs refused), 5 to 7 letters.
QString gameWord(const QString &argument)
{
    QString word = foldTypedWord(argument);
    // The length and letters are tested after folding, and the message quotes the argument as
    // typed so the user can recognise it.
    if (!isStorableWord(word))
        throw UsageError{
            QStringLiteral("\"%1\" is not a word of 5 to 7 letters A to Z").arg(argument)};
    return word;
}

// The match is exact: "Training" or "TRAINING" is refused.
GameMode parseMode(const QString &text)
{
    if (text == QLatin1String("training"))
        return GameMode::Training;
    if (text == QLatin1String("duel"))
        return GameMode::Duel;
    throw UsageError{QStringLiteral("the table is training or duel, not \"%1\"").arg(text)};
}

// The options before the command, in the GNU way: --dir DIR or --dir=DIR,
// --lang LANG or --lang=LANG, and --help or --version, which end the parsing
// at once; anything else that starts with a dash is an unknown option.
OptionsRequest DataTool::parseOptions(QStringList &arguments)
{
    while (!arguments.isEmpty() && arguments.first().size() > 1
           && arguments.first().startsWith(QLatin1Char('-'))) {
        QString option = arguments.takeFirst();
        if (option == QLatin1String("--help"))
            return OptionsRequest::Help;
        if (option == QLatin1String("--version"))
            return OptionsRequest::Version;
        std::optional<QString> inlineValue;
        if (const qsizetype equals = option.indexOf(QLatin1Char('='));
            equals > 0 && option.startsWith(QLatin1String("--"))) {
            inlineValue = option.mid(equals + 1);
            option.truncate(equals);
        }
        const auto value = [&] {
            return inlineValue ? *inlineValue : takeValue(arguments, option);
        };
        if (option == QLatin1String("--dir")) {
            m_directory = value();
        } else if (option == QLatin1String("--lang")) {
            const QString language = value();
            if (language == QLatin1String("fr"))
                m_language = Language::French;
            else if (language == QLatin1String("en"))
                m_language = Language::English;
            else
                throw UsageError{QStringLiteral("--lang is fr or en, not \"%1\"").arg(language)};
            m_languageGiven = true;
        } else {
            throw UsageError{QStringLiteral("unknown option %1").arg(option)};
        }
    }
    return OptionsRequest::Run;
}

// The directory of --dir; a command that reads or writes game files fails
// here, naming it, when it is not a directory, with the system's reason when
// the system cannot reach it, or when a stopped build cannot be completed.
QString DataTool::gameDirectory() const
{
    const QString operation = QStringLiteral("open game directory");
    struct stat info;
    if (::stat(nativePath(m_directory).constData(), &info) != 0)
        throw FileError(operation, m_directory, QString::fromLocal8Bit(std::strerror(errno)),
                        errno);
    if (!S_ISDIR(info.st_mode))
        throw FileError(operation, m_directory, QString::fromLocal8Bit(std::strerror(ENOTDIR)));
    // A build stopped midway is finished (or undone) before the lists are
    // used: every command sees all the old lists or all the new ones.
    completeStoppedBuild(m_directory);
    return m_directory;
}

int DataTool::run(QStringList arguments)
{
    try {
        switch (parseOptions(arguments)) {
        case OptionsRequest::Help:
            m_out << dataToolUsage();
            return DataToolOk;
        case OptionsRequest::Version:
            m_out << dataToolVersion();
            return DataToolOk;
        case OptionsRequest::Run:
            break;
        }
        if (arguments.isEmpty())
            throw UsageError{QStringLiteral("no command given")};
        const QString command = arguments.takeFirst();
        using Handler = int (DataTool::*)(const QStringList &);
        const std::pair<const char *, Handler> commands[] = {
            {"evaluate", &DataTool::evaluate}, {"encode", &DataTool::encode},
            {"decode", &DataTool::decode},     {"list", &DataTool::list},
            {"lookup", &DataTool::lookup},     {"accepts", &DataTool::accepts},
            {"add", &DataTool::add},           {"remove", &DataTool::remove},
            {"draw", &DataTool::draw},         {"check", &DataTool::check},
            {"build", &DataTool::build},       {"scores", &DataTool::scores},
        };
        for (const auto &[name, handler] : commands) {
            if (command == QLatin1String(name))
                return (this->*handler)(arguments);
        }
        throw UsageError{QStringLiteral("unknown command \"%1\"").arg(command)};
    } catch (const UsageError &error) {
        m_err << "ultrazormi-data: " << error.message << "\n"
              << "Try 'ultrazormi-data --help' for more information.\n";
    } catch (const FileError &error) {
        m_err << "ultrazormi-data: " << error.text() << "\n";
    } catch (const std::bad_alloc &) {
        m_err << "ultrazormi-data: out of memory\n";
    } catch (const std::exception &error) {
        m_err << "ultrazormi-data: " << QString::fromLocal8Bit(error.what()) << "\n";
    }
    return DataToolError;
}

int DataTool::evaluate(const QStringList &arguments)
{
    // The first argument is the hidden word and the rest are proposals, judged in the order given.
    if (arguments.size() < 2)
        throw UsageError{
            QStringLiteral("evaluate needs the hidden word and at least one proposal")};
    const QString hidden = gameWord(arguments.first());
    const int wordLength = int(hidden.size());
    // Kept outside the loop because the position marks build up over the proposals of one hidden
    // word.
    PositionMarks positionMarks = freshPositionMarks();
    for (const QString &argument : arguments.mid(1)) {
        const QString proposal = foldTypedWord(argument);
        // A proposal may be shorter than the hidden word but not longer: with a hidden word of 6
        // letters, 4 pass and 7 are refused. A null result means the text could not be folded.
        if (proposal.isNull() || proposal.size() > wordLength)
            throw UsageError{QStringLiteral("proposal \"%1\" is not at most %2 letters A to Z")
                                 .arg(argument)
                                 .arg(wordLength)};
        const Evaluation evaluation =
            evaluateProposal(proposalLetters(proposal), hidden, wordLength, positionMarks);
        // This result is the input of the next call, so the same proposals in another order can
        // print other lines.
        positionMarks = evaluation.positionMarks;
        m_out << marksText(evaluation.marks, wordLength) << " +" << evaluation.points << ' '
              << marksText(positionMarks, wordLength) << '\n';
    }
    return DataToolOk;
}

// encode and decode: one converted text per argument, each of 5 to 7
// characters as the codec requires.
int DataTool::convertEach(const QStringList &arguments, const char *command,
                          QString (*convert)(const QString &))
{
    expectSome(arguments, command);
    for (const QString &text : arguments) {
        // The length is tested just before each conversion, so the results of earlier arguments
        // have already been printed when a later one is refused.
        if (text.size() < 5 || text.size() > 7)
            throw UsageError{QStringLiteral("\"%1\" has not 5 to 7 characters").arg(text)};
        m_out << convert(text) << '\n';
    }
    return DataToolOk;
}

int DataTool::encode(const QStringList &arguments)
{
    // The shared loop gets the conversion as a function pointer; the command name serves only its
    // error message.
    return convertEach(arguments, "encode", encodedWord);
}

int DataTool::decode(const QStringList &arguments)
{
    return convertEach(arguments, "decode", decodedWord);
}

int DataTool::list(const QStringList &arguments)
{
    expectCount(arguments, 1, "list");
    const QString &name = arguments.first();
    // An absolute path is used as it is, and then gameDirectory() is not called: --dir plays no
    // part and is not checked. Any other name is resolved inside the game directory.
    const QString path = name.startsWith(u'/') ? name : dataFilePath(gameDirectory(), name);
    const QStringList lines = readWordListLines(path);
    int status = DataToolOk;
    // A bad line does not end the listing. It goes to the error stream with its number, counted
    // from 1, while the good words still go to the output.
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString word = decodedWord(lines[i]);
        // The sizes are compared too, so a line whose decoded word has another length than the
        // line itself is reported even if that word would be storable.
        if (isStorableWord(word) && word.size() == lines[i].size()) {
            m_out << word << '\n';
        } else {
            m_err << "ultrazormi-data: " << path << ':' << (i + 1) << ": line \"" << lines[i]
                  << "\" does not decode to a word\n";
            // One bad line is enough to fail the command; later good lines do not reset this.
            status = DataToolError;
        }
    }
    return status;
}

// A dictionary over the lists of --lang, and the list that holds word's
// initial, the list in play when word is proposed in the game.
class WordListSession
{
public:
    WordListSession(const QString &directory, Language language, const QString &word,
                    quint32 seed = 0)
        : m_random(seed)
        , m_dictionary(m_random)
    {
        m_dictionary.setTable(buildWordListTable(language, directory));
        if (word.isEmpty())
            return;
        const WordListFile *list = wordListFor(language, int(word.size()), word.at(0));
        if (!list)
            throw UsageError{QStringLiteral("no list holds the word \"%1\"").arg(word)};
        m_listInPlay = dataFilePath(directory, QString::fromLatin1(list->fileName));
    }

    const Dictionary &dictionary() const { return m_dictionary; }
    const QString &listInPlay() const { return m_listInPlay; }

private:
    QRandomGenerator m_random;
    Dictionary m_dictionary;
    QString m_listInPlay;
};

int DataTool::lookup(const QStringList &arguments)
{
    expectCount(arguments, 1, "lookup");
    const QString word = gameWord(arguments.first());
    WordListSession session(gameDirectory(), m_language, word);
    const WordStatus status = session.dictionary().lookUpWord(word, session.listInPlay());
    m_out << (status == WordStatus::Unknown ? "unknown" : "found") << '\n';
    return DataToolOk;
}

// What the game does with each word as a proposal of its length: "yes"
// when it takes it without asking (its list or the set of valid words holds
// it), "no" when it would ask whether to add it. The words are all checked
// before any is looked up, so a bad one prints nothing.
int DataTool::accepts(const QStringList &arguments)
{
    expectSome(arguments, "accepts");
    QStringList words;
    for (const QString &argument : arguments)
        words.append(gameWord(argument));
    const QString directory = gameDirectory();
    for (qsizetype i = 0; i < words.size(); ++i) {
        WordListSession session(directory, m_language, words[i]);
        const WordStatus status =
            session.dictionary().lookUpProposal(words[i], session.listInPlay());
        m_out << words[i] << ' ' << (status == WordStatus::Unknown ? "no" : "yes") << '\n';
    }
    return DataToolOk;
}

int DataTool::add(const QStringList &arguments)
{
    expectCount(arguments, 1, "add");
    const QString word = gameWord(arguments.first());
    WordListSession session(gameDirectory(), m_language, word);
    // As in the game, a word its list already holds is not inserted again.
    if (session.dictionary().lookUpWord(word, session.listInPlay()) == WordStatus::InList) {
        m_out << "found\n";
        return DataToolKnownWord;
    }
    m_out << session.dictionary().addWordToDictionary(word, session.listInPlay()) << '\n';
    return DataToolOk;
}

int DataTool::remove(const QStringList &arguments)
{
    expectCount(arguments, 1, "remove");
    const QString word = gameWord(arguments.first());
    const QString directory = gameDirectory();
    WordListSession session(directory, m_language, word);
    int lines = session.dictionary().removeWordFromDictionary(word, session.listInPlay());
    // Not in the list of its initial: a version that put a sixth proposal
    // into the list of the hidden word may have left it in another list of
    // its length.
    for (const WordListFile &list : wordListFiles()) {
        if (lines >= 0)
            break;
        if (list.language != m_language || list.wordLength != word.size())
            continue;
        const QString path = dataFilePath(directory, QString::fromLatin1(list.fileName));
        if (path != session.dictionary().wordListFor(word, session.listInPlay())
            && pathExists(path))
            lines = session.dictionary().removeWordFromList(path, word);
    }
    if (lines < 0) {
        m_out << "unknown\n";
        return DataToolUnknownWord;
    }
    m_out << lines << '\n';
    return DataToolOk;
}

int DataTool::draw(const QStringList &arguments)
{
    if (arguments.size() != 1
        && !(arguments.size() == 3 && arguments[1] == QLatin1String("--seed")))
        throw UsageError{QStringLiteral("draw takes LENGTH and optionally --seed N")};
    const int length = parseNumber(arguments[0], QStringLiteral("LENGTH"), 5, 7);
    quint32 seed = 0;
    if (arguments.size() == 3) {
        bool ok = false;
        seed = isDigits(arguments[2]) ? arguments[2].toUInt(&ok) : 0;
        if (!ok)
            throw UsageError{
                QStringLiteral("--seed must be a whole number from 0 to 4294967295, not \"%1\"")
                    .arg(arguments[2])};
    } else {
        seed = quint32(std::chrono::steady_clock::now().time_since_epoch().count());
    }
    WordListSession session(gameDirectory(), m_language, QString(), seed);
    const Dictionary &dictionary = session.dictionary();
    const int index = dictionary.drawWordListIndex(length, 0);
    const QString hidden = dictionary.drawWordFrom(
        dictionary.table().forLength(length).paths[size_t(index - 1)], length);
    m_out << index << ' ' << hidden << '\n';
    return DataToolOk;
}

int DataTool::check(const QStringList &arguments)
{
    expectCount(arguments, 0, "check");
    // An empty optional stands for all languages; it must not be replaced by m_language, which
    // would limit a plain check to French.
    const std::optional<Language> language =
        m_languageGiven ? std::optional<Language>(m_language) : std::nullopt;
    const QList<ListProblem> problems = checkWordLists(gameDirectory(), language);
    for (const ListProblem &problem : problems) {
        m_out << problem.path;
        // A problem without a line number, such as one with a whole file, prints only the path.
        if (problem.line > 0)
            m_out << ':' << problem.line;
        m_out << ": " << problem.message << '\n';
    }
    // Uses the same language condition as the check, so the total printed matches the lists that
    // were asked for.
    const auto listCount = std::count_if(
        wordListFiles().cbegin(), wordListFiles().cend(),
        [&](const WordListFile &list) { return !language || list.language == *language; });
    if (problems.isEmpty()) {
        m_out << listCount << " lists checked: no problem\n";
        return DataToolOk;
    }
    m_out << listCount << " lists checked: " << problems.size()
          << (problems.size() == 1 ? " problem\n" : " problems\n");
    return DataToolProblemsFound;
}

// The most build reads of a word file: far above any dictionary of a
// language (a few megabytes, a few hundred thousand lines), and small
// enough that a wrong file (a device, a disk image) costs little.
constexpr qint64 MaxWordFileBytes = qint64{32} * 1024 * 1024;
// A limit on lines as well as bytes, because a file of very short lines stays small while each
// line costs a string of its own once split.
constexpr qsizetype MaxWordFileLines = 2'000'000;

// The bytes of the word file at path, at most MaxWordFileBytes: a file
// that holds more (or a device that never ends) is refused once that much
// has been read.
QByteArray readWordFile(const QString &path)
{
    const QString operation = QStringLiteral("read word file");
    const int fd = ::open(nativePath(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throw FileError(QStringLiteral("open word file"), path,
                        QString::fromLocal8Bit(std::strerror(errno)), errno);
    QByteArray bytes;
    QByteArray chunk(1 << 16, Qt::Uninitialized);
    // The test allows equality so that one more read can tell a file of exactly the limit, which
    // is accepted, from a longer one. At most one chunk of 65536 bytes is read beyond it.
    while (bytes.size() <= MaxWordFileBytes) {
        const ssize_t got = ::read(fd, chunk.data(), size_t(chunk.size()));
        // A signal that interrupts the read is no failure; the same read is tried again.
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            // Saved before close(), which may overwrite errno and so hide the real reason.
            const int error = errno;
            ::close(fd);
            throw FileError(operation, path, QString::fromLocal8Bit(std::strerror(error)), error);
        }
        // Zero bytes means the end of the file; a short read is normal and simply continues the
        // loop.
        if (got == 0)
            break;
        bytes.append(chunk.constData(), got);
    }
    ::close(fd);
    // Reached after the descriptor is closed, so the refusal does not leak it.
    if (bytes.size() > MaxWordFileBytes)
        throw FileError(operation, path,
                        QStringLiteral("more than %1 bytes: not a word file; nothing was changed")
                            .arg(MaxWordFileBytes));
    return bytes;
}

int DataTool::build(const QStringList &arguments)
{
    expectCount(arguments, 1, "build");
    const QString directory = gameDirectory();
    const QString &wordFile = arguments.first();
    const QByteArray bytes = readWordFile(wordFile);
    // Line ends are counted before anything is decoded or split. A last line may lack its line
    // end, so 1,999,999 of them can already mean 2,000,000 lines, the most allowed.
    if (bytes.count('\n') >= MaxWordFileLines)
        throw FileError(QStringLiteral("read word file"), wordFile,
                        QStringLiteral("more than %1 lines: not a word file; nothing was changed")
                            .arg(MaxWordFileLines));
    QStringDecoder decoder(QStringDecoder::Utf8);
    // Storing the result in a QString is what runs the decoder, so hasError() must come after this
    // line.
    const QString text = decoder.decode(bytes);
    if (decoder.hasError())
        throw FileError(QStringLiteral("read word file"), wordFile,
                        QStringLiteral("not valid UTF-8"));
    // Empty lines are dropped here and never reach the list builder.
    const QStringList words = text.split(u'\n', Qt::SkipEmptyParts);
    const QList<BuiltList> lists = buildListContents(m_language, words);
    // Lists the game could not draw from would replace working ones: the
    // whole build is refused, naming them.
    QStringList tooShort;
    // Goes through all lists before failing, so one message names every short one. A list of
    // exactly MinDrawableListBytes passes.
    for (const BuiltList &list : lists) {
        if (list.content.size() < MinDrawableListBytes)
            tooShort.append(QStringLiteral("%1 (%2 words)").arg(list.fileName).arg(list.wordCount));
    }
    if (!tooShort.isEmpty())
        throw FileError(QStringLiteral("build the word lists"), wordFile,
                        QStringLiteral("too few words for a draw (%1 bytes a list at least) in %2; "
                                       "nothing was changed")
                            .arg(MinDrawableListBytes)
                            .arg(tooShort.join(QStringLiteral(", "))));
    // The first write of the command. Everything that can be refused about the word file has been
    // tested by now, which is what lets the messages above say that nothing was changed.
    writeWordLists(directory, lists);
    for (const BuiltList &list : lists)
        m_out << list.fileName << '\t' << list.wordCount << '\n';
    return DataToolOk;
}

int DataTool::scores(const QStringList &arguments)
{
    if (arguments.size() < 2)
        throw UsageError{QStringLiteral("scores takes show or record, then training or duel")};
    // The table is read before show or record is looked at, so with both wrong the table is the
    // one reported.
    const GameMode mode = parseMode(arguments[1]);
    if (arguments[0] == QLatin1String("show")) {
        // The count includes "show" and the table name, so nothing may follow them.
        expectCount(arguments, 2, "scores show");
        return showScores(mode);
    }
    if (arguments[0] == QLatin1String("record"))
        return recordScore(mode, arguments.mid(2));
    throw UsageError{QStringLiteral("scores takes show or record, not \"%1\"").arg(arguments[0])};
}

int DataTool::showScores(GameMode mode)
{
    const QString path = scoreFilePath(gameDirectory(), mode, m_language);
    // Like the high-score windows, a missing file shows an empty table.
    struct stat info;
    // The directory has been checked just above, so ENOENT speaks of the score file. Any other
    // failure goes on to readScoreFile() and is not passed off as an empty table.
    if (::stat(nativePath(path).constData(), &info) != 0 && errno == ENOENT)
        return DataToolOk;
    const QList<ScoreRecord> records = readScoreFile(path);
    for (qsizetype i = 0; i < records.size(); ++i) {
        const ScoreRecord &record = records[i];
        m_out << (i + 1) << '\t' << record.letterCount << '\t' << record.playerName << '\t'
              << record.points << '\t' << record.wordCount << '\n';
    }
    return DataToolOk;
}

int DataTool::recordScore(GameMode mode, const QStringList &options)
{
    // Optionals tell an option that was not given from one given with an empty value: --name ""
    // counts as given.
    std::optional<QString> name, letters, points, words;
    // Ties each option name to the variable it fills. The search and the completeness test both
    // use this table, so a new option needs only its variable, a row here and its use below.
    const std::pair<const char *, std::optional<QString> *> known[] = {
        {"--name", &name}, {"--letters", &letters}, {"--points", &points}, {"--words", &words}};
    QStringList rest = options;
    while (!rest.isEmpty()) {
        const QString option = rest.takeFirst();
        auto it = std::find_if(std::cbegin(known), std::cend(known), [&](const auto &entry) {
            return option == QLatin1String(entry.first);
        });
        if (it == std::cend(known))
            throw UsageError{QStringLiteral("scores record: unknown option \"%1\"").arg(option)};
        *it->second = takeValue(rest, option);
    }
    // All four are required. The first one absent in table order is reported, and past this loop
    // the optionals can be dereferenced.
    for (const auto &[option, value] : known) {
        if (!value->has_value())
            throw UsageError{QStringLiteral("scores record needs %1").arg(QLatin1String(option))};
    }
    constexpr std::int32_t most = std::numeric_limits<std::int32_t>::max();
    // A control character would break the table's lines and columns when
    // it is shown; the name dialogs do not take them either.
    if (std::any_of(name->cbegin(), name->cend(),
                    [](QChar c) { return c.category() == QChar::Other_Control; }))
        throw UsageError{QStringLiteral(
            "--name must not hold control characters (tab, line end, 0x01 to 0x1F, 0x7F)")};
    ScoreRecord record;
    // Names are stored in capitals, as the game's name fields give them.
    record.playerName = name->toUpper();
    // The numbers are parsed before the directory is opened, so a bad value leaves the score file
    // untouched.
    record.letterCount = parseNumber(*letters, QStringLiteral("--letters"), 5, 7);
    record.points = parseNumber(*points, QStringLiteral("--points"), 0, most);
    record.wordCount = parseNumber(*words, QStringLiteral("--words"), 0, most);
    const QString directory = gameDirectory();
    // The temporary path lies in the same game directory as the score file. The value returned is
    // printed as the place.
    const int place =
        insertScore(scoreFilePath(directory, mode, m_language), scoreTempPath(directory), record);
    m_out << place << '\n';
    return DataToolOk;
}

} // namespace

int finishOutput(QTextStream &out, QTextStream &err, int status)
{
    // The stream writes into the C library's buffer of stdout: its own
    // status, then the flush and the close of that buffer, catch every
    // failed write. errno is read before anything else may change it.
    errno = 0;
    out.flush();
    const bool streamFailed = out.status() != QTextStream::Ok;
    int error = errno;
    const bool flushFailed = std::fflush(stdout) != 0;
    if (flushFailed)
        error = errno;
    const bool hadError = std::ferror(stdout) != 0;
    const bool closeFailed = std::fclose(stdout) != 0;
    if (closeFailed && !flushFailed)
        error = errno;
    if (!streamFailed && !flushFailed && !hadError && !closeFailed)
        return status;
    err << "ultrazormi-data: write error";
    if (error != 0)
        err << ": " << QString::fromLocal8Bit(std::strerror(error));
    err << '\n';
    err.flush();
    return DataToolError;
}

int runDataTool(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    if (arguments.isEmpty()) {
        err << dataToolUsage();
        return DataToolError;
    }
    DataTool tool(out, err);
    return tool.run(arguments);
}

} // namespace uz
