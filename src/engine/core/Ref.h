#pragma once

#include <memory>

namespace engine {

// A weak reference to a scene object or component. It reads as empty once its target has been
// destroyed (at the end of the frame in which destruction was asked), so holders never dangle.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* i_Target) { Reset(i_Target); }

    template <class U>
    Ref(const Ref<U>& i_Other) : m_Target(i_Other.Get()), m_Alive(i_Other.Token()) {}

    void Reset(T* i_Target = nullptr) {
        m_Target = i_Target;
        m_Alive = i_Target ? i_Target->AliveToken() : std::weak_ptr<const void>{};
    }

    T* Get() const { return m_Alive.expired() ? nullptr : m_Target; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* o) const { return Get() == o; }

    const std::weak_ptr<const void>& Token() const { return m_Alive; }

private:
    T* m_Target = nullptr;
    std::weak_ptr<const void> m_Alive;
};

} // namespace engine
