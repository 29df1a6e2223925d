#pragma once

// The default play-through's trace hash, as `citydrive run --fresh --trace-hash` prints it
// in the release and the sanitizer builds alike. A change that is meant to alter the
// play-through updates it (the failing test prints the new value) and says why.
inline constexpr const char* kDefaultPlayThroughTraceHash = "391a465098a5ff56";
