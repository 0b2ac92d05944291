/*
 * Keeps the text component on the same object enabled or disabled to match the stored subtitle
 * setting, checked once a frame after the ordinary updates.
 */
#include "game/frontend/SubtitleText.h"

#include "platform/store/PlayerSettings.h"
#include "platform/ui/Text.h"

namespace hp {

const ClassInfo& SubtitleText::staticClass() {
    static const ClassInfo info = ClassBuilder<SubtitleText>("SubtitleText");
    return info;
}

void SubtitleText::lateUpdate() {
    if (Text* text = gameObject().getComponent<Text>()) {
        const bool on = PlayerSettings::read().subtitles;
        // Written only on a difference, so an unchanged setting does not touch the component.
        if (text->enabled() != on) text->setEnabled(on);
    }
}

} // namespace hp
