#pragma once

namespace uz {

// The usage of ultrazormi-data, printed by --help and on a missing command.
// Its manual page lists the same options and commands, each with the same
// short description; the install tests compare the two.
const char *dataToolUsage();

// "ultrazormi-data VERSION", printed by --version.
const char *dataToolVersion();

} // namespace uz
