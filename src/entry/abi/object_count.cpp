#include "entry/abi/object_count.h"

#include <atomic>

namespace siq::entry::abi {

namespace {
std::atomic<long> objects{0};
std::atomic<long> locks{0};
}  // namespace

void objectCreated() {
    ++objects;
}
void objectDestroyed() {
    --objects;
}

void lockServer(bool lock) {
    if (lock) {
        ++locks;
        return;
    }
    // An unbalanced unlock must not hide a real lock taken later.
    long current = locks.load();
    while (current > 0 && !locks.compare_exchange_weak(current, current - 1)) {
    }
}

bool anythingOutstanding() {
    return objects.load() > 0 || locks.load() > 0;
}

}  // namespace siq::entry::abi
