// ImGui context, input from the engine's Input, and conversion of ImGui's draw lists into
// the interface draw list (same vertex layout; y flipped to the engine's bottom-left
// origin). The ImGui SDL/GL backends are not used: input and drawing go through ours.
#include "engine/gui/DevGui.h"

#include <imgui.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/loop/Application.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"
#include "engine/render/UIDrawList.h"

namespace engine {
namespace {

// The triangles of one ImGui draw command, as the interface pass takes them.
struct Batch {
    std::shared_ptr<Texture> texture;
    glm::vec4 clip{0.0f};
    std::vector<UIVertex> vertices;
};

struct State {
    bool enabled = false;
    bool inFrame = false;
    Application* hookedApp = nullptr;
    std::shared_ptr<Texture> fontTexture;
    int windowCounter = 0;
    // A face asked for by UseFont, and the glyph ranges it is built with (ImGui keeps a
    // pointer to them).
    std::string fontFile;
    int fontFace = 0;
    float fontSize = 13.0f;
    ImVector<ImWchar> ranges;
    std::vector<Batch> lastFrame;  // the overlay last drawn
};

State& S() {
    static State s;
    return s;
}

void BeginFrame() {
    State& s = S();
    if (!s.enabled) return;
    if (s.inFrame) ImGui::EndFrame();
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(float(Screen::width()), float(Screen::height()));
    io.DeltaTime = Time::unscaledDeltaTime() > 0.0f ? Time::unscaledDeltaTime() : 1.0f / 60.0f;
    const glm::vec2 p = Input::mousePosition();
    io.MousePos = ImVec2(p.x, float(Screen::height()) - p.y);
    io.MouseDown[0] = Input::GetMouseButton(0) || Input::GetMouseButtonDown(0);
    ImGui::NewFrame();
    s.inFrame = true;
    s.windowCounter = 0;
}

// Headless frames are never rendered; close them so the next one can begin.
void EndFrameIfOpen() {
    State& s = S();
    if (s.enabled && s.inFrame) {
        ImGui::EndFrame();
        s.inFrame = false;
    }
}

// The font atlas: ImGui's own face, or the one UseFont named, uploaded as a texture.
void BuildFontTexture() {
    State& s = S();
    ImGuiIO& io = ImGui::GetIO();
    if (!s.fontFile.empty()) {
        io.Fonts->Clear();
        ImFontConfig config;
        config.FontNo = s.fontFace;
        config.OversampleH = 1;
        if (!io.Fonts->AddFontFromFileTTF(s.fontFile.c_str(), s.fontSize, &config, s.ranges.Data)) {
            s.fontFile.clear();
            io.Fonts->AddFontDefault();
        }
    }
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
    s.fontTexture = std::make_shared<Texture>(w, h, TextureFormat::RGBA8);
    std::memcpy(s.fontTexture->pixels().data(), pixels, static_cast<std::size_t>(w) * h * 4);
    s.fontTexture->name = "imgui font";
    io.Fonts->SetTexID(static_cast<ImTextureID>(s.fontTexture.get()));
}

// Each helper draws in its own borderless window so it can sit anywhere on screen.
bool BeginOverlay(float x, float y, float w, float h) {
    State& s = S();
    char id[32];
    std::snprintf(id, sizeof id, "##devgui%d", s.windowCounter++);
    ImGui::SetNextWindowPos(ImVec2(x, y));
    if (w > 0 && h > 0) ImGui::SetNextWindowSize(ImVec2(w, h));
    ImGui::SetNextWindowBgAlpha(0.0f);
    const ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings |
                                   ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoNav |
                                   ImGuiWindowFlags_AlwaysAutoResize * (w <= 0);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0.0f);
    const bool open = ImGui::Begin(id, nullptr, flags);
    ImGui::PopStyleVar(2);
    return open;
}

}  // namespace

