/*
 * Helpers that every fuzz target links: a UI installed once before the first input, an INI
 * document parsed from raw bytes, and fail(), which prints both records and aborts.
 */
#include "fuzzsupport.h"

#include <QBuffer>

#include <cstdio>
#include <cstdlib>

namespace zolta::fuzz {

void installSilentUi() {
    // Static, so the object outlives every input; installUi keeps only its address.
    static RefusingUi silent(false);
    installUi(&silent);
}

} // namespace zolta::fuzz

// Called once by libFuzzer before the first input.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    zolta::fuzz::installSilentUi();
    return 0;
}

namespace zolta::fuzz {

IniDocument documentOf(const QByteArray& bytes) {
    // QBuffer needs a modifiable array, so the const input is copied first.
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    IniDocument doc;
    doc.read(buffer);
    return doc;
}

void fail(const char* what, const QByteArray& first, const QByteArray& second) {
    std::fprintf(stderr, "Point fixe non atteint : %s\n--- premier enregistrement (%lld octets)\n",
                 what, static_cast<long long>(first.size()));
    std::fwrite(first.constData(), 1, static_cast<size_t>(first.size()), stderr);
    std::fprintf(stderr, "\n--- second enregistrement (%lld octets)\n",
                 static_cast<long long>(second.size()));
    std::fwrite(second.constData(), 1, static_cast<size_t>(second.size()), stderr);
    std::fputc('\n', stderr);
    // abort() makes libFuzzer keep the input as a crash.
    std::abort();
}

} // namespace zolta::fuzz
