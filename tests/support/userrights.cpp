/*
 * Lowers the effective capabilities that bypass file permission checks, through raw capget and
 * capset with a version-3 header, whose data spans two 32-bit words. This happens only for root
 * and only when the current set could be read; the destructor restores the saved set only if the
 * lowering succeeded.
 */
#include "support/userrights.h"

#include <sys/syscall.h>
#include <unistd.h>

namespace zolta::test {

namespace {

constexpr unsigned kBypasses[] = {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER};

bool capabilities(__user_cap_data_struct* data, bool set) {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    return ::syscall(set ? SYS_capset : SYS_capget, &header, data) == 0;
}

} // namespace

UserRights::UserRights() {
    if (::geteuid() != 0 || !capabilities(saved_, false))
        return;
    __user_cap_data_struct lowered[2] = {saved_[0], saved_[1]};
    for (const unsigned cap : kBypasses)
        lowered[cap / 32].effective &= ~(1u << (cap % 32));
    dropped_ = capabilities(lowered, true);
}

UserRights::~UserRights() {
    if (dropped_)
        capabilities(saved_, true);
}

} // namespace zolta::test
