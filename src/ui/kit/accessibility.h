#pragma once

#include <QAccessible>

class QLabel;
class QString;
class QWidget;

namespace uz {

// A value shown by a label beside its caption (the run clock after "Temps
// écoulé :", the points after "Nombre de points :"): the caption labels it
// for assistive technology, which reads the value as the caption followed by
// the value ("Temps écoulé : 01:23"), in the current language.
void labelValue(QLabel *caption, QLabel *value);

// Gives widget the role role for assistive technology, in place of the one
// Qt gives its class (a plain widget is a filler, which readers pass over).
// Call it before anything asks for the widget's accessible interface, that
// is before its accessible name or description is set.
void setAccessibleRole(QWidget *widget, QAccessible::Role role);

} // namespace uz
