#pragma once

namespace engine {

class Renderer;
class Scene;

/// Draws the scene's active nodes in draw order (roots, then each node's image, its text,
/// then its children) with world transforms and the groups' alphas multiplied down the
/// tree. Fully transparent subtrees and off-canvas images are skipped. Main thread.
void drawScene(Renderer& renderer, const Scene& scene);

/// True when the first thing `drawScene` would draw is an opaque, unturned image covering
/// the whole canvas (a full-screen backdrop), so the frame need not clear the canvas first.
bool sceneCoversCanvas(Renderer& renderer, const Scene& scene);

} // namespace engine
