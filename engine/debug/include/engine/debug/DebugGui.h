#pragma once

#include <SDL.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

struct ImGuiContext;

namespace engine {

/// The developer overlay: Dear ImGui laid out on the 1080 x 1920 canvas and drawn through
/// the SDL renderer, over the scene. Panels (the log console, the game's cheat tools) are
/// functions that issue ImGui calls each frame. One per renderer; owns the ImGui context;
/// main thread only.
class DebugGui {
public:
    /// Borrows the renderer, which must outlive this; `fontFile` is a TTF with Cyrillic
    /// (empty: ImGui's built-in Latin font).
    DebugGui(SDL_Renderer* renderer, const std::filesystem::path& fontFile);
    ~DebugGui();
    DebugGui(const DebugGui&) = delete;
    DebugGui& operator=(const DebugGui&) = delete;

    /// Adds a panel drawn every frame while it returns true; gives its id.
    int addPanel(std::function<bool()> panel);
    void removePanel(int id);

    /// Feeds a pointer or keyboard event, positions in canvas px; true when the overlay
    /// takes it (the game must then not see it).
    bool handleEvent(const SDL_Event& event);

    /// Builds and draws this frame's panels; `dt` is the frame time in seconds. Does
    /// nothing while no panel wants to draw.
    void draw(float dt);

    /// True when some panel drew in the last frame.
    bool visible() const { return visible_; }

private:
    void renderDrawData();

    SDL_Renderer* renderer_;
    ImGuiContext* context_ = nullptr;
    SDL_Texture* fontTexture_ = nullptr;
    struct Panel {
        int id;
        std::function<bool()> draw;
    };
    std::vector<Panel> panels_;
    int nextId_ = 1;
    bool visible_ = false;
};

} // namespace engine
