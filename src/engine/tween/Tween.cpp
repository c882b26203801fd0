/*
 * Drives a tween along its timeline. Step spends the delay and passes the remaining time to
 * MoveTo, which Kill and Goto also use: it has the start values read on the first move, renders
 * the new position, and then runs the update, loop and completion callbacks in that order.
 * Progress turns a position into an eased fraction for subclasses that animate one value. User
 * callbacks can kill the tween, so its state is checked again after the update and loop callbacks.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

namespace engine {

Tween::Tween(float i_Duration) : m_Duration(std::max(i_Duration, 0.0f)) {}

Tween& Tween::SetEase(Ease i_Ease) {
    m_Ease = i_Ease;
    return *this;
}

Tween& Tween::SetLoops(int i_Count, LoopKind i_Kind) {
    if (i_Kind == LoopKind::Incremental && !CanLoopIncrementally())
        throw std::invalid_argument("Tween: Incremental loops need a tween of one value");
    m_Loops = i_Count < 0 ? -1 : std::max(i_Count, 1);
    m_LoopKind = i_Kind;
    return *this;
}

Tween& Tween::SetId(int i_Id) {
    m_Id = i_Id;
    return *this;
}

Tween& Tween::SetDelay(float i_Seconds) {
    m_Delay = std::max(i_Seconds, 0.0f);
    if (!m_Begun) m_DelayLeft = m_Delay;
    return *this;
}

Tween& Tween::SetRelative(bool i_Relative) {
    m_Relative = i_Relative;
    return *this;
}

Tween& Tween::SetRealTime(bool i_RealTime) {
    m_RealTime = i_RealTime;
    return *this;
}

Tween& Tween::SetUpdate(TweenUpdate i_Update, bool i_IgnoreTimeScale) {
    m_Update = i_Update;
    m_RealTime = i_IgnoreTimeScale;
    return *this;
}

Tween& Tween::SetTarget(const SceneObject& i_Target) {
    m_TargetKey = &i_Target;
    m_TargetAlive = i_Target.AliveToken();
    return *this;
}

Tween& Tween::SetTarget(const Component& i_Target) {
    m_TargetKey = &i_Target;
    m_TargetAlive = i_Target.AliveToken();
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> i_Action) {
    m_OnComplete = std::move(i_Action);
    return *this;
}

Tween& Tween::OnKill(std::function<void()> i_Action) {
    m_OnKill = std::move(i_Action);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> i_Action) {
    m_OnUpdate = std::move(i_Action);
    return *this;
}

Tween& Tween::OnLoopComplete(std::function<void()> i_Action) {
    m_OnLoopComplete = std::move(i_Action);
    return *this;
}

bool Tween::IsActive() const {
    return m_State == State::Active && !TargetGone() && (!m_Parent || m_Parent->IsActive());
}

void Tween::Kill(bool i_Complete) {
    if (m_State != State::Active) return;
    if (!i_Complete) {
        // Set before the callback, so a Kill from inside it returns at once.
        m_State = State::Killed;
        // A copy, so the callback may replace the tween's callbacks while it runs.
        if (auto action = m_OnKill) action();
        return;
    }
    const double total = TotalTime();
    if (std::isfinite(total)) {
        m_DelayLeft = 0;
        MoveTo(total, true);
    }
    // Still active: endless, or inside a sequence (whose tweens end only with the sequence).
    if (m_State != State::Active) return;
    // A finite tween in a sequence has already reported its end through MoveTo and set m_Ended; an
    // endless one has not, so it reports here.
    const bool report = !m_Ended;
    m_State = State::Completed;
    if (report)
        if (auto action = m_OnComplete) action();
}

void Tween::Goto(float i_Seconds) {
    if (m_State != State::Active) return;
    m_DelayLeft = 0;
    MoveTo(std::max(static_cast<double>(i_Seconds), 0.0), true);
}

// Doing nothing suits values that end where they began, such as a punch or a shake: there is no
// offset to carry into the next loop.
void Tween::Shift(int64_t) {}

void Tween::Rewind() {
    if (!m_Begun) return;
    Render(m_Position, 0, false);
    m_Position = 0;
    m_Ended = false;
}

double Tween::TotalTime() const {
    if (m_Duration <= 0) return 0;
    if (m_Loops < 0) return std::numeric_limits<double>::infinity();
    return static_cast<double>(m_Duration) * m_Loops;
}

std::pair<int64_t, double> Tween::Locate(double i_Position) const {
    if (m_Duration <= 0) return {0, 0};
    // At the very end the position stays in the last loop: with 3 loops of 2 s, 6 gives {2, 2},
    // while 2 gives {1, 0}.
    if (m_Loops > 0 && i_Position >= TotalTime()) return {m_Loops - 1, m_Duration};
    const auto loop = static_cast<int64_t>(std::floor(i_Position / m_Duration));
    return {loop, i_Position - static_cast<double>(loop) * m_Duration};
}

int64_t Tween::CompletedLoops(double i_Position) const {
    // Unlike Locate, this counts the final loop as done, so 6 s of three 2 s loops gives 3. An
    // endless tween of zero length would divide by zero below, so MoveTo asks only when the
    // duration is above zero.
    if (m_Loops > 0 && i_Position >= TotalTime()) return m_Loops;
    return static_cast<int64_t>(std::floor(i_Position / m_Duration));
}

float Tween::Progress(double i_Position) {
    if (m_Duration <= 0) return 1.0f;
    const auto [loop, within] = Locate(i_Position);
    if (m_LoopKind == LoopKind::Incremental && loop != m_ShiftedLoops) {
        // The difference may be negative: going back from loop 3 to loop 1 shifts by -2.
        Shift(loop - m_ShiftedLoops);
        m_ShiftedLoops = loop;
    }
    float fraction = static_cast<float>(within / m_Duration);
    // Reversed before easing, so the way back retraces the same curve: 0.25 into an odd loop
    // evaluates 0.75.
    if (m_LoopKind == LoopKind::Yoyo && loop % 2 == 1) fraction = 1.0f - fraction;
    return Evaluate(m_Ease, fraction);
}

void Tween::Step(float i_Delta) {
    if (TargetGone()) {
        m_State = State::Killed;
        return;
    }
    if (m_DelayLeft > 0) {
        m_DelayLeft -= i_Delta;
        if (m_DelayLeft > 0) return;
        // Time beyond the delay is not lost: a 0.5 s delay and a 0.75 s step start the tween 0.25
        // s in.
        i_Delta = -m_DelayLeft;
        m_DelayLeft = 0;
    }
    MoveTo(m_Position + i_Delta, true);
}

void Tween::MoveTo(double i_Position, bool i_Callbacks) {
    if (TargetGone()) {
        m_State = State::Killed;
        return;
    }
    if (!m_Begun) {
        m_Begun = true;
        Begin();
    }
    const double total = TotalTime();
    const double from = m_Position;
    const double to = std::clamp(i_Position, 0.0, total);
    const bool forward = to >= from;
    Render(from, to, i_Callbacks && forward);
    // Set after Render, since Sequence::Render resets m_Position when it moves backwards.
    m_Position = to;
    if (to < total) m_Ended = false;
    if (!i_Callbacks || !forward || m_State != State::Active) return;

    if (m_OnUpdate) {
        m_OnUpdate();
        if (m_State != State::Active) return;
    }
    if (m_OnLoopComplete && m_Duration > 0) {
        // One long step can finish several loops, and each gets its own call.
        for (int64_t n = CompletedLoops(to) - CompletedLoops(from); n > 0; --n) {
            m_OnLoopComplete();
            if (m_State != State::Active) return;
        }
    }
    if (to >= total && !m_Ended) {
        m_Ended = true;
        // Marked first, so the callback sees the tween as ended and may start new ones on the target.
        if (!m_Parent) m_State = State::Completed;
        if (auto action = m_OnComplete) action();
    }
}

} // namespace engine
