/*
 * Sends FakeUi failures to GoogleTest as non-fatal failures, so the running test carries on and
 * ends marked failed.
 */
#include "support/fakeui.h"

#include <gtest/gtest.h>

namespace zolta::test {

void reportTestFailure(const QString& failure) {
    ADD_FAILURE() << failure.toStdString();
}

} // namespace zolta::test
