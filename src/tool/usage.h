#pragma once

#include <QString>

namespace uz {

// The usage of ultrazormi-data, printed by --help and on a missing command.
// Its manual page lists the same options and commands, each with the same
// short description; the install tests compare the two.
const char *dataToolUsage();

// "ultrazormi-data VERSION", then the copyright and the licence: what
// --version prints.
QString dataToolVersion();

} // namespace uz
