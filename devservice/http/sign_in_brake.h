#pragma once

#include <chrono>
#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace devsvc {

// Slows down whoever guesses passwords. Five failed sign-ins of one login within 15 minutes
// lock that login for the first lock-out; while it goes on failing, each lock-out after that
// lasts twice as long as the one before (at most an hour), until a right password or 15 quiet
// minutes after a lock-out. An address with twenty failed sign-ins within 15 minutes is
// suspect until the oldest of them is 15 minutes old: meanwhile each failed sign-in from it
// locks the login it tried at once. The address brake never refuses an attempt by itself, so a
// right password for a login that is not itself locked always signs in (every client of a
// loopback service shares one address, and anyone may make up logins). An attempt counts as
// failed from its start, so that guesses sent at once are counted too; a right password takes
// its own attempt back.
class SignInBrake {
public:
    using Clock = std::chrono::steady_clock;

    explicit SignInBrake(std::chrono::seconds firstLockout);
    SignInBrake(const SignInBrake&) = delete;
    SignInBrake& operator=(const SignInBrake&) = delete;

    struct Attempt {
        // Zero when the attempt may go on; else how long the login must wait.
        std::chrono::seconds wait{0};
        Clock::time_point at;
    };
    // Starts an attempt of the login (an account's key, or the text of a login that names
    // nobody) from the address.
    Attempt begin(const std::string& login, const std::string& address);
    // The attempt gave the right password.
    void succeeded(const std::string& login, const std::string& address, const Attempt& attempt);

private:
    struct LoginRecord {
        std::vector<Clock::time_point> failures;
        Clock::time_point lockedUntil;
        int lockouts = 0;
    };
    // Forgets records with nothing left to count; a bound on memory, whatever the attempts.
    void prune(Clock::time_point now);

    const std::chrono::seconds firstLockout_;
    std::mutex mutex_;
    std::unordered_map<std::string, LoginRecord> logins_;
    std::unordered_map<std::string, std::deque<Clock::time_point>> addresses_;
    Clock::time_point nextPrune_;
};

// "Try again in 2 seconds." / "Try again in 15 minutes."
std::string tryAgainText(std::chrono::seconds wait);

} // namespace devsvc
