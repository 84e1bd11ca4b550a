#pragma once

// ErpOutcome<T>: a value that arrives later, awaited by one coroutine.
//
//   ErpOutcome<bool> outcome;
//   connect(button, &QPushButton::clicked, this, [outcome] { outcome.resolve(true); });
//   bool chosen = co_await outcome;            // inside a QCoro::Task
//
// The first value wins; later ones are ignored. The waiting coroutine is resumed from the event
// loop, never from inside resolve(), so a dialog can resolve from its own event handler or
// destructor and be gone safely afterwards.

#include <QCoreApplication>
#include <QMetaObject>

#include <coroutine>
#include <memory>
#include <optional>
#include <utility>

namespace erp {

template <typename T> class ErpOutcome {
public:
    ErpOutcome()
        : state_(std::make_shared<State>()) {}

    void resolve(T value) const {
        if (state_->value)
            return;
        state_->value = std::move(value);
        if (auto waiter = std::exchange(state_->waiter, {}))
            QMetaObject::invokeMethod(
                QCoreApplication::instance(), [waiter] { waiter.resume(); }, Qt::QueuedConnection);
    }

    bool resolved() const { return state_->value.has_value(); }

    auto operator co_await() const {
        struct Awaiter {
            std::shared_ptr<State> state;
            bool await_ready() const noexcept { return state->value.has_value(); }
            void await_suspend(std::coroutine_handle<> waiter) noexcept { state->waiter = waiter; }
            T await_resume() { return std::move(*state->value); }
        };
        return Awaiter{state_};
    }

private:
    struct State {
        std::optional<T> value;
        std::coroutine_handle<> waiter;
    };
    std::shared_ptr<State> state_;
};

} // namespace erp
