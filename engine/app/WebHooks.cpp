#include "engine/app/WebHooks.h"

#include <emscripten.h>

#include <cstdlib>
#include <cstring>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

namespace eng::web {
namespace {

std::string& LastScene() {
    static std::string name;
    return name;
}

// The first label under an element: what a player reads on it.
std::string LabelOf(const GameObject& object) {
    for (Label* label : object.GetComponentsInChildren<Label>())
        if (!label->text.empty()) return label->text;
    return {};
}

// Screen pixels (origin bottom-left) to the page's CSS pixels (origin top-left).
void AddTarget(nlohmann::json& out, const char* kind, const Selectable& element) {
    auto* rect = element.gameObject().GetComponent<RectTransform>();
    if (!rect) return;
    const Canvas* canvas = element.GetComponentInParent<Canvas>();
    if (canvas && canvas->renderMode == RenderMode::WorldSpace) return;
    glm::vec3 c[4];
    rect->GetWorldCorners(c);
    const double ratio = emscripten_get_device_pixel_ratio();
    const double left = std::min(c[0].x, c[2].x), right = std::max(c[0].x, c[2].x);
    const double bottom = std::min(c[0].y, c[2].y), top = std::max(c[0].y, c[2].y);
    out.push_back({
        {"kind", kind},
        {"name", element.gameObject().name},
        {"label", LabelOf(element.gameObject())},
        {"interactable", element.IsInteractable()},
        {"x", left / ratio},
        {"y", (Screen::height - top) / ratio},
        {"w", (right - left) / ratio},
        {"h", (top - bottom) / ratio},
    });
}

}  // namespace

void AfterFrame(Engine& engine) {
    (void)engine;
    const std::string& name = SceneManager::GetActiveScene().name();
    if (name == LastScene()) return;
    LastScene() = name;
    EM_ASM({ if (Module["sceneLoaded"]) Module["sceneLoaded"](UTF8ToString($0)); }, name.c_str());
}

}  // namespace eng::web

// Every active button and input field on a screen canvas, top-most scene order, as JSON:
// [{kind, name, label, interactable, x, y, w, h}] in CSS pixels from the page's top-left.
// The caller frees the text.
extern "C" EMSCRIPTEN_KEEPALIVE char* pg_web_ui_targets() {
    nlohmann::json out = nlohmann::json::array();
    eng::Engine* engine = eng::Engine::CurrentOrNull();
    std::vector<eng::Scene*> scenes;
    if (!engine) {  // asked before the game started, or after it ended: nothing is on the screen
        char* empty = static_cast<char*>(std::malloc(3));
        std::memcpy(empty, "[]", 3);
        return empty;
    }
    for (int i = 0; i < eng::SceneManager::sceneCount(); ++i)
        if (eng::Scene* s = eng::SceneManager::GetSceneAt(i)) scenes.push_back(s);
    scenes.push_back(&engine->scenes().persistent());
    for (eng::Scene* scene : scenes) {
        for (eng::GameObject* root : scene->GetRootGameObjects()) {
            if (!root->activeInHierarchy()) continue;
            for (eng::Button* b : root->GetComponentsInChildren<eng::Button>()) eng::web::AddTarget(out, "button", *b);
            for (eng::InputField* f : root->GetComponentsInChildren<eng::InputField>())
                eng::web::AddTarget(out, "input", *f);
        }
    }
    const std::string text = out.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    char* copy = static_cast<char*>(std::malloc(text.size() + 1));
    std::memcpy(copy, text.c_str(), text.size() + 1);
    return copy;
}
