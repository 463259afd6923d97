#pragma once

#include "materiel/basem.h"

#include <QString>
#include <QStringList>

namespace zolta {

// The text of a hardware sheet as the consultation window and the printout show it:
// French, lines ended by CR LF. A section whose row is missing gives "".
// Rendering frees a software row without text and a note row without a block; neither
// marks the base as modified.
QString sTexteECS(BaseM& base, int numero);
QString sTexteReseau(BaseM& base, int numero);
QString sTexteInterne(BaseM& base, int numero);
QString sTexteSupports(BaseM& base, int numero);
QString sTexteImprimantes(BaseM& base, int numero);
QString sTexteSysteme(BaseM& base, int numero);
QString sTexteEmplacement(BaseM& base, int numero);
QString sTextePeripheriques(BaseM& base, int numero);
QString sTexteLogiciels(BaseM& base, int numero);
QString sTexteNotes(BaseM& base, int numero);

// The ten section texts in their order (ECS, RESEAU, INTERNE, SUPPORTS, IMPRIMANTES,
// SYSTEME, EMPLACEMENT, PERIPHERIQUES, LOGICIELS, NOTES), possibly empty: what a
// printout walks through.
QStringList sTextesSectionsFeuilleM(BaseM& base, int numero);

// Part 1: the header, then the screen and network sections; part 2: the eight others.
// "" when the sheet is not in the base.
QString sGetTexteFeuilleM(BaseM& base, int numero, int partie);

} // namespace zolta
