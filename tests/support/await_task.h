#pragma once

#include <QCoro/QCoroTask>
#include <QEventLoop>

#include <exception>
#include <optional>
#include <utility>

namespace erp::test {

namespace detail {

template <typename T>
QCoro::Task<> runToEnd(QCoro::Task<T> task, std::optional<T>& result, std::exception_ptr& error,
                       bool& done, QEventLoop& loop) {
    try {
        result.emplace(co_await std::move(task));
    } catch (...) {
        error = std::current_exception();
    }
    done = true;
    loop.quit();
}

inline QCoro::Task<> runToEnd(QCoro::Task<> task, std::exception_ptr& error, bool& done,
                              QEventLoop& loop) {
    try {
        co_await std::move(task);
    } catch (...) {
        error = std::current_exception();
    }
    done = true;
    loop.quit();
}

} // namespace detail

// Runs a task to its end in a local event loop and gives its result, or rethrows its failure.
// For tests only (QCoro's own waitFor never returns when the task throws).
template <typename T> T await(QCoro::Task<T>&& task) {
    QEventLoop loop;
    std::optional<T> result;
    std::exception_ptr error;
    bool done = false;
    auto runner = detail::runToEnd(std::move(task), result, error, done, loop);
    if (!done)
        loop.exec();
    if (error)
        std::rethrow_exception(error);
    return std::move(*result);
}

inline void await(QCoro::Task<>&& task) {
    QEventLoop loop;
    std::exception_ptr error;
    bool done = false;
    auto runner = detail::runToEnd(std::move(task), error, done, loop);
    if (!done)
        loop.exec();
    if (error)
        std::rethrow_exception(error);
}

} // namespace erp::test
