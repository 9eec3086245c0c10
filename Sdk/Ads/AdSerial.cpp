#include "Sdk/Ads/AdSerial.h"

namespace Sdk::Ads::Detail {

namespace {
int s_Serial = 0;
}

int NextSerial() { return ++s_Serial; }
void ResetSerials() { s_Serial = 0; }

}  // namespace Sdk::Ads::Detail
