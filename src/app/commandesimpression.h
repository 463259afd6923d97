#pragma once

#include "app/commandline.h"

#include <functional>
#include <memory>
#include <vector>

namespace zolta {

class PrintTarget;

// The printouts the command line writes into PDF files, without a window, for scheduled
// reports. The windows layer makes the device: a target that gathers every job of the
// printout in one PDF document at `chemin`, written whole by finDocument() or not at all
// (ZoltaError when the file cannot be created or written).
using FabriqueDocumentPdf = std::function<std::unique_ptr<PrintTarget>(const QString& chemin)>;

// --pdf-plan BASE.zlt TITRE SORTIE.pdf: the drawing of one plan fitted to a page, with its
// legend and the table of its machines. --pdf-base BASE.mkb SORTIE.pdf: the whole base,
// then the list of its sheets, as Imprimer la Base prints them.
std::vector<CommandeLigne> commandesImpression(FabriqueDocumentPdf fabrique);

} // namespace zolta