void DevGui::Enable(Application& app) {
    State& s = S();
    // Hooks belong to one application; a new one (tests) needs its own.
    if (s.hookedApp != &app) {
        s.hookedApp = &app;
        app.AddFrameHook(FramePhase::AfterInput, [] { BeginFrame(); });
        app.AddFrameHook(FramePhase::EndOfFrame, [] { EndFrameIfOpen(); });
    }
    if (s.enabled) return;
    if (!ImGui::GetCurrentContext()) ImGui::CreateContext();
    ImGui::GetIO().IniFilename = nullptr;
    // Buttons over a bright game need a face of their own to be read.
    ImGuiStyle& style = ImGui::GetStyle();
    style.Colors[ImGuiCol_Button] = ImVec4(0.11f, 0.15f, 0.23f, 0.82f);
    style.Colors[ImGuiCol_ButtonHovered] = ImVec4(0.18f, 0.25f, 0.38f, 0.9f);
    style.Colors[ImGuiCol_ButtonActive] = ImVec4(0.26f, 0.36f, 0.55f, 0.95f);
    style.FrameRounding = 6.0f;
    BuildFontTexture();
    s.enabled = true;
}

bool DevGui::UseFont(const std::string& file, int faceIndex, float pixelSize, const std::string& glyphs) {
    State& s = S();
    if (!std::filesystem::is_regular_file(file)) return false;
    if (!ImGui::GetCurrentContext()) ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    ImFontGlyphRangesBuilder builder;
    builder.AddRanges(io.Fonts->GetGlyphRangesDefault());
    builder.AddText(glyphs.c_str());
    s.ranges.clear();
    builder.BuildRanges(&s.ranges);
    s.fontFile = file;
    s.fontFace = faceIndex;
    s.fontSize = pixelSize;
    // A frame under way keeps the atlas it began with; the next one uses the new face.
    if (s.inFrame) {
        ImGui::EndFrame();
        s.inFrame = false;
    }
    BuildFontTexture();
    return true;
}

void DevGui::Disable() {
    State& s = S();
    if (!s.enabled) return;
    EndFrameIfOpen();
    s.lastFrame.clear();
    s.enabled = false;
}

bool DevGui::enabled() { return S().enabled; }

void DevGui::Label(float x, float y, const std::string& text) {
    if (!S().inFrame) return;
    if (BeginOverlay(x, y, 0, 0)) ImGui::TextUnformatted(text.c_str());
    ImGui::End();
}

void DevGui::Caption(float x, float y, float width, float height, const std::string& text, const float color[4],
                     float pixelSize) {
    if (!S().inFrame) return;
    if (BeginOverlay(x, y, width, height)) {
        // The window keeps its scale from frame to frame: measure the face unscaled.
        ImGui::SetWindowFontScale(1.0f);
        ImGui::SetWindowFontScale(pixelSize / std::max(1.0f, ImGui::GetFontSize()));
        const ImVec2 size = ImGui::CalcTextSize(text.c_str());
        ImGui::SetCursorPos(ImVec2(std::max(0.0f, (width - size.x) * 0.5f), std::max(0.0f, (height - size.y) * 0.5f)));
        ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(color[0], color[1], color[2], color[3]));
        ImGui::TextUnformatted(text.c_str());
        ImGui::PopStyleColor();
    }
    ImGui::End();
}

bool DevGui::Button(float x, float y, float width, float height, const std::string& label) {
    if (!S().inFrame) return false;
    bool clicked = false;
    if (BeginOverlay(x, y, width, height)) clicked = ImGui::Button(label.c_str(), ImVec2(width, height));
    ImGui::End();
    return clicked;
}

