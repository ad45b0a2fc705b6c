/*
 * Pulls the script through a CleaningTap, discarding each span it returns, until one comes back
 * empty.
 */
#include "runner/cleaning/script_cleaner.h"

#include "runner/cleaning/cleaning_tap.h"

namespace zelva {

void cleanScript(ByteSource& script, CharWriter& workingCopy) {
    CleaningTap tap(script, {&workingCopy, {}, nullptr});
    while (!tap.refill().empty()) {
    }
    tap.finish();
}

}  // namespace zelva
