/*
 * Looks its tween up again through a weak reference on each call.
 */
#include "engine/tween/TweenHandle.h"

namespace engine {

TweenHandle::TweenHandle(Tween& i_Tween) : m_Tween(i_Tween.weak_from_this()) {}

bool TweenHandle::IsActive() const { return Get() != nullptr; }

Tween* TweenHandle::Get() const {
    const std::shared_ptr<Tween> tween = m_Tween.lock();
    // The lock ends on return, so the pointer is for immediate use only.
    return tween && tween->IsActive() ? tween.get() : nullptr;
}

void TweenHandle::Kill(bool i_Complete) {
    if (Tween* tween = Get()) tween->Kill(i_Complete);
}

} // namespace engine