int DevGui::OutlineWindow(const std::string& title, float x, float y, const std::vector<DevGuiRow>& rows,
                          const std::vector<std::pair<std::string, std::string>>& pairs) {
    if (!S().inFrame) return -1;
    ImGui::SetNextWindowPos(ImVec2(x, y), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(380, 440), ImGuiCond_FirstUseEver);
    int clicked = -1;
    if (ImGui::Begin(title.c_str(), nullptr, ImGuiWindowFlags_NoSavedSettings)) {
        const float left = ImGui::GetCursorPosX();
        const float step = ImGui::GetFontSize();
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const DevGuiRow& row = rows[i];
            ImVec4 colour(0.92f, 0.92f, 0.92f, 1.0f);
            switch (row.tone) {
                case DevGuiTone::Normal: break;
                case DevGuiTone::Dim: colour = ImVec4(0.55f, 0.55f, 0.55f, 1.0f); break;
                case DevGuiTone::Active: colour = ImVec4(1.0f, 0.85f, 0.25f, 1.0f); break;
                case DevGuiTone::Good: colour = ImVec4(0.45f, 0.85f, 0.45f, 1.0f); break;
                case DevGuiTone::Bad: colour = ImVec4(0.95f, 0.45f, 0.4f, 1.0f); break;
            }
            ImGui::PushID(static_cast<int>(i));
            ImGui::SetCursorPosX(left + step * static_cast<float>(row.depth));
            ImGui::PushStyleColor(ImGuiCol_Text, colour);
            if (ImGui::Selectable(row.text.c_str(), row.tone == DevGuiTone::Active)) clicked = static_cast<int>(i);
            ImGui::PopStyleColor();
            ImGui::PopID();
        }
        if (!pairs.empty()) {
            ImGui::Separator();
            if (ImGui::BeginTable("##pairs", 2, ImGuiTableFlags_RowBg | ImGuiTableFlags_BordersInnerV)) {
                for (const auto& [name, value] : pairs) {
                    ImGui::TableNextRow();
                    ImGui::TableSetColumnIndex(0);
                    ImGui::TextUnformatted(name.c_str());
                    ImGui::TableSetColumnIndex(1);
                    ImGui::TextUnformatted(value.c_str());
                }
                ImGui::EndTable();
            }
        }
    }
    ImGui::End();
    return clicked;
}

void DevGui::AppendDrawData(UIDrawList& list, int, int height) {
    State& s = S();
    if (!s.enabled) return;
    // A frame drawn again (a screenshot after the swap) shows the overlay it showed:
    // ImGui's frame ends at its first render, so its triangles are kept until the next.
    if (s.inFrame) {
        ImGui::Render();
        s.inFrame = false;
        s.lastFrame.clear();
        const ImDrawData* data = ImGui::GetDrawData();
        const float h = float(height);
        for (int n = 0; data && n < data->CmdListsCount; ++n) {
            const ImDrawList* cl = data->CmdLists[n];
            for (int c = 0; c < cl->CmdBuffer.Size; ++c) {
                const ImDrawCmd& cmd = cl->CmdBuffer[c];
                if (cmd.UserCallback) continue;
                Batch& batch = s.lastFrame.emplace_back();
                batch.clip = {cmd.ClipRect.x, h - cmd.ClipRect.w, cmd.ClipRect.z - cmd.ClipRect.x,
                              cmd.ClipRect.w - cmd.ClipRect.y};
                batch.texture =
                    cmd.TextureId == static_cast<ImTextureID>(s.fontTexture.get()) ? s.fontTexture : nullptr;
                for (unsigned i = 0; i + 2 < cmd.ElemCount; i += 3)
                    for (int k = 0; k < 3; ++k) {
                        const ImDrawVert& src = cl->VtxBuffer[cmd.VtxOffset + cl->IdxBuffer[cmd.IdxOffset + i + k]];
                        batch.vertices.push_back({{src.pos.x, h - src.pos.y}, {src.uv.x, src.uv.y}, src.col});
                    }
            }
        }
    }
    for (const Batch& batch : s.lastFrame) {
        list.SetState(batch.texture, false, false, batch.clip);
        for (std::size_t i = 0; i + 2 < batch.vertices.size(); i += 3)
            list.AddTriangle(batch.vertices[i], batch.vertices[i + 1], batch.vertices[i + 2]);
    }
}

}  // namespace engine
