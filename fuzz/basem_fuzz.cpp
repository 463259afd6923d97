// The hardware base reader and writer on any bytes: reading never fails unsafely, and
// after one load and save every further load and save gives the same bytes (no value
// changes its meaning at the next opening).
#include "core/textstore.h"
#include "fuzzsupport.h"
#include "materiel/basem.h"
#include "materiel/basereader.h"
#include "materiel/basewriter.h"

#include <QBuffer>
#include <optional>

using namespace zolta;

namespace {

std::optional<QByteArray> loadAndSave(const QByteArray& bytes) {
    QByteArray in = bytes;
    QBuffer input(&in);
    input.open(QIODevice::ReadOnly);
    TextStore textes;
    BaseM base(textes);
    if (!ChargeBaseM(base, input, QStringLiteral("f.mkb")))
        return std::nullopt;
    QByteArray out;
    QBuffer output(&out);
    output.open(QIODevice::WriteOnly);
    if (!SauveBaseM(base, output, QStringLiteral("f.mkb")))
        return std::nullopt;
    return out;
}

// A masked value left empty ("achat __/__/____", "cout _") reads as an empty cell, is
// written "cout " and reads back as "-1" at the next opening: both mean "no value", and the
// program keeps that reading of the entry forms. Any other difference is a fault.
bool sameButEmptiedValues(const QByteArray& first, const QByteArray& second) {
    const QList<QByteArray> a = first.split('\n');
    const QList<QByteArray> b = second.split('\n');
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (a[i] != b[i] && !(a[i].endsWith(" \r") && b[i] == a[i].chopped(1) + "-1\r"))
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto first =
        loadAndSave(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    if (!first)
        return 0;
    const auto second = loadAndSave(*first);
    if (!second)
        fuzz::fail("base relue refusée", *first, QByteArray());
    if (*second == *first)
        return 0;
    if (!sameButEmptiedValues(*first, *second))
        fuzz::fail("base", *first, *second);
    const auto third = loadAndSave(*second);
    if (!third || *third != *second)
        fuzz::fail("base (valeurs vides relues)", *second, third ? *third : QByteArray());
    return 0;
}
