#pragma once

#include <utility>

namespace qn {

// An object and one of its member functions, in two words. Made by Bind.
template <class... Args>
class Delegate {
public:
    using Thunk = void (*)(void*, Args...);

    constexpr Delegate() = default;
    constexpr Delegate(void* object, Thunk thunk) : object_(object), thunk_(thunk) {}

    constexpr explicit operator bool() const { return thunk_ != nullptr; }
    void operator()(Args... args) const { thunk_(object_, std::forward<Args>(args)...); }

private:
    void* object_ = nullptr;
    Thunk thunk_ = nullptr;
};

namespace detail {

template <auto Member, class Class, class Result, class... Args>
constexpr Delegate<Args...> MakeDelegate(Class* object, Result (Class::* /*signature*/)(Args...)) {
    return {object,
            [](void* self, Args... args) { (static_cast<Class*>(self)->*Member)(std::forward<Args>(args)...); }};
}

}  // namespace detail

// Bind<&RunReader::OnRunChild>(this). A result of the member function is discarded.
template <auto Member, class Class>
constexpr auto Bind(Class* object) {
    return detail::MakeDelegate<Member>(object, Member);
}

}  // namespace qn
