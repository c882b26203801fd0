#pragma once

namespace engine {

// A scene being built in the background, one build stage per frame. Progress runs from 0 to 0.9
// while the stages run; at 0.9 only the activation is left, which waits until AllowSceneActivation
// is set. Once activated the new scene has replaced the loaded one and IsDone reads true.
class SceneLoad {
public:
    float Progress() const { return m_Progress; }
    bool IsDone() const { return m_Done; }
    bool AllowSceneActivation = false;

private:
    friend class World;
    float m_Progress = 0.0f;
    bool m_Done = false;
};

} // namespace engine
