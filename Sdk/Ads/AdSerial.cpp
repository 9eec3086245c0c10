/*
 * Counts up from one shared counter, first serial 1, which the Services-stage reset zeroes.
 */
#include "Sdk/Ads/AdSerial.h"

#include "Engine/Core/StateReset.h"

namespace Sdk::Ads::Detail {

namespace {
int s_Serial = 0;
const Engine::StateReset c_Reset{Engine::ResetStage::Services, [] { s_Serial = 0; }};
}  // namespace

int NextSerial() { return ++s_Serial; }

}  // namespace Sdk::Ads::Detail
