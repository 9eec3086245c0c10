/*
 * Calls each record's singleton accessor and discards the result, because the first access is what
 * loads the record.
 */
#include "BaseLib/Framework/App/RecordPreload.h"

#include "BaseLib/Framework/App/ConfigData.h"
#include "BaseLib/Framework/App/ScoreData.h"
#include "BaseLib/Framework/App/TimeData.h"

namespace Vunel::BaseLib::Framework {

void PreloadRecords() {
    ConfigData::GetSingleton();
    ScoreData::GetSingleton();
    TimeData::GetSingleton();
}

}  // namespace Vunel::BaseLib::Framework
