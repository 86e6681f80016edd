#pragma once

#include "engine/scene/Math.h"

#include <SDL.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

struct ImGuiContext;
struct ImFont;

namespace engine {

/// The font files of the developer overlay. Plain value; an empty path leaves that face out.
struct DebugGuiFonts {
    std::filesystem::path body; ///< Latin and Cyrillic (empty: ImGui's built-in Latin font)
    std::filesystem::path bold; ///< the bold face of `body` (empty: bold text uses `body`)
    std::filesystem::path cjk;  ///< Chinese glyphs merged into `body` (many tool and log texts are Chinese)
};

/// The developer overlay: Dear ImGui laid out on the 1080 x 1920 canvas and drawn through
/// the SDL renderer, over the scene. Panels (the log console, the game's cheat tools) are
/// functions that issue ImGui calls each frame. The fonts (tens of MB with the Chinese set)
/// are made only once some panel wants to draw, so a game with the developer switches off
/// never pays for them. One per renderer; owns the ImGui context; main thread only.
class DebugGui {
public:
    /// The pixel size the fonts are made at; panels scale from it.
    static constexpr float kFontSize = 40.0f;

    /// Borrows the renderer, which must outlive this.
    DebugGui(SDL_Renderer* renderer, const DebugGuiFonts& fonts);
    ~DebugGui();
    DebugGui(const DebugGui&) = delete;
    DebugGui& operator=(const DebugGui&) = delete;

    /// Adds a panel, drawn in each frame in which `wanted` holds (asked before anything is
    /// made for the frame) and visible while `panel` returns true; gives its id.
    int addPanel(
        std::function<bool()> panel, std::function<bool()> wanted = [] { return true; });
    void removePanel(int id);

    /// Feeds a pointer or keyboard event, positions in canvas px; true when the overlay
    /// takes it (the game must then not see it).
    bool handleEvent(const SDL_Event& event);

    /// Builds and draws this frame's panels (`update`, then `render`); `dt` is the frame time
    /// in seconds.
    void draw(float dt);
    /// Runs this frame's wanted panels, which lay their items out; draws nothing. Does
    /// nothing while no panel is wanted; makes the fonts in the first frame one is.
    void update(float dt);
    /// Draws what the last `update` laid out; nothing while no panel wanted to draw.
    void render();

    /// True once the fonts were made (some panel was wanted).
    bool fontsBuilt() const { return body_ != nullptr; }

    /// True when some panel drew in the last frame.
    bool visible() const { return visible_; }

    /// The bold face for panels to push (ImGui::PushFont); the body face when there is none.
    /// Valid for the frame being drawn (the faces are remade when glyphs are added).
    ImFont* boldFont() const { return bold_; }

    /// Asks for the glyphs of `utf8` that the body face lacks (Chinese outside the common
    /// set): they are taken from the Chinese face and the fonts are remade before the next
    /// frame. A character no face has is asked for once.
    void requireGlyphs(std::string_view utf8);

    /// Panels call this right after drawing an ImGui item: records the item's canvas rect
    /// under `label` for this frame, so scripts and tests can find it (the first item of a
    /// label wins).
    void noteItem(const std::string& label);
    /// The rect of the item noted under `label` in the last drawn frame; none when it was
    /// not drawn.
    std::optional<Rect> itemRect(const std::string& label) const;
    /// Every label noted in the last drawn frame, in drawing order.
    std::vector<std::string> itemLabels() const;

    /// Scripted pointer: moves the overlay's pointer to `at` and holds (`down`) or lifts its
    /// primary button; the next `draw` sees it.
    void pointer(Vec2 at, bool down);
    /// Scripted typing into the focused text field; the next `draw` sees it.
    void typeText(std::string_view utf8);

private:
    void buildFonts();
    void renderDrawData();

    SDL_Renderer* renderer_;
    ImGuiContext* context_ = nullptr;
    SDL_Texture* fontTexture_ = nullptr;
    DebugGuiFonts fonts_;
    ImFont* body_ = nullptr;
    ImFont* bold_ = nullptr;
    std::set<unsigned>
        asked_; ///< characters asked for beyond the built-in ranges (or before the fonts were made)
    bool fontsStale_ = false;
    struct Panel {
        int id;
        std::function<bool()> draw;
        std::function<bool()> wanted;
    };
    std::vector<Panel> panels_;
    struct Item {
        std::string label;
        Rect rect;
    };
    std::vector<Item> items_;     ///< noted in the frame being drawn
    std::vector<Item> lastItems_; ///< noted in the last drawn frame
    int nextId_ = 1;
    bool visible_ = false;
};

} // namespace engine
