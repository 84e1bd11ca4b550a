/*
 * Counts sign-in attempts per login and per address, and locks a login that has failed too often.
 * begin() books an attempt as a failure before its password is checked; succeeded() takes it back
 * after a right one, and a wrong one needs no further call. Both share two maps under mutex_, from
 * which begin() first has prune() drop quiet records.
 */
#include "http/sign_in_brake.h"

#include <algorithm>

namespace devsvc {

namespace {

using Clock = SignInBrake::Clock;

constexpr std::size_t kLoginFailures = 5;
constexpr std::size_t kAddressFailures = 20;
constexpr auto kWindow = std::chrono::minutes(15);
constexpr auto kLongestLockout = std::chrono::hours(1);
// Records kept at most: past this, new logins and addresses go uncounted until old records
// are forgotten (a guesser needs thousands of addresses to get there).
constexpr std::size_t kMaxRecords = 50000;

// Rounds up, since a wait of zero means the attempt may go on: with 0.3 seconds of a lock left,
// the answer is 1.
std::chrono::seconds secondsUntil(Clock::time_point when, Clock::time_point now) {
    return std::chrono::ceil<std::chrono::seconds>(when - now);
}

template <class Times> void dropUntil(Times& times, Clock::time_point since) {
    times.erase(std::remove_if(times.begin(), times.end(), [&](auto t) { return t <= since; }),
                times.end());
}

} // namespace

SignInBrake::SignInBrake(std::chrono::seconds firstLockout)
    : firstLockout_(firstLockout) {}

SignInBrake::Attempt SignInBrake::begin(const std::string& login, const std::string& address) {
    const std::lock_guard guard(mutex_);
    const auto now = Clock::now();
    prune(now);
    Attempt attempt;
    attempt.at = now;

    auto ofLogin = logins_.find(login);
    // An attempt during a lock-out is turned away uncounted: it neither lengthens the lock nor
    // adds to the address's failures.
    if (ofLogin != logins_.end() && ofLogin->second.lockedUntil > now) {
        attempt.wait = secondsUntil(ofLogin->second.lockedUntil, now);
        return attempt;
    }

    auto fromAddress = addresses_.find(address);
    if (fromAddress != addresses_.end())
        dropUntil(fromAddress->second, now - kWindow);
    // Judged before this attempt is added, so twenty earlier ones make the next one suspect.
    const bool suspect =
        fromAddress != addresses_.end() && fromAddress->second.size() >= kAddressFailures;
    if (fromAddress == addresses_.end() && addresses_.size() < kMaxRecords)
        fromAddress = addresses_.try_emplace(address).first;
    if (fromAddress != addresses_.end())
        fromAddress->second.push_back(now);
    if (ofLogin == logins_.end() && logins_.size() < kMaxRecords)
        ofLogin = logins_.try_emplace(login).first;
    if (ofLogin == logins_.end())
        return attempt;
    LoginRecord& record = ofLogin->second;
    dropUntil(record.failures, now - kWindow);
    record.failures.push_back(now);
    if (suspect || record.failures.size() >= kLoginFailures) {
        // With a first lock-out of 30 seconds these last 30, 60, 120 and so on; the eighth would
        // be 3840 and is cut to 3600. The cap of 16 keeps the shift within the width of the count.
        const auto lockout =
            std::chrono::seconds(firstLockout_.count() << std::min(record.lockouts, 16));
        record.lockedUntil = now + std::min<Clock::duration>(lockout, kLongestLockout);
        ++record.lockouts;
        record.failures.clear();
    }
    return attempt;
}

void SignInBrake::succeeded(const std::string& login, const std::string& address,
                            const Attempt& attempt) {
    const std::lock_guard guard(mutex_);
    // Drops the login's lock and its lock-out count too, so the next lock-out is a first one
    // again.
    logins_.erase(login);
    const auto fromAddress = addresses_.find(address);
    if (fromAddress == addresses_.end())
        return;
    auto& failures = fromAddress->second;
    const auto own = std::find(failures.begin(), failures.end(), attempt.at);
    if (own != failures.end())
        failures.erase(own);
}

void SignInBrake::prune(Clock::time_point now) {
    if (now < nextPrune_)
        return;
    nextPrune_ = now + std::chrono::minutes(1);
    const auto quietSince = now - kWindow;
    // A record outlives its lock by the window because it holds the lock-out count that the
    // doubling needs.
    std::erase_if(logins_, [&](const auto& entry) {
        const LoginRecord& record = entry.second;
        return record.lockedUntil <= quietSince &&
               std::all_of(record.failures.begin(), record.failures.end(),
                           [&](auto t) { return t <= quietSince; });
    });
    std::erase_if(addresses_, [&](const auto& entry) {
        // Times are added in order under the mutex, so the last is the newest.
        return entry.second.empty() || entry.second.back() <= quietSince;
    });
}

std::string tryAgainText(std::chrono::seconds wait) {
    const long long seconds = std::max<long long>(wait.count(), 1);
    if (seconds < 60)
        return "Try again in " + std::to_string(seconds) +
               (seconds == 1 ? " second." : " seconds.");
    // Rounded up: 60 seconds read as 1 minute, 61 as 2.
    const long long minutes = (seconds + 59) / 60;
    return "Try again in " + std::to_string(minutes) + (minutes == 1 ? " minute." : " minutes.");
}

} // namespace devsvc
