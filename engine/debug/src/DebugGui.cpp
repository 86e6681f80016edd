/*
 * Runs a debug overlay in an ImGui context of its own and draws it through SDL's geometry calls.
 * Panels are callbacks: `update` asks which are wanted, builds the fonts if needed, runs one ImGui
 * frame over them and sets `visible_`; `render` then draws that frame's result. Input is written
 * into the ImGui state and takes effect at the next `update`, so what `handleEvent` reports as
 * captured comes from the last frame. Items noted while panels draw can be looked up by label once
 * that frame ends.
 */
#include "engine/debug/DebugGui.h"

#include "engine/platform/Log.h"
#include "engine/render/Canvas.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>

namespace engine {

namespace {

// Adds a face at the overlay's size; none (logged) when the file does not load.
ImFont* addFace(ImGuiIO& io, const std::filesystem::path& file, const ImFontConfig& config,
                const ImWchar* ranges) {
    // An empty path means the face is not configured, so it is skipped without a warning. ImGui
    // keeps the `ranges` pointer rather than a copy, so the array must live until the atlas is
    // built.
    if (file.empty()) {
        return nullptr;
    }
    ImFont* font = io.Fonts->AddFontFromFileTTF(file.c_str(), DebugGui::kFontSize, &config, ranges);
    if (!font) {
        log::warning("the debug overlay cannot load its font " + file.string());
    }
    return font;
}

} // namespace

// Leaves the context that was current before in place, so another ImGui user is not disturbed;
// with none, the new context stays current. No font is made here: the first `update` with a wanted
// panel does that.
DebugGui::DebugGui(SDL_Renderer* renderer, const DebugGuiFonts& fonts) : renderer_(renderer), fonts_(fonts) {
    IMGUI_CHECKVERSION();
    ImGuiContext* previous = ImGui::GetCurrentContext();
    context_ = ImGui::CreateContext();
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    // Without an ini file ImGui neither reads nor writes window layouts, so first-use positions
    // apply again in each run.
    io.IniFilename = nullptr;
    io.DisplaySize = ImVec2(static_cast<float>(kCanvasWidth), static_cast<float>(kCanvasHeight));
    io.BackendRendererName = "difference-sdl-geometry";
    io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
    ImGui::StyleColorsDark();
    // Scales paddings, spacings and the like, not the text: a padding of 8 becomes 16. The text
    // size comes from `kFontSize`.
    ImGui::GetStyle().ScaleAllSizes(2.0f);
    // The editing keys of the text fields, by SDL scancode.
    io.KeyMap[ImGuiKey_Tab] = SDL_SCANCODE_TAB;
    io.KeyMap[ImGuiKey_LeftArrow] = SDL_SCANCODE_LEFT;
    io.KeyMap[ImGuiKey_RightArrow] = SDL_SCANCODE_RIGHT;
    io.KeyMap[ImGuiKey_Home] = SDL_SCANCODE_HOME;
    io.KeyMap[ImGuiKey_End] = SDL_SCANCODE_END;
    io.KeyMap[ImGuiKey_Delete] = SDL_SCANCODE_DELETE;
    io.KeyMap[ImGuiKey_Backspace] = SDL_SCANCODE_BACKSPACE;
    io.KeyMap[ImGuiKey_Enter] = SDL_SCANCODE_RETURN;
    io.KeyMap[ImGuiKey_Escape] = SDL_SCANCODE_ESCAPE;
    io.KeyMap[ImGuiKey_A] = SDL_SCANCODE_A;
    io.KeyMap[ImGuiKey_C] = SDL_SCANCODE_C;
    io.KeyMap[ImGuiKey_V] = SDL_SCANCODE_V;
    io.KeyMap[ImGuiKey_X] = SDL_SCANCODE_X;
    ImGui::SetCurrentContext(previous ? previous : context_);
}

// Rebuilds the whole atlas and its texture in the current context. ImGui locks the atlas during a
// frame, so this must run before `NewFrame`. `Clear` frees the old faces, so ImFont pointers taken
// earlier are dead afterwards.
void DebugGui::buildFonts() {
    ImGuiIO& io = ImGui::GetIO();
    io.Fonts->Clear();
    ImFontConfig config;
    body_ = addFace(io, fonts_.body, config, io.Fonts->GetGlyphRangesCyrillic());
    if (!body_) {
        // The merges below need a face to merge into, so ImGui's built-in one steps in.
        ImFontConfig fallback;
        fallback.SizePixels = kFontSize;
        body_ = io.Fonts->AddFontDefault(&fallback);
    }
    // The common simplified Chinese set, merged into the body face, and the characters asked
    // for beyond it; drawn without horizontal oversampling, which would triple an atlas of
    // some thousand glyphs.
    ImFontConfig merge;
    // A merged face goes into the face added last, so the bold face may only be added after both
    // merges.
    merge.MergeMode = true;
    merge.OversampleH = 1;
    merge.OversampleV = 1;
    addFace(io, fonts_.cjk, merge, io.Fonts->GetGlyphRangesChineseSimplifiedCommon());
    // The atlas is built below, while these ranges live; a later build starts from Clear().
    std::vector<ImWchar> extraRanges;
    // ImGui ranges are pairs of first and last character ended by a zero: one asked character
    // U+4E00 gives 0x4E00, 0x4E00, 0.
    for (unsigned c : asked_) {
        extraRanges.push_back(static_cast<ImWchar>(c));
        extraRanges.push_back(static_cast<ImWchar>(c));
    }
    extraRanges.push_back(0);
    if (!asked_.empty()) {
        addFace(io, fonts_.cjk, merge, extraRanges.data());
    }
    bold_ = addFace(io, fonts_.bold, config, io.Fonts->GetGlyphRangesCyrillic());
    if (!bold_) {
        bold_ = body_;
    }

    unsigned char* pixels = nullptr;
    int width = 0, height = 0;
    // This call builds the atlas, so all faces must have been added by now.
    io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
    if (fontTexture_) {
        SDL_DestroyTexture(fontTexture_);
    }
    fontTexture_ =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
    if (fontTexture_) {
        SDL_UpdateTexture(fontTexture_, nullptr, pixels, width * 4);
        SDL_SetTextureBlendMode(fontTexture_, SDL_BLENDMODE_BLEND);
        io.Fonts->SetTexID(fontTexture_);
    } else {
        log::warning(std::string("the debug overlay has no font texture: ") + SDL_GetError());
    }
    // The texture holds the glyphs now; the atlas keeps only what drawing needs.
    io.Fonts->ClearTexData();
    fontsStale_ = false;
}

// Only records what is missing; the next `update` makes the glyphs. It may therefore be called
// from a panel in the middle of a frame.
void DebugGui::requireGlyphs(std::string_view utf8) {
    const char* at = utf8.data();
    const char* end = at + utf8.size();
    while (at < end) {
        unsigned c = 0;
        const int length = ImTextCharFromUtf8(&c, at, end);
        if (length <= 0) {
            break;
        }
        at += length;
        // ImGui 1.86 draws only the basic plane; below the CJK block the body face decides.
        // Before the fonts are made every such character is kept: merging skips the glyphs
        // the common set already gave.
        if (c < 0x2E80 || c > 0xFFFF || asked_.count(c) != 0 ||
            (body_ && body_->FindGlyphNoFallback(static_cast<ImWchar>(c)) != nullptr)) {
            continue;
        }
        // Characters stay in the set even if the face turns out to lack them; otherwise each call
        // with such a character would trigger another rebuild.
        asked_.insert(c);
        fontsStale_ = true;
    }
}

// SDL frees a renderer's textures along with it, so the overlay must go before its renderer does.
DebugGui::~DebugGui() {
    ImGui::DestroyContext(context_);
    if (fontTexture_) {
        SDL_DestroyTexture(fontTexture_);
    }
}

// `wanted` is asked on every update and `panel` draws when it says yes; the result of `panel`
// tells whether there is something to show. The returned id is for `removePanel` and is not handed
// out twice.
int DebugGui::addPanel(std::function<bool()> panel, std::function<bool()> wanted) {
    panels_.push_back({nextId_, std::move(panel), std::move(wanted)});
    return nextId_++;
}

void DebugGui::removePanel(int id) {
    std::erase_if(panels_, [id](const Panel& p) { return p.id == id; });
}

// Returns true when the overlay wants the event, so that the game can leave it alone. While
// nothing is visible, events are neither recorded nor captured.
bool DebugGui::handleEvent(const SDL_Event& event) {
    if (!visible_) {
        return false;
    }
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    switch (event.type) {
    case SDL_MOUSEMOTION:
        io.MousePos = ImVec2(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
        return io.WantCaptureMouse;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        io.MousePos = ImVec2(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
        int button = event.button.button == SDL_BUTTON_LEFT    ? 0
                     : event.button.button == SDL_BUTTON_RIGHT ? 1
                                                               : 2;
        bool captured = io.WantCaptureMouse;
        io.MouseDown[button] = event.type == SDL_MOUSEBUTTONDOWN;
        return captured;
    }
    case SDL_MOUSEWHEEL:
        // Adds up, since several wheel events can arrive before one frame; ImGui resets the sum
        // when the frame ends.
        io.MouseWheel += static_cast<float>(event.wheel.y);
        return io.WantCaptureMouse;
    case SDL_TEXTINPUT:
        io.AddInputCharactersUTF8(event.text.text);
        return io.WantCaptureKeyboard;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        const bool down = event.type == SDL_KEYDOWN;
        const int scancode = static_cast<int>(event.key.keysym.scancode);
        if (scancode >= 0 && scancode < static_cast<int>(IM_ARRAYSIZE(io.KeysDown))) {
            io.KeysDown[scancode] = down;
        }
        const Uint16 mod = event.key.keysym.mod;
        io.KeyShift = (mod & KMOD_SHIFT) != 0;
        io.KeyCtrl = (mod & KMOD_CTRL) != 0;
        io.KeyAlt = (mod & KMOD_ALT) != 0;
        return io.WantCaptureKeyboard;
    }
    default:
        return false;
    }
}

void DebugGui::draw(float dt) {
    update(dt);
    render();
}

void DebugGui::render() {
    if (visible_) {
        ImGui::SetCurrentContext(context_);
        renderDrawData();
    }
}

void DebugGui::update(float dt) {
    // A panel may remove panels; iterate over a copy of the list.
    auto panels = panels_;
    std::erase_if(panels, [](const Panel& panel) { return !panel.wanted(); });
    items_.clear();
    // No ImGui frame runs in this case; clearing `visible_` keeps `render` from drawing the old
    // one again.
    if (panels.empty()) {
        lastItems_.clear();
        visible_ = false;
        return;
    }
    ImGui::SetCurrentContext(context_);
    if (fontsStale_ || !fontsBuilt()) {
        buildFonts();
    }
    ImGuiIO& io = ImGui::GetIO();
    // ImGui needs a positive time step, so a zero or negative `dt` counts as 1/60 second.
    io.DeltaTime = dt > 0 ? dt : 1.0f / 60.0f;
    ImGui::NewFrame();
    bool any = false;
    for (auto& panel : panels) {
        // The call stands before `|| any`; the other way round, the first panel that returns true
        // would keep the later ones from drawing.
        any = panel.draw() || any;
    }
    ImGui::Render();
    // Queries between frames see a complete list; the older one lands in `items_` and is cleared
    // by the next update.
    lastItems_.swap(items_);
    visible_ = any;
}

// Reads the rectangle of the item submitted last, so it must directly follow its widget. Corners
// (20, 30) and (120, 70) are stored as x 20, y 30, width 100, height 40.
void DebugGui::noteItem(const std::string& label) {
    const ImVec2 min = ImGui::GetItemRectMin();
    const ImVec2 max = ImGui::GetItemRectMax();
    items_.push_back({label, Rect{min.x, min.y, max.x - min.x, max.y - min.y}});
}

// With duplicate labels the first one noted wins.
std::optional<Rect> DebugGui::itemRect(const std::string& label) const {
    for (const auto& item : lastItems_) {
        if (item.label == label) {
            return item.rect;
        }
    }
    return std::nullopt;
}

std::vector<std::string> DebugGui::itemLabels() const {
    std::vector<std::string> labels;
    labels.reserve(lastItems_.size());
    for (const auto& item : lastItems_) {
        labels.push_back(item.label);
    }
    return labels;
}

// Sets the state the next frame reads, even while the overlay is hidden. A click needs an `update`
// between the down and the up, or the frame sees no press.
void DebugGui::pointer(Vec2 at, bool down) {
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    io.MousePos = ImVec2(at.x, at.y);
    io.MouseDown[0] = down;
}

// The copy supplies the terminating zero that ImGui expects and a string_view need not have.
void DebugGui::typeText(std::string_view utf8) {
    ImGui::SetCurrentContext(context_);
    ImGui::GetIO().AddInputCharactersUTF8(std::string(utf8).c_str());
}

void DebugGui::renderDrawData() {
    ImDrawData* data = ImGui::GetDrawData();
    if (!data || data->CmdListsCount == 0) {
        return;
    }
    SDL_Rect oldClip;
    SDL_bool hadClip = SDL_RenderIsClipEnabled(renderer_);
    SDL_RenderGetClipRect(renderer_, &oldClip);
    for (int n = 0; n < data->CmdListsCount; ++n) {
        const ImDrawList* list = data->CmdLists[n];
        const ImDrawVert* vertices = list->VtxBuffer.Data;
        const ImDrawIdx* indices = list->IdxBuffer.Data;
        for (const ImDrawCmd& cmd : list->CmdBuffer) {
            if (cmd.UserCallback) {
                cmd.UserCallback(list, &cmd);
                continue;
            }
            // ImGui gives the clip as two corners, SDL wants a size: (20, 30, 120, 70) becomes 100
            // by 40 at (20, 30).
            SDL_Rect clip{static_cast<int>(cmd.ClipRect.x), static_cast<int>(cmd.ClipRect.y),
                          static_cast<int>(cmd.ClipRect.z - cmd.ClipRect.x),
                          static_cast<int>(cmd.ClipRect.w - cmd.ClipRect.y)};
            if (clip.w <= 0 || clip.h <= 0) {
                continue;
            }
            SDL_RenderSetClipRect(renderer_, &clip);
            // A command's indices count from its own vertex offset, which lets 16-bit indices
            // reach into long lists. With 70000 vertices and an offset of 65000, SDL gets the
            // remaining 5000.
            const ImDrawVert* v = vertices + cmd.VtxOffset;
            const int stride = static_cast<int>(sizeof(ImDrawVert));
            SDL_RenderGeometryRaw(
                renderer_, static_cast<SDL_Texture*>(cmd.GetTexID()), reinterpret_cast<const float*>(&v->pos),
                stride, reinterpret_cast<const SDL_Color*>(&v->col), stride,
                reinterpret_cast<const float*>(&v->uv), stride,
                list->VtxBuffer.Size - static_cast<int>(cmd.VtxOffset), indices + cmd.IdxOffset,
                static_cast<int>(cmd.ElemCount), static_cast<int>(sizeof(ImDrawIdx)));
        }
    }
    // Gives the renderer back the clip it came with; null turns clipping off.
    SDL_RenderSetClipRect(renderer_, hadClip ? &oldClip : nullptr);
}

} // namespace engine
