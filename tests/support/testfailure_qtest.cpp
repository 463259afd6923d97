#include "support/fakeui.h"

#include <QTest>

#include <cstdio>
#include <cstdlib>

namespace zolta::test {

void reportTestFailure(const QString& failure) {
    if (QTest::currentTestFunction()) {
        QTest::qFail(qPrintable(failure), __FILE__, __LINE__);
        return;
    }
    // Outside a test function nothing can record the failure: the program fails instead.
    std::fprintf(stderr, "FAIL: %s\n", qPrintable(failure));
    std::abort();
}

} // namespace zolta::test
