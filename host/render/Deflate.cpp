#include "Deflate.h"

#include <zlib.h>

#include "../loader/Guard.h"

namespace host::render {

std::string deflated(const char* data, size_t size) {
  // The smallest window that still reaches back over the whole input (zlib
  // takes 9 to 15 bits), and a match table to go with it.
  int windowBits = 9;
  while (windowBits < 15 && (size_t{1} << windowBits) < size + 262) ++windowBits;
  const int memLevel = windowBits - 6 < 8 ? windowBits - 6 : 8;
  z_stream z{};
  if (deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, windowBits, memLevel,
                   Z_DEFAULT_STRATEGY) != Z_OK)
    throw HostError(kOutOfMemoryErr, "cannot compress a stream");
  std::string out(deflateBound(&z, static_cast<uLong>(size)), '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data));
  z.avail_in = static_cast<uInt>(size);
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  const int r = deflate(&z, Z_FINISH);
  const size_t written = out.size() - z.avail_out;
  deflateEnd(&z);
  if (r != Z_STREAM_END) throw HostError(kOutOfMemoryErr, "cannot compress a stream");
  out.resize(written);
  return out;
}

}  // namespace host::render
