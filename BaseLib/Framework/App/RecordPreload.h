#pragma once

namespace Vunel::BaseLib::Framework {

// Reads every record the game uses (settings, scores, time) now, before the first frame. A record
// is read at its first use, under the file lock; read later, from the frame loop, that first use
// could wait behind a save that a slow or hung disk holds up, and stall frames.
void PreloadRecords();

}  // namespace Vunel::BaseLib::Framework
