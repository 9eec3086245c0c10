/*
 * Refills typed settings from a source and announces completion, leaving the reads themselves and
 * the timing to subclasses.
 */
#include "BaseLib/Framework/App/RemoteValues.h"

#include "BaseLib/Common/StringEx.h"

namespace Vunel::BaseLib::Framework {

using Common::StringEx::IsValid;

void RemoteValues::InvokeCompleted() {
    if (Completed.Count() > 0) Completed.Raise();
}

// The element's own default goes in with each read, so the source can answer with it. Null
// elements and those with an invalid key are skipped and keep the remote value they had.
void RemoteValues::FilterSettings() {
    for (const auto& e : BoolElements)
        if (e && IsValid(e->GetKey())) e->SetRemote(GetBool(e->GetKey(), e->GetDefault()));
    for (const auto& e : FloatElements)
        if (e && IsValid(e->GetKey())) e->SetRemote(GetFloat(e->GetKey(), e->GetDefault()));
    for (const auto& e : IntElements)
        if (e && IsValid(e->GetKey())) e->SetRemote(GetInt(e->GetKey(), e->GetDefault()));
    for (const auto& e : LongElements)
        if (e && IsValid(e->GetKey())) e->SetRemote(GetLong(e->GetKey(), e->GetDefault()));
    for (const auto& e : StringElements)
        if (e && IsValid(e->GetKey())) e->SetRemote(GetString(e->GetKey(), e->GetDefault()));
}

}  // namespace Vunel::BaseLib::Framework
