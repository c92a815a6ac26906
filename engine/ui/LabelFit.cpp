/*
 * Lists the labels whose text does not fit and words each case for a log. FindOverflows() walks
 * the canvases and copies what it needs into plain records, which Describe() can format later
 * without the labels.
 */
#include "engine/ui/LabelFit.h"

#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace eng {

std::string LabelOverflow::Describe() const {
    char sizes[160];
    std::snprintf(sizes, sizeof sizes, " in %.0f x %.0f: text %.0f x %.0f at size %.0f%s", rectSize.x, rectSize.y,
                  textSize.x, textSize.y, fontSize, brokeWord ? ", a word broken" : "");
    // Only the numbers go through the fixed buffer, so its size does not cut long paths or texts.
    return path + " \"" + text + "\"" + sizes;
}

std::vector<LabelOverflow> LabelFit::FindOverflows() {
    std::vector<LabelOverflow> out;
    UiSystem& ui = Engine::Current().Service<UiSystem>();
    // Rectangles must be current before a label is tested against its own.
    ui.LayoutAll();
    for (Canvas* canvas : ui.canvases()) {
        for (Label* label : canvas->gameObject().GetComponentsInChildren<Label>(false)) {
            if (!label->enabled() || label->text.empty() || !label->Overflows()) continue;
            LabelOverflow o;
            // Climbs from the label and prepends each name, ending with the canvas: Text, then
            // Button/Text, then HUD/Button/Text.
            for (Transform* t = &label->transform(); t; t = t->parent()) {
                o.path = t->gameObject().name + (o.path.empty() ? "" : "/") + o.path;
                if (t == &canvas->transform()) break;
            }
            o.text = label->text;
            o.rectSize = label->rectTransform().size();
            const TextLayoutResult& lay = label->layout();
            o.textSize = {lay.extent.x, lay.inkHeight};
            o.fontSize = label->fittedFontSize();
            o.brokeWord = lay.brokeWord;
            out.push_back(std::move(o));
        }
    }
    return out;
}

}  // namespace eng
