#pragma once

#include <functional>

class QObject;

namespace erp {

// Readies what the first open of a list would otherwise pay for, once the first frame is
// drawn: the pooled parser and document get room for a list of a few thousand rows (parsed on
// a pool thread), the table's fonts draw every character of a typical row once, and a small
// table with a cell of every kind is drawn offscreen. The drawing is done a piece per turn of
// the event loop, so that the window never waits long for it, and stops when `owner` goes;
// `whenDone` runs after the last piece.
void warmUpForFirstLoad(QObject* owner, std::function<void()> whenDone = {});

} // namespace erp
