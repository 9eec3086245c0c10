#pragma once

namespace Sdk::Ads::Detail {

// One numbering for every SDK object, so call-log lines name each object uniquely.
int NextSerial();

}  // namespace Sdk::Ads::Detail
