#pragma once

// ErpLoadGuard: numbers the loads of a page or register, so that only the answer of
// the latest one is shown, and tells whether what is shown came from a load for the current
// choice (only then may it be saved).
//
//   const ErpLoadGuard::Ticket ticket = guard_.begin();           // the choice changed
//   auto answer = co_await attempt(service().fetchAttendanceRegister(className, date));
//   if (!self || !guard_.isLatest(ticket)) co_return;             // an older load: dropped
//   guard_.finish(ticket, bool(answer));
//   save->setEnabled(guard_.ready());                             // save allowed

#include <QtGlobal>

namespace erp {

class ErpLoadGuard {
public:
    using Ticket = quint64;

    // A new load starts: what was shown no longer belongs to the current choice.
    Ticket begin() {
        ready_ = false;
        return ++latest_;
    }
    bool isLatest(Ticket ticket) const { return ticket == latest_; }
    // The latest load ended; `succeeded` when its answer is now shown.
    void finish(Ticket ticket, bool succeeded) {
        if (ticket != latest_)
            return;
        finished_ = ticket;
        ready_ = succeeded;
    }
    bool loading() const { return finished_ != latest_; }
    bool ready() const { return ready_; }

private:
    Ticket latest_ = 0;
    Ticket finished_ = 0;
    bool ready_ = false;
};

} // namespace erp
