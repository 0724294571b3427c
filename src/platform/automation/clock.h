#pragma once
// The one clock (now() and today() in variant.h read it): tests fix the time of this thread;
// release returns to the system time.
#include "platform/automation/variant.h"

namespace siq {

void fixNow(Date d);
void releaseNow();

}  // namespace siq
