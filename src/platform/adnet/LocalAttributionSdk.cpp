/*
 * Keeps the last configuration, a count of starts and each reported revenue in call order.
 */
#include "platform/adnet/LocalAttributionSdk.h"

#include "platform/adnet/SettingMask.h"
#include "platform/runtime/Log.h"

namespace hp {

void LocalAttributionSdk::start(const AttributionConfig& config) {
    ++starts_;
    config_ = config;
    // The token passes through maskSetting before it reaches the log.
    log().debug("attribution: started ({} environment, app token {})",
                config.environment == AttributionEnvironment::Sandbox ? "sandbox" : "production",
                maskSetting(config.appToken));
}

void LocalAttributionSdk::trackAdRevenue(const AdRevenue& revenue) {
    revenues_.push_back(revenue);
}

} // namespace hp
