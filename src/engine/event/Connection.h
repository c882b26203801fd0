#pragma once

#include <cstdint>
#include <memory>

namespace engine {

namespace detail {

// What a connection needs of its event: to remove one subscription by its token. An event owns
// its core; connections hold it weakly, so a connection outliving its event does nothing.
class EventCore {
public:
    virtual ~EventCore() = default;
    virtual void Remove(uint64_t i_Token) = 0;
};

} // namespace detail

// One subscription to an event, owned: destroying the handle (or Disconnect) removes exactly this
// subscription, from any thread, and a handle whose event is gone does nothing. Move-only; an
// empty handle (default, moved from or disconnected) is not connected.
class Connection {
public:
    Connection() = default;
    Connection(std::weak_ptr<detail::EventCore> i_Event, uint64_t i_Token)
        : m_Event(std::move(i_Event)), m_Token(i_Token) {}
    ~Connection() { Disconnect(); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    Connection(Connection&& i_Other) noexcept : m_Event(std::move(i_Other.m_Event)), m_Token(i_Other.m_Token) {
        i_Other.m_Token = 0;
    }
    // Drops this handle's own subscription first.
    Connection& operator=(Connection&& i_Other) noexcept {
        if (this != &i_Other) {
            Disconnect();
            m_Event = std::move(i_Other.m_Event);
            m_Token = i_Other.m_Token;
            i_Other.m_Token = 0;
        }
        return *this;
    }

    void Disconnect() {
        if (m_Token == 0) return;
        if (const std::shared_ptr<detail::EventCore> event = m_Event.lock()) event->Remove(m_Token);
        m_Event.reset();
        m_Token = 0;
    }
    // Whether the handle holds a subscription whose event still exists.
    bool Connected() const { return m_Token != 0 && !m_Event.expired(); }

private:
    std::weak_ptr<detail::EventCore> m_Event;
    uint64_t m_Token = 0;
};

} // namespace engine
