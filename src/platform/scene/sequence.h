#pragma once
// Sequences: timed steps written as C++20 coroutines and owned by a component.
//
//   Sequence Wallet::countUp(int amount) {
//       while (...) { ...; co_await nextFrame(); }
//       co_await wait(1.0f);   // one second of game time: frozen while the time scale is 0
//   }
//   startSequence(countUp(500));
//
// A sequence runs at once until its first wait, then is resumed by its scene: game-time
// and real-time waits, next frame and until() after the frame step, end-of-frame waits
// after drawing.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>

namespace kerbside {

using SequenceId = std::uint32_t;

enum class WaitKind { None, GameTime, RealTime, NextFrame, EndOfFrame, Until };

struct WaitState {
    WaitKind kind = WaitKind::None;
    double until = 0.0;              // game or real time to wake at
    std::function<bool()> predicate; // for Until
};

class Sequence {
public:
    struct promise_type {
        WaitState wait;
        std::exception_ptr error;
        Sequence get_return_object() {
            return Sequence(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle h) : handle_(h) {}
    Sequence(Sequence&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
    Sequence& operator=(Sequence&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = other.handle_;
            other.handle_ = {};
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence() {
        if (handle_) handle_.destroy();
    }

    // Hands the coroutine over to its runner.
    Handle release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }

private:
    Handle handle_;
};

// One awaitable for every kind of wait; the scene reads the promise's wait state after
// each resume.
struct WaitAwaiter {
    WaitKind kind;
    double amount = 0.0;
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) {
        h.promise().wait = WaitState{kind, amount, std::move(predicate)};
    }
    void await_resume() const noexcept {}
};

// Game time, scaled by the time scale.
inline WaitAwaiter wait(double seconds) {
    return {WaitKind::GameTime, seconds, {}};
}
// Unscaled time.
inline WaitAwaiter waitRealtime(double seconds) {
    return {WaitKind::RealTime, seconds, {}};
}
inline WaitAwaiter nextFrame() {
    return {WaitKind::NextFrame, 0.0, {}};
}
inline WaitAwaiter endOfFrame() {
    return {WaitKind::EndOfFrame, 0.0, {}};
}
// Resumes on the first frame the predicate holds.
inline WaitAwaiter until(std::function<bool()> predicate) {
    return {WaitKind::Until, 0.0, std::move(predicate)};
}

} // namespace kerbside
