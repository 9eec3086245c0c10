#pragma once

#include <limits>
#include <memory>

#include "BaseLib/Framework/Business/Ads/AdParams.h"
#include "BaseLib/Framework/Business/Ads/AdPlacement.h"
#include "BaseLib/Framework/Business/BannerPosition.h"

namespace Vunel::BaseLib::Framework::Business::Ads {

// A banner placement. The hub writes the stop line and the edge before any banner is built.
class Banner : public AdPlacement<Banner> {
public:
    // Height of the line banners keep clear of, in screen pixels from the bottom edge.
    static inline float StopScreenY = 0.0f;
    static inline Business::BannerPosition BannerPosition = Business::BannerPosition::None;

    std::shared_ptr<Ads::BannerParam> b_Param;
    bool b_IsVisible = false;
    bool b_IsBannerPosInited = false;

    virtual void InitBannerPos(bool& isBannerPosInited) = 0;
    virtual void Hide() = 0;

protected:
    explicit Banner(std::shared_ptr<Ads::BannerParam> param);
};

}  // namespace Vunel::BaseLib::Framework::Business::Ads
