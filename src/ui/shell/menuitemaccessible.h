#pragma once

class QAction;
#include <QString>

namespace uz {

// A menu item named name for a screen reader in place of its caption: the
// "?" menu, the options that can be checked and the word lengths that are a
// choice of one (Qt 6.4 tells a reader that an item is checked, never that
// it can be, and has no role for either kind that a menu takes as its
// child). The item keeps its caption, access letter, shortcut and action.
void exposeMenuItem(QAction *action, const QString &name = QString());

} // namespace uz
