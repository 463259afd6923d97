#pragma once

#include "print/printtarget.h"

#include <QFont>

namespace zolta {

// Makes the paper font known to Qt from the files the project installs, when the font
// configuration of the machine does not already list it under its name: the pages then
// look the same on every machine. Called once the application exists.
void chargePolicesPapier();

// A font of the printouts as Qt draws it.
QFont policeQt(const PrintTarget::Font& font);

// The font of the plans' labels, on the screen and on paper: the paper font at the
// labels' size.
QFont policeLabelPlan();

// The bold serif of the program's name and version in the start-up and About windows.
QFont policeTitre(qreal points);

} // namespace zolta
