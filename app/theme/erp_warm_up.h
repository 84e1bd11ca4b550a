#pragma once

namespace erp {

// Readies what the first open of a list would otherwise pay for, once the first frame is
// drawn: the pooled parser and document get room for a list of a few thousand rows (parsed on
// a pool thread), and the table's fonts draw every character of a typical row once.
void warmUpForFirstLoad();

} // namespace erp
