#pragma once

#include <QString>

namespace zolta {

// What the print system (CUPS) tells of a queue and of the job this program just handed
// to it. Qt's printer says nothing when a queue refuses a job: the printout would be lost
// silently.
namespace cups {

// The highest number of the queue's jobs before a job is sent; 0 when there is none or no
// print system answers.
int dernierTravail(const QString& imprimante);

// After a job was handed to the queue: throws ZoltaError, in French and naming the printer,
// when the queue refused it, when the job created for it (its title, a number above
// `avant`) was aborted or cancelled, or when it waits on a stopped queue. A print system
// that does not answer tells nothing, and nothing is thrown.
void verifieTravail(const QString& imprimante, const QString& titre, int avant);

} // namespace cups
} // namespace zolta
