// The CPU a process under measurement has used, read from /proc.
#pragma once

// User + system time of every thread of process `pid`, its children
// excluded, in seconds; counted in clock ticks (10 ms on Linux).
double cpuSeconds(int pid);

// The X server this benchmark draws on, when it is the Xvfb that
// tests/with_xvfb.sh started beside it; 0 when there is none such.
int siblingXServer();
