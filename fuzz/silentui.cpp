/*
 * Defines fail(): it prints what broke and both records, each headed by its byte count, then
 * aborts.
 */
#include "silentui.h"

#include <cstdio>
#include <cstdlib>

namespace zolta::fuzz {

void fail(const char* what, const QByteArray& first, const QByteArray& second) {
    std::fprintf(stderr, "Point fixe non atteint : %s\n--- premier enregistrement (%lld octets)\n",
                 what, static_cast<long long>(first.size()));
    std::fwrite(first.constData(), 1, static_cast<size_t>(first.size()), stderr);
    std::fprintf(stderr, "\n--- second enregistrement (%lld octets)\n",
                 static_cast<long long>(second.size()));
    std::fwrite(second.constData(), 1, static_cast<size_t>(second.size()), stderr);
    std::fputc('\n', stderr);
    // The abort makes the fuzzer save the input as a finding.
    std::abort();
}

} // namespace zolta::fuzz
