#pragma once

#include <chrono>
#include <cstddef>
#include <list>
#include <map>
#include <mutex>
#include <string>

namespace devsvc {

// The service's connections, with the bounds that keep one client from taking every worker
// without ever locking a signed-in client out (every client of a loopback service comes from
// one address):
// - A connection that has carried a signed-in request counts for nobody's limit: strangers on
//   the same machine cannot push it out, and it may stay idle longer between requests.
// - A connection without a token counts for its address. Past softPerAddress of them, the one
//   of that address idle longest is closed to make room; past hardPerAddress, or
//   hardStrangers of all addresses, a new one is refused when none is idle.
// - When the workers run short, the connection idle longest, signed in or not, is closed.
// Only a connection idle for idleGrace at least is closed for room, and never one that is in
// the middle of a request: the slow-client guard bounds each request's time instead.
class ConnectionLimits {
public:
    using Clock = std::chrono::steady_clock;

    struct Bounds {
        std::size_t workers;
        std::size_t softPerAddress;
        std::size_t hardPerAddress;
        std::size_t hardStrangers;
        Clock::duration idleGrace;
    };

    explicit ConnectionLimits(Bounds bounds)
        : bounds_(bounds) {}

private:
    struct Entry {
        int socket;
        std::string address;
        bool signedIn = false;
        bool idle = false;
        // Shut down to make room: no longer counted.
        bool closing = false;
        Clock::time_point idleSince;
    };

public:
    // One connection, counted while it lives; refused past the bounds.
    class Slot {
    public:
        Slot(ConnectionLimits& limits, int socket, std::string address);
        ~Slot();
        Slot(const Slot&) = delete;
        Slot& operator=(const Slot&) = delete;
        bool granted() const { return granted_; }
        // Waiting for its next request, which may be closed for room.
        void idle();
        // A request is arriving.
        void busy();
        // A request of the connection carried a valid token.
        void signedIn();
        bool isSignedIn() const;

    private:
        ConnectionLimits& limits_;
        std::list<Entry>::iterator entry_;
        bool granted_ = false;
    };

    // Connections counted now: every one, and those without a token from the address.
    std::size_t open() const;
    std::size_t strangersFrom(const std::string& address) const;

private:
    // Closes the connection idle longest among those the test admits; false when there is none.
    template <class Admits> bool closeLongestIdle(Admits admits);
    void uncount(Entry& entry);

    const Bounds bounds_;
    mutable std::mutex mutex_;
    std::list<Entry> entries_;
    std::size_t counted_ = 0;
    std::size_t strangers_ = 0;
    std::map<std::string, std::size_t> strangersByAddress_;
};

} // namespace devsvc
