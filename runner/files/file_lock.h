// Share modes on Linux: a reader holds a shared open-file-description lock on the whole file,
// and a writer that would replace a file asks first whether anyone holds such a lock. The locks
// belong to the open file, not the process, so they also tell apart two opens in one program,
// and they go away by themselves when the file is closed: when its last descriptor is, so a
// reader that leaves a duplicate open lets go of its lock itself (unlockReading()).
#pragma once

namespace zelva {

// Takes a shared lock on the whole file open as `fd`; false when a conflicting lock is held.
// A file system without locks counts as unlocked.
bool lockForReading(int fd);

// Lets go of the lock taken by lockForReading() on the file open as `fd` (or a duplicate).
void unlockReading(int fd);

// True when some open file (in this or any process) holds a reading lock on the file open as `fd`.
bool isOpenForReading(int fd);

}  // namespace zelva
