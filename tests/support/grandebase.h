#pragma once

#include <QByteArray>

namespace zolta::test {

// The text of a hardware base of n sheets (numbers 1 to n), in the file's own format: large
// enough for the work on it to report its progress.
inline QByteArray texteGrandeBase(int n) {
    QByteArray text = "BASE_M\nnb_feuille " + QByteArray::number(n) + "\nfichier_plan \n";
    text.reserve(text.size() + n * 140);
    for (int i = 1; i <= n; ++i) {
        const QByteArray k = QByteArray::number(i);
        text += "FEUILLE\nnumero " + k + "\ndate 02/03/2020\nicone_m " +
                QByteArray::number(i % 10) + "\nnom PC-" + k + "\nadr_1 NOEUD-" + k +
                "\nuc PC Compatible\nnserie SN" + k + "\ndepartement Comptabilit\xe9\n";
    }
    return text;
}

} // namespace zolta::test
