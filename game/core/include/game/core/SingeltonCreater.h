#pragma once

#include "engine/platform/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "game/core/ISingleton.h"
#include "game/core/SingletonPath.h"

#include <string>
#include <type_traits>
#include <vector>

namespace VantyrGame {

/// Finds or builds scene singletons in the active scene. "The game is playing" means an active
/// engine::Scene exists. Main thread only.
class SingeltonCreater {
public:
    /// When true the helper also works with no game running, and builds nothing to survive loads.
    static inline bool isEditorMode = false;

    /// The live T of the active scene, else one built at T's SingletonPath, else on a new root
    /// named after T; OnSingletonInit() runs on the result. nullptr when the game is not playing.
    template <class T> static T* CreateMonoSingleton() {
        static_assert(std::is_base_of_v<ISingleton, T>, "scene singletons implement ISingleton");
        engine::Scene* scene = engine::Scene::active();
        if (scene == nullptr) {
            if (isEditorMode) {
                engine::log::warning("no scene to put " + engine::shortTypeName(typeid(T)) + " in");
            }
            return nullptr;
        }
        T* result = scene->findComponent<T>();
        if (result == nullptr) {
            if constexpr (HasSingletonPath<T>) {
                result = CreateComponentOnPath<T>(T::singletonPath().PathInHierarchy(), true);
            }
        }
        if (result == nullptr) {
            result = &scene->createRoot(engine::shortTypeName(typeid(T))).template add<T>();
        }
        result->OnSingletonInit();
        return result;
    }

    /// Adds a T to the object at `path` (built when missing), else to a new root named
    /// "Singleton of " and T's name, kept through scene loads when asked. nullptr without a scene.
    template <class T> static T* CreateComponentOnPath(const std::string& path, bool dontDestroy) {
        engine::Node* node = FindPathObject(path, true, dontDestroy);
        if (node == nullptr) {
            engine::Scene* scene = engine::Scene::active();
            if (scene == nullptr) {
                return nullptr;
            }
            node = &scene->createRoot("Singleton of " + engine::shortTypeName(typeid(T)));
            if (dontDestroy && !isEditorMode) {
                node->setDontDestroyOnLoad();
            }
        }
        return &node->add<T>();
    }

    /// The object at the '/'-separated path (its first piece found among active objects of the
    /// scene, the rest as direct children), building missing pieces when `build`; or nullptr.
    static engine::Node* FindPathObject(const std::string& path, bool build, bool dontDestroy);
    static engine::Node* FindPathObject(engine::Node* root, const std::vector<std::string>& subPath,
                                        int index, bool build, bool dontDestroy);
};

} // namespace VantyrGame
