#pragma once

#include <functional>
#include <string>

// Where the common library writes the errors it reports itself. The framework's error log
// installs its writer here at start-up; until then entries go to standard error. Callable from
// any thread.
namespace Vunel::BaseLib::Common::LogWriter {

using Sink = std::function<void(const std::string& entry)>;

// An empty sink restores the standard-error default.
void SetSink(Sink sink);
void Write(const std::string& entry);
// An error the player or an operator must see (a record that cannot be read or saved): written
// to the sink and to standard error alike, once per call.
void Alert(const std::string& entry);

}  // namespace Vunel::BaseLib::Common::LogWriter
