#pragma once

namespace uz {

// The language of a game: its word lists, its score files, its texts.
enum class Language { French, English };

} // namespace uz
