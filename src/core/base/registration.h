#pragma once
// Registrations that cannot outlive their registrant. Whoever puts a callback
// or a pointer to itself into a Registered slot (or a Hook) gets a
// Registration back and keeps it as a member; when the registrant goes, the
// handle goes with it and takes the registration out again. A registration
// that a later one has replaced is left alone when its old handle goes, and
// a handle outliving its slot does nothing.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

namespace tovel {

// Move-only handle of one registration; unregisters when destroyed or reset.
class Registration {
public:
    Registration() = default;
    explicit Registration(std::function<void()> unregister) : unregister_(std::move(unregister)) {}
    Registration(Registration&& other) noexcept : unregister_(std::exchange(other.unregister_, nullptr)) {}
    Registration& operator=(Registration&& other) noexcept {
        if (this != &other) {
            reset();
            unregister_ = std::exchange(other.unregister_, nullptr);
        }
        return *this;
    }
    Registration(const Registration&) = delete;
    Registration& operator=(const Registration&) = delete;
    ~Registration() { reset(); }

    // Unregisters now; the handle is empty afterwards.
    void reset() {
        if (auto unregister = std::exchange(unregister_, nullptr)) unregister();
    }
    bool active() const { return static_cast<bool>(unregister_); }

private:
    std::function<void()> unregister_;
};

// One registered value at a time, T{} while none is. get() hands out a copy,
// so a registrant may unregister while its callback runs.
template <class T>
class Registered {
public:
    Registered() = default;
    Registered(const Registered&) = delete;
    Registered& operator=(const Registered&) = delete;

    // Replaces the registered value; the handle takes this value out again.
    [[nodiscard]] Registration set(T value) {
        state_->value = std::move(value);
        const std::uint64_t generation = ++state_->generation;
        return Registration([weak = std::weak_ptr<State>(state_), generation] {
            const auto state = weak.lock();
            if (state && state->generation == generation) state->value = T{};
        });
    }

    T get() const { return state_->value; }
    explicit operator bool() const { return static_cast<bool>(state_->value); }

private:
    struct State {
        T value{};
        std::uint64_t generation = 0;
    };
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

// A registered callback; calling it while nobody is registered does nothing.
template <class Signature>
class Hook;

template <class... Args>
class Hook<void(Args...)> {
public:
    [[nodiscard]] Registration set(std::function<void(Args...)> callback) { return slot_.set(std::move(callback)); }
    explicit operator bool() const { return static_cast<bool>(slot_); }
    void operator()(Args... args) const {
        if (const auto callback = slot_.get()) callback(std::forward<Args>(args)...);
    }

private:
    Registered<std::function<void(Args...)>> slot_;
};

}  // namespace tovel
