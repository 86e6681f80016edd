/*
 * Finds a node in the active scene by a slash-separated path and can create the pieces that are
 * missing. The first overload splits the path, and the second goes down one piece per call,
 * starting at the scene when root is null.
 */
#include "game/core/SingeltonCreater.h"

namespace VantyrGame {

engine::Node* SingeltonCreater::FindPathObject(const std::string& path, bool build, bool dontDestroy) {
    if (path.empty()) {
        return nullptr;
    }
    std::vector<std::string> pieces;
    std::string::size_type start = 0;
    while (true) {
        const auto slash = path.find('/', start);
        // Empty pieces are kept and looked up as names: "/a" gives "" and "a".
        pieces.push_back(path.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
        if (slash == std::string::npos) {
            break;
        }
        start = slash + 1;
    }
    return FindPathObject(nullptr, pieces, 0, build, dontDestroy);
}

engine::Node* SingeltonCreater::FindPathObject(engine::Node* root, const std::vector<std::string>& subPath,
                                               int index, bool build, bool dontDestroy) {
    if (index < 0 || static_cast<std::size_t>(index) >= subPath.size()) {
        return nullptr;
    }
    engine::Scene* scene = engine::Scene::active();
    if (scene == nullptr) {
        return nullptr;
    }
    const std::string& piece = subPath[static_cast<std::size_t>(index)];
    engine::Node* found = root == nullptr ? scene->find(piece) : root->findChild(piece);
    if (found == nullptr && build) {
        found = root == nullptr ? &scene->createRoot(piece) : &root->addChild(piece);
        // Only a first piece created here is marked to outlive scene changes; one that already
        // existed is left as it was.
        if (index == 0 && dontDestroy && !isEditorMode) {
            found->setDontDestroyOnLoad();
        }
    }
    // Without build, the first missing piece ends the search.
    if (found == nullptr) {
        return nullptr;
    }
    if (static_cast<std::size_t>(index) + 1 == subPath.size()) {
        return found;
    }
    return FindPathObject(found, subPath, index + 1, build, dontDestroy);
}

} // namespace VantyrGame
