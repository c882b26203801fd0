#include "duel/EnvironementLoader.h"

#include "engine/core/SceneObject.h"
#include "frame/StorageManager.h"

void EnvironementLoader::OnStart() { UpdateEnvironement(); }

void EnvironementLoader::UpdateEnvironement() {
    const int count = static_cast<int>(Object().ChildCount());
    int selected = StorageManager::Instance()->SelectedEnvironemnt();
    // An index outside the children falls back to the first environment.
    if (selected < 0 || selected >= count) selected = 0;
    for (int i = 0; i < count; ++i) Object().Child(static_cast<std::size_t>(i)).SetActive(i == selected);
}
