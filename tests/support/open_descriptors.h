// The number of descriptors this process has open, from /proc/self/fd: tests count them before
// and after many runs to show that failing runs close what they opened.
#pragma once

namespace zelva::test {

// -1 when /proc/self/fd cannot be read (it belongs to root after a process dropped its rights,
// until it makes itself dumpable again).
int openDescriptors();

}  // namespace zelva::test
