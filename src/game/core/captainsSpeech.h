#pragma once
// The captain's subtitle lines of one level: the departure speech and the arrival speech.
#include "platform/runtime/Reflect.h"

#include <string>
#include <vector>

namespace hp {

struct captainsSpeech {
    HP_RECORD(captainsSpeech)
    std::vector<std::string> captainsVoiceText = std::vector<std::string>(10);
    std::vector<std::string> captainsArrivalVoiceText = std::vector<std::string>(10);
};

} // namespace hp
