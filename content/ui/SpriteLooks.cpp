/*
 * Ties the sprite names of the content to the way they are drawn and hands the result to a
 * runtime's sprite library. Registration first reads the icon font's name list, then walks the
 * table and swaps each icon name for its code point. An icon without a code point falls back to a
 * pattern, so every name in the table ends up registered even when the list cannot be read. The
 * table is built once per process and also tells the widget builders which sprites are icons.
 */
#include "content/ui/SpriteLooks.h"

#include <fstream>
#include <regex>

#include "content/ui/Theme.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace content::ui {

namespace {
using Kind = engine::SpriteLook::Kind;

SpriteEntry Icon(const char* sprite, const char* icon, engine::Color tint) { return {sprite, Kind::Icon, icon, tint}; }
// The empty icon name is never looked up, since registration does that for Kind::Icon alone.
SpriteEntry Plain(const char* sprite, Kind kind) { return {sprite, kind, "", engine::Color::white()}; }
}  // namespace

const std::vector<SpriteEntry>& SpriteTable() {
    const Style& s = style();
    const engine::Color faint{1, 1, 1, 0.55f};
    // Initialised on the first call only, so the icon tints are those of the style in force at
    // that moment; a StyleScope opened later does not change them.
    static const std::vector<SpriteEntry> table = {
        // plates: drawn in the image's own colour, which the builders take from the theme
        Plain("button", Kind::Fill),
        Plain("field", Kind::Fill),
        Plain("panel", Kind::Fill),
        Plain("black", Kind::Fill),
        Plain("outline", Kind::Frame),
        // icons
        Icon("save", "save", s.icon),
        Icon("lock", "lock", s.accent),
        Icon("coin", "monetization_on", s.coin),
        Icon("airport", "flight", {0.55f, 0.78f, 1, 1}),
        Icon("camera_switch", "videocam", s.icon),
        Icon("camera_front", "arrow_upward", s.icon),
        Icon("camera_back", "arrow_downward", s.icon),
        Icon("photo", "photo_camera", s.icon),
        Icon("photo_active", "hide_image", s.accent),
        Icon("lights", "lightbulb", s.icon),
        Icon("horn", "campaign", s.icon),
        Icon("doors", "door_front", s.icon),
        Icon("door_settings", "tune", s.icon),
        Icon("walker_up", "keyboard_arrow_up", s.icon),
        Icon("walker_down", "keyboard_arrow_down", s.icon),
        Icon("joystick_ring", "radio_button_unchecked", faint),
        Icon("joystick_knob", "circle", faint),
        Icon("warning", "warning", s.accent),
        Icon("mail_ok", "mark_email_read", {0.45f, 0.85f, 0.5f, 1}),
        Icon("back", "arrow_back", s.icon),
        Icon("close", "close", s.icon),
        Icon("pause", "pause", s.icon),
        Icon("item", "inventory_2", s.icon),
        Icon("look", "visibility", s.icon),
        Icon("settings", "settings", s.icon),
        Icon("menu", "menu", s.icon),
        Icon("info", "info", s.icon),
        Icon("swap", "swap_horiz", s.icon),
        Icon("bag", "backpack", s.icon),
        Icon("time", "schedule", s.icon),
        Icon("whistle", "notifications_active", s.icon),
        Icon("jump", "keyboard_double_arrow_up", s.icon),
        Icon("walker", "directions_walk", s.icon),
        Icon("chat", "chat", s.icon),
        Icon("admin", "admin_panel_settings", s.icon),
        Icon("shop", "storefront", s.icon),
        Icon("account", "account_circle", s.icon),
    };
    return table;
}

std::unordered_map<std::string, uint32_t> LoadIconCodepoints(const std::string& path, std::string* error) {
    std::unordered_map<std::string, uint32_t> out;
    std::ifstream in(path);
    if (!in) {
        if (error) *error = "cannot read the icon list " + path;
        return out;
    }
    // The whole line has to fit: "lock": e897, gives lock the value 0xe897, with or without the
    // comma. Other lines are skipped, and a name listed twice keeps its last value.
    static const std::regex entry(R"re(^\s*"([a-z0-9_]+)"\s*:\s*([0-9a-fA-F]+)\s*,?\s*$)re");
    std::string line;
    std::smatch m;
    while (std::getline(in, line))
        if (std::regex_match(line, m, entry)) out[m[1].str()] = static_cast<uint32_t>(std::stoul(m[2].str(), nullptr, 16));
    if (out.empty() && error) *error = "no icon names in " + path;
    return out;
}

void RegisterSpriteLooks(engine::Runtime& rt) {
    std::string why;
    const auto codepoints = LoadIconCodepoints(kIconCodepointsFile, &why);
    // One warning stands for the whole list here; the check on empty codepoints below then keeps
    // every icon from logging an error of its own.
    if (codepoints.empty()) engine::Log::Warning("icons are drawn as patterns: " + why);
    engine::SpriteLibrary& library = engine::SpriteLibrary::Of(rt);
    for (const SpriteEntry& e : SpriteTable()) {
        engine::SpriteLook look;
        look.kind = e.kind;
        look.tint = e.tint;
        if (e.kind == Kind::Icon) {
            auto it = codepoints.find(e.icon);
            if (it == codepoints.end()) {
                if (!codepoints.empty()) engine::Log::Error("sprite " + e.sprite + ": no icon named " + e.icon);
                // Only the kind changes: the entry keeps its tint and is still registered under
                // its name.
                look.kind = Kind::Pattern;
            } else {
                look.codepoint = it->second;
            }
        }
        library.Set(e.sprite, look);
    }
}

}  // namespace content::ui
