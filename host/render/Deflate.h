// A whole stream compressed at once for a file's Flate filter (a PDF's font
// programs and character maps).
#pragma once

#include <cstddef>
#include <string>

namespace host::render {

// zlib's format at its default level, with a window and a match table no
// larger than the data needs: setting up zlib's largest ones would take
// longer than compressing the few hundred bytes of a character map.
// HostError(kOutOfMemoryErr) when zlib cannot start.
std::string deflated(const char* data, size_t size);
inline std::string deflated(const std::string& data) { return deflated(data.data(), data.size()); }

}  // namespace host::render
