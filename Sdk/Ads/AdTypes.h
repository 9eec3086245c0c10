#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace Sdk::Ads {

// A banner size in density-independent pixels (dp).
struct AdSize {
    int Width = 0;
    int Height = 0;

    static constexpr AdSize Banner() { return {320, 50}; }
    static constexpr AdSize Leaderboard() { return {728, 90}; }
    friend bool operator==(const AdSize&, const AdSize&) = default;
};

// Where a banner view sits on the screen (centred horizontally for Top and Bottom).
enum class AdPosition : int { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

const char* ToString(AdPosition position);

enum class AdErrorCode : int { NoFill, NetworkError, InvalidRequest, InternalError };

const char* ToString(AdErrorCode code);

struct AdError {
    AdErrorCode Code = AdErrorCode::InternalError;
    std::string Message;
};

// What a rewarded ad grants; the amount is the ad unit's, whatever the game does with it.
struct AdReward {
    std::string Type = "coins";
    double Amount = 0.0;
};

// The targeting sent with a load. One request may be shared by many loads; the extras are copied
// into the record of each load when it is made.
class AdRequest {
public:
    void AddExtra(const std::string& key, const std::string& value) { m_Extras[key] = value; }
    const std::map<std::string, std::string>& GetExtras() const { return m_Extras; }
    // "npa=1" style, keys in order; empty without extras.
    std::string DescribeExtras() const;

private:
    std::map<std::string, std::string> m_Extras;
};

}  // namespace Sdk::Ads
