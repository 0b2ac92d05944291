#pragma once
// A stand-in for the attribution service: it keeps what it was told, so tests and the debug log
// can read it. The app token is kept but never written anywhere.
#include "platform/adnet/AttributionSdk.h"

#include <vector>

namespace hp {

class LocalAttributionSdk final : public AttributionSdk {
  public:
    void start(const AttributionConfig& config) override;
    void trackAdRevenue(const AdRevenue& revenue) override;

    int starts() const { return starts_; }
    const AttributionConfig& config() const { return config_; }
    const std::vector<AdRevenue>& revenues() const { return revenues_; }

  private:
    int starts_ = 0;
    AttributionConfig config_;
    std::vector<AdRevenue> revenues_;
};

} // namespace hp
