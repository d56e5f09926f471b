#include "content/ui/TrainPictures.h"

#include <map>
#include <vector>

#include "content/ui/Theme.h"
#include "content/ui/Widgets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/ObjectPicture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteLibrary.h"

namespace content::ui {

namespace {

struct Drawn {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
};

// A picture depends on nothing but its template, which every runtime of the process builds
// alike, so the pixels outlive the runtime that drew them and later ones copy them.
struct ProcessPictures {
    std::map<std::string, Drawn> drawn;
    bool toldNoContext = false;
};
ProcessPictures& Pictures() {
    static ProcessPictures pictures;
    return pictures;
}

// A car's paint is its "Body"; a train's lead car is its first child.
engine::GameObject* LeadCar(engine::GameObject* model) {
    if (model->transform()->Find("Body") || model->transform()->childCount() == 0) return model;
    return model->transform()->GetChild(0)->gameObject();
}

bool Draw(engine::Runtime& rt, const std::string& templateName, const std::string& livery, Drawn& out) {
    if (!engine::CanRenderPictures(rt)) {
        if (!Pictures().toldNoContext) {
            engine::Log::Info("Train buttons show their names alone: there is no OpenGL context to draw pictures in");
            Pictures().toldNoContext = true;
        }
        return false;
    }
    const engine::Template* tpl = rt.assets().templates.Find(templateName);
    if (!tpl) return false;
    // The model hangs under an inactive stand, so none of its components ever wakes: it is drawn
    // and destroyed at the end of the frame without having been part of the game.
    auto* stand = engine::GameObject::Create("PictureStand");
    stand->SetActive(false);
    engine::GameObject* model = engine::Instantiate(*tpl, stand->transform());
    engine::GameObject* lead = LeadCar(model);
    if (!livery.empty())
        if (engine::Transform* body = lead->transform()->Find("Body"))
            if (auto* r = body->gameObject()->GetComponent<engine::Renderer>())
                if (engine::Material* paint = rt.assets().materials.Find(livery)) r->SetSharedMaterial(paint);
    engine::PictureShot shot;
    engine::Texture scratch("picture scratch");
    std::string why;
    const bool ok = engine::RenderPicture(rt, *model, lead, shot, scratch, &why);
    engine::Destroy(stand);
    if (!ok) {
        engine::Log::Warning("No picture of " + templateName + ": " + why);
        return false;
    }
    out = {scratch.width(), scratch.height(), scratch.pixels()};
    return true;
}

}  // namespace

std::string TrainPicture(const std::string& templateName, const std::string& livery) {
    const std::string key = livery.empty() ? templateName : templateName + " in " + livery;
    const std::string sprite = "picture " + key;
    engine::Runtime& rt = engine::Runtime::Current();
    engine::SpriteLibrary& library = engine::SpriteLibrary::Of(rt);
    if (library.Find(sprite)) return sprite;
    auto it = Pictures().drawn.find(key);
    if (it == Pictures().drawn.end()) {
        Drawn d;
        if (!Draw(rt, templateName, livery, d)) return {};
        it = Pictures().drawn.emplace(key, std::move(d)).first;
    }
    engine::Texture& texture = engine::Texture::Register(sprite);
    texture.SetPixels(it->second.width, it->second.height, it->second.rgba, true);
    engine::SpriteLook look;
    look.kind = engine::SpriteLook::Kind::Picture;
    look.texture = &texture;
    library.Set(sprite, look);
    return sprite;
}

engine::Image* AddPicture(engine::Button* button, const std::string& sprite, ImagePlace place) {
    if (sprite.empty()) return nullptr;
    const engine::PictureShot shot;
    const float aspect = static_cast<float>(shot.width) / static_cast<float>(shot.height);
    engine::Image* picture = AddImage(button, sprite, place, aspect, style().padding * 0.5f);
    picture->color = engine::Color::white();
    return picture;
}

}  // namespace content::ui
