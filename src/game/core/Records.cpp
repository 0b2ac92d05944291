/*
 * Describes the two text records to the reflection layer, field by field under their stored names.
 * Each description is a function-local static, built on the first call and shared by later ones.
 */
#include "game/core/Levels.h"
#include "game/core/captainsSpeech.h"

namespace hp {

const RecordInfo& captainsSpeech::staticRecord() {
    static const RecordInfo info =
        RecordBuilder<captainsSpeech>("captainsSpeech")
            .field("captainsVoiceText", &captainsSpeech::captainsVoiceText)
            .field("captainsArrivalVoiceText", &captainsSpeech::captainsArrivalVoiceText);
    return info;
}

const RecordInfo& Levels::staticRecord() {
    static const RecordInfo info =
        RecordBuilder<Levels>("Levels").field("levelInfoText", &Levels::levelInfoText);
    return info;
}

} // namespace hp
