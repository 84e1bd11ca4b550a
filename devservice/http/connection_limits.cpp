/*
 * Keeps count of the open connections and decides which of them give way when room runs short. A
 * Slot's constructor makes room and then admits or refuses; idle, busy and signedIn update its
 * entry while it lives, and its destructor removes the entry. They share the entry list and its
 * counters under one mutex, which closeLongestIdle and uncount expect their caller to hold. An
 * entry shut down for room leaves the counters at once but stays in the list until its Slot is
 * destroyed.
 */
#include "http/connection_limits.h"

#include <sys/socket.h>

namespace devsvc {

template <class Admits> bool ConnectionLimits::closeLongestIdle(Admits admits) {
    const auto now = Clock::now();
    Entry* longest = nullptr;
    for (Entry& entry : entries_) {
        if (entry.idle && !entry.closing && now - entry.idleSince >= bounds_.idleGrace &&
            admits(entry) && (!longest || entry.idleSince < longest->idleSince))
            longest = &entry;
    }
    if (!longest)
        return false;
    // The socket stays open until its own worker ends the connection (under this lock), so it
    // is still this connection's: its worker wakes, finds the connection closed and ends it.
    ::shutdown(longest->socket, SHUT_RDWR);
    // Must come before closing is set, because uncount skips an entry marked as closing; that same
    // check keeps the Slot's destructor from subtracting this entry a second time.
    uncount(*longest);
    longest->closing = true;
    return true;
}

void ConnectionLimits::uncount(Entry& entry) {
    if (entry.closing)
        return;
    --counted_;
    if (entry.signedIn)
        return;
    --strangers_;
    const auto it = strangersByAddress_.find(entry.address);
    if (--it->second == 0)
        strangersByAddress_.erase(it);
}

std::size_t ConnectionLimits::open() const {
    const std::lock_guard guard(mutex_);
    return counted_;
}

std::size_t ConnectionLimits::strangersFrom(const std::string& address) const {
    const std::lock_guard guard(mutex_);
    const auto it = strangersByAddress_.find(address);
    return it == strangersByAddress_.end() ? 0 : it->second;
}

ConnectionLimits::Slot::Slot(ConnectionLimits& limits, int socket, std::string address)
    : limits_(limits) {
    const std::lock_guard guard(limits_.mutex_);
    // A few workers stay free for the next connections.
    const std::size_t reserve = limits_.bounds_.workers / 16 + 1;
    // With 512 workers the reserve is 33, so room is made from 479 counted connections on. Finding
    // none to close is no refusal yet: the last check below refuses only at 512.
    if (limits_.counted_ + reserve >= limits_.bounds_.workers)
        limits_.closeLongestIdle([](const Entry&) { return true; });
    std::size_t fromAddress = 0;
    if (const auto it = limits_.strangersByAddress_.find(address);
        it != limits_.strangersByAddress_.end())
        fromAddress = it->second;
    const auto sameAddress = [&address](const Entry& e) {
        return !e.signedIn && e.address == address;
    };
    // The local count is lowered by hand, since closeLongestIdle changed only the map's. With none
    // idle long enough, the newcomer still gets in up to the hard bound.
    if (fromAddress >= limits_.bounds_.softPerAddress && limits_.closeLongestIdle(sameAddress))
        --fromAddress;
    if (fromAddress >= limits_.bounds_.hardPerAddress)
        return;
    if (limits_.strangers_ >= limits_.bounds_.hardStrangers &&
        !limits_.closeLongestIdle([](const Entry& e) { return !e.signedIn; }))
        return;
    if (limits_.counted_ >= limits_.bounds_.workers)
        return;
    // Idle from the start: a handshake that stalls past the grace may be closed for room too.
    entry_ =
        limits_.entries_.insert(limits_.entries_.end(), Entry{socket, std::move(address), false,
                                                              true, false, Clock::now()});
    ++limits_.counted_;
    ++limits_.strangers_;
    ++limits_.strangersByAddress_[entry_->address];
    granted_ = true;
}

ConnectionLimits::Slot::~Slot() {
    if (!granted_)
        return;
    const std::lock_guard guard(limits_.mutex_);
    limits_.uncount(*entry_);
    limits_.entries_.erase(entry_);
}

void ConnectionLimits::Slot::idle() {
    if (!granted_)
        return;
    const std::lock_guard guard(limits_.mutex_);
    entry_->idle = true;
    entry_->idleSince = Clock::now();
}

void ConnectionLimits::Slot::busy() {
    if (!granted_)
        return;
    const std::lock_guard guard(limits_.mutex_);
    entry_->idle = false;
}

void ConnectionLimits::Slot::signedIn() {
    if (!granted_)
        return;
    const std::lock_guard guard(limits_.mutex_);
    if (entry_->signedIn || entry_->closing)
        return;
    // Called while signedIn is still false, so that the entry leaves the strangers' counts too;
    // uncount also lowers the total, which is therefore raised again below.
    limits_.uncount(*entry_);
    entry_->signedIn = true;
    ++limits_.counted_;
}

bool ConnectionLimits::Slot::isSignedIn() const {
    if (!granted_)
        return false;
    const std::lock_guard guard(limits_.mutex_);
    return entry_->signedIn;
}

} // namespace devsvc
