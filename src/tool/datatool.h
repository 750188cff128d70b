#pragma once

#include <QStringList>

class QTextStream;

namespace uz {

// Exit statuses of ultrazormi-data.
enum DataToolStatus {
    DataToolOk = 0,
    DataToolProblemsFound = 1, // check found a problem in a list
    DataToolUnknownWord = 1, // remove did not find the word
    DataToolKnownWord = 1, // add found the word already in its list
    DataToolError = 2, // bad arguments or a failed file operation
};

// Runs one ultrazormi-data command line (the arguments after the program
// name): options --dir DIR and --lang fr|en, then the command. Results go to
// out, one per line; every error goes to err, naming the file and what
// failed. Returns the exit status.
int runDataTool(const QStringList &arguments, QTextStream &out, QTextStream &err);

// Flushes out, a stream on the process's standard output, and closes that
// output; a write that failed on the way (a full disk, /dev/full, a closed
// pipe) is reported on err as a write error, and the status becomes
// DataToolError. Returns status otherwise.
int finishOutput(QTextStream &out, QTextStream &err, int status);

} // namespace uz
