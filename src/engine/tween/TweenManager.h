#pragma once

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/RotateTween.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenPool.h"

namespace engine {

class Component;
class SceneObject;
class UiImage;
class UiLabel;
class UiRect;

// Makes, runs and stops the tweens of one world. The world advances it once per frame; game code
// reaches it as World::Current().Tweens().
//
// Every maker returns the new tween to chain settings on (see Tween); keep a TweenHandle to look
// at it later. The built-in makers bind the tween to what it animates, so Kill(target) and
// IsTweening(target) find it and it is dropped once the target is destroyed. A tween made before
// an Advance (earlier in the same frame included) takes part in it; one made during an Advance,
// from a callback, first moves on the next. Ended and killed tweens are let go only between
// advances, so callbacks may kill or make tweens freely. Main thread only.
class TweenManager {
public:
    TweenManager();
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // Scene object transforms. Positions and scale are vectors; rotations are Euler degrees.
    Tween& Move(SceneObject& i_Object, Vec3 i_Position, float i_Duration);
    Tween& MoveY(SceneObject& i_Object, float i_Y, float i_Duration);
    Tween& LocalMove(SceneObject& i_Object, Vec3 i_Position, float i_Duration);
    Tween& LocalMoveY(SceneObject& i_Object, float i_Y, float i_Duration);
    Tween& Rotate(SceneObject& i_Object, Vec3 i_Degrees, float i_Duration, RotateMode i_Mode = RotateMode::Shortest);
    Tween& LocalRotate(SceneObject& i_Object, Vec3 i_Degrees, float i_Duration,
                       RotateMode i_Mode = RotateMode::Shortest);
    Tween& Scale(SceneObject& i_Object, Vec3 i_Scale, float i_Duration);
    Tween& Scale(SceneObject& i_Object, float i_Scale, float i_Duration);
    // Swings the local scale out by i_Punch and back (see PunchTween); ends at the start scale.
    Tween& PunchScale(SceneObject& i_Object, Vec3 i_Punch, float i_Duration, int i_Vibrato = 10,
                      float i_Elasticity = 1.0f);
    // Shakes the local position, or the local Euler angles, around the start (see ShakeTween).
    Tween& ShakePosition(SceneObject& i_Object, float i_Duration, Vec3 i_Strength, int i_Vibrato = 10,
                         float i_Randomness = 90.0f, bool i_FadeOut = true);
    Tween& ShakeRotation(SceneObject& i_Object, float i_Duration, Vec3 i_Strength, int i_Vibrato = 10,
                         float i_Randomness = 90.0f, bool i_FadeOut = true);

    // UI.
    Tween& Fill(UiImage& i_Image, float i_Fill, float i_Duration);
    Tween& Tint(UiImage& i_Image, Color i_Color, float i_Duration);
    Tween& Tint(UiLabel& i_Label, Color i_Color, float i_Duration);
    // Alpha only.
    Tween& Fade(UiImage& i_Image, float i_Alpha, float i_Duration);
    Tween& Fade(UiLabel& i_Label, float i_Alpha, float i_Duration);
    Tween& AnchorPos(UiRect& i_Rect, Vec2 i_Position, float i_Duration);
    Tween& AnchorPosX(UiRect& i_Rect, float i_X, float i_Duration);
    // The anchored position with the object's local z as the third value.
    Tween& AnchorPos3D(UiRect& i_Rect, Vec3 i_Position, float i_Duration);
    Tween& AnchorMin(UiRect& i_Rect, Vec2 i_Anchor, float i_Duration);
    Tween& AnchorMax(UiRect& i_Rect, Vec2 i_Anchor, float i_Duration);

    // Any value through a getter and a setter; bound to no target until Tween::SetTarget.
    Tween& To(std::function<float()> i_Get, std::function<void(float)> i_Set, float i_End, float i_Duration);
    Tween& To(std::function<Vec2()> i_Get, std::function<void(Vec2)> i_Set, Vec2 i_End, float i_Duration);
    Tween& To(std::function<Vec3()> i_Get, std::function<void(Vec3)> i_Set, Vec3 i_End, float i_Duration);
    Tween& To(std::function<Color()> i_Get, std::function<void(Color)> i_Set, Color i_End, float i_Duration);

    Sequence& CreateSequence();

    // Kills, with or without completing (see Tween::Kill), in creation order; each returns how
    // many tweens it killed. Tweens inside a sequence are reached through their sequence only.
    int Kill(const SceneObject& i_Target, bool i_Complete = false);
    int Kill(const Component& i_Target, bool i_Complete = false);
    int KillById(int i_Id, bool i_Complete = false);
    int KillAll(bool i_Complete = false);
    // Kills, without completing, every tween except those whose id is listed.
    int KillAllExcept(std::span<const int> i_Ids);
    int KillAllExcept(std::initializer_list<int> i_Ids);

    bool IsTweening(const SceneObject& i_Target) const;
    bool IsTweening(const Component& i_Target) const;
    bool IsTweeningId(int i_Id) const;
    // Tweens neither ended nor killed, paused ones included.
    std::size_t ActiveCount() const;

    // One frame: game-time tweens move by i_GameDelta, real-time ones by i_RealDelta; the Normal
    // tweens first, then the Late ones. Fixed tweens wait for AdvanceFixed.
    void Advance(float i_GameDelta, float i_RealDelta);
    // One physics step: moves the Fixed tweens alone, by the step's game or real length.
    void AdvanceFixed(float i_GameStep, float i_RealStep);

private:
    friend class Sequence;

    template <class T>
    T& Add(std::shared_ptr<T> i_Tween);
    // A new tween whose memory comes from (and goes back to) the pool.
    template <class T, class... A>
    std::shared_ptr<T> Make(A&&... i_Args);
    // Hands a fresh tween (made by this manager and not yet advanced) over to a sequence.
    std::shared_ptr<Tween> TakeFresh(Tween& i_Tween);
    // Takes the fresh tweens in, then moves the running ones of the kind.
    void AdvanceKind(TweenUpdate i_Kind, float i_GameDelta, float i_RealDelta);
    void TakeInFresh();
    void Sweep();
    int KillWhere(const std::function<bool(const Tween&)>& i_Match, bool i_Complete);
    bool AnyWhere(const std::function<bool(const Tween&)>& i_Match) const;

    std::shared_ptr<TweenPool> m_Pool;
    std::vector<std::shared_ptr<Tween>> m_Running;
    // Made since the last Advance; a slot is emptied when its tween goes into a sequence.
    std::vector<std::shared_ptr<Tween>> m_Fresh;
};

} // namespace engine
