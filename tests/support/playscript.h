#pragma once

// Scripted play without a window: boxes answered from a queue (with work to
// do "while a box is open"), and the fixture word lists, in which every list
// of a length is made of one hidden word and a few other words of its
// initial, so that every draw gives that word.

#include "core/common/datafile.h"
#include "core/common/fileerror.h"
#include "core/dictionary/codec.h"
#include "core/dictionary/dictionary.h"
#include "core/dictionary/wordlists.h"
#include "play/messages.h"

#include <QCoreApplication>
#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <functional>

namespace uz::test {

// The French boxes of play, as the script logs them.
namespace french {
inline const QString NotValid = QStringLiteral("Ce mot n est pas valide");
inline const QString TooShort = QStringLiteral("Ce mot est trop court");
inline const QString Question =
    QStringLiteral("? Je ne connais pas ce mot.Voulez-vous l\"enregistrer dans le dictionnaire ?");
inline const QString Found = QStringLiteral("Bravo ! Vous avez trouvé.");
inline const QString Reveal = QStringLiteral("Le mot à trouver était TASSE");
} // namespace french

// Boxes answered from a script. Every box is logged in order of showing;
// confirm() takes the next answer of the queue (Yes when it is empty), and
// whileOpen, when set, runs while each box is open, as ticks would arrive
// inside a real box's event loop.
class ScriptedMessages final : public Messages
{
public:
    enum class Kind { Information, Question, Error };
    struct Box
    {
        Kind kind;
        QString text;
    };

    void information(const QString &text) override;
    bool confirm(const QString &text) override;
    void showError(const FileError &error) override;
    // Logged as an error box; answered from retryAnswers (Cancel when it is
    // empty), and counted in retryBoxes.
    bool retry(const FileError &error) override;

    // The texts of the boxes shown so far, in order; questions start "? ",
    // errors "! ".
    QStringList log() const;

    QList<Box> boxes;
    QList<bool> answers;
    QList<bool> retryAnswers;
    int retryBoxes = 0;
    std::function<void(const Box &)> whileOpen;

private:
    void open(Kind kind, const QString &text);
};

// The words of the fixture lists, by length: the hidden word every draw gives,
// and the other words the dictionary knows (same initial).
struct FixtureWords
{
    QString hidden;
    QStringList others;
};

inline void ScriptedMessages::open(Kind kind, const QString &text)
{
    boxes.append({kind, text});
    if (whileOpen)
        whileOpen(boxes.last());
}

inline void ScriptedMessages::information(const QString &text)
{
    open(Kind::Information, text);
}

inline bool ScriptedMessages::confirm(const QString &text)
{
    open(Kind::Question, text);
    return answers.isEmpty() ? true : answers.takeFirst();
}

inline void ScriptedMessages::showError(const FileError &error)
{
    open(Kind::Error, error.text());
}

inline bool ScriptedMessages::retry(const FileError &error)
{
    ++retryBoxes;
    open(Kind::Error, error.text());
    return retryAnswers.isEmpty() ? false : retryAnswers.takeFirst();
}

inline QStringList ScriptedMessages::log() const
{
    QStringList texts;
    for (const Box &box : boxes) {
        const QString prefix = box.kind == Kind::Question ? QStringLiteral("? ")
            : box.kind == Kind::Error                     ? QStringLiteral("! ")
                                                          : QString();
        texts << prefix + box.text;
    }
    return texts;
}

inline FixtureWords fixtureWords(int wordLength)
{
    switch (wordLength) {
    case 6:
        return {QStringLiteral("TOMATE"), {QStringLiteral("TALENT"), QStringLiteral("TOMBER")}};
    case 7:
        return {QStringLiteral("TABLEAU"), {QStringLiteral("TAILLER"), QStringLiteral("TONNEAU")}};
    default:
        return {QStringLiteral("TASSE"),
                {QStringLiteral("TARTE"), QStringLiteral("TESTS"), QStringLiteral("TOTEM"),
                 QStringLiteral("TIGRE"), QStringLiteral("TAPIS")}};
    }
}

// The hidden word on every line the draw can reach (the whole 128-byte
// blocks), then the other words, which the draw never reaches.
inline void writeList(const QString &path, const FixtureWords &words)
{
    const int lineBytes = int(words.hidden.size()) + 2;
    const int copies = 128 / lineBytes + 1;
    QByteArray content;
    for (int i = 0; i < copies; ++i)
        content += encodedWord(words.hidden).toLatin1() + "\r\n";
    for (const QString &word : words.others)
        content += encodedWord(word).toLatin1() + "\r\n";
    Q_ASSERT(drawableLineCount(content.size(), int(words.hidden.size())) <= copies);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        qFatal("cannot write the fixture list %s", qPrintable(path));
}

// Every word list of both languages in directory, as fixtureWords says.
inline void writeFixtureLists(const QString &directory)
{
    for (const WordListFile &list : wordListFiles())
        writeList(dataFilePath(directory, QLatin1String(list.fileName)),
                  fixtureWords(list.wordLength));
}

// The calls queued on receiver (the boxes a tick opens once it has
// returned), run now.
inline void runQueuedCalls(QObject *receiver)
{
    QCoreApplication::sendPostedEvents(receiver, QEvent::MetaCall);
}

// The timer's own timeout signal, as its tick delivers it, then the calls
// the tick queued on the timer's owner.
inline void emitTimeout(QTimer &timer)
{
    // timeout() is a private signal: only the meta-object system may emit it
    // from outside the timer.
    QMetaObject::invokeMethod(&timer, "timeout", Qt::DirectConnection);
    runQueuedCalls(timer.parent());
}

// A single-shot timer fired now: stopped, as it is when it fires, then its
// timeout emitted.
inline void fireDeadline(QTimer &timer)
{
    timer.stop();
    emitTimeout(timer);
}

} // namespace uz::test
