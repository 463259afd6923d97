#pragma once

#include <linux/capability.h>

namespace zolta::test {

// File permissions as an ordinary user meets them, also when the tests run as root (as
// in CI): the capabilities that let root pass them by are dropped from the effective set
// of this thread while the object lives, and given back after.
class UserRights {
public:
    UserRights();
    ~UserRights();
    UserRights(const UserRights&) = delete;
    UserRights& operator=(const UserRights&) = delete;

private:
    bool dropped_ = false;
    __user_cap_data_struct saved_[2] = {};
};

} // namespace zolta::test
