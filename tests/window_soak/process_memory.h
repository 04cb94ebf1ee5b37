// The resident memory of another process, as the kernel reports it.
#pragma once

// VmRSS of process `pid` in KiB, or -1 when the process is gone.
long residentKib(int pid);
