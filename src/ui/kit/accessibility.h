#pragma once

class QLabel;
class QString;
class QWidget;

namespace uz {

// A value shown by a label beside its caption (the run clock after "Temps
// écoulé :", the points after "Nombre de points :"): the caption labels it
// for assistive technology, which reads the value as the caption followed by
// the value ("Temps écoulé : 01:23"), in the current language.
void labelValue(QLabel *caption, QLabel *value);

} // namespace uz
