#pragma once
// A file layer under SQLite that kills the process with SIGKILL at its k-th write or sync to any
// of the store's files (database, log, shared memory index), before or after doing it: the
// moments a power cut or a crash would hit hardest.

namespace hp::durability {

/// Installs the layer as SQLite's default for this process; `k` counts from 1.
void killAtWrite(int k, bool afterIt);

} // namespace hp::durability
