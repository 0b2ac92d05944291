#pragma once
// The attribution service: started once with the app token, then told the revenue of each
// advertisement impression.
#include <string>
#include <string_view>

namespace hp {

enum class AttributionEnvironment { Sandbox, Production };

struct AttributionConfig {
    std::string appToken;
    AttributionEnvironment environment = AttributionEnvironment::Sandbox;
};

/// One impression's revenue as the service wants it.
struct AdRevenue {
    /// Which kind of ad network reported it.
    std::string source;
    double revenue = 0.0;
    std::string currency;
    std::string adRevenueNetwork;
    std::string adRevenueUnit;
    std::string adRevenuePlacement;
};

class AttributionSdk {
  public:
    /// The source identifier for revenue reported by the ad mediation network.
    static constexpr std::string_view kSourceMediation = "mediation_sdk";

    virtual ~AttributionSdk() = default;
    virtual void start(const AttributionConfig& config) = 0;
    virtual void trackAdRevenue(const AdRevenue& revenue) = 0;
};

} // namespace hp
