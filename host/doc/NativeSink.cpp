/*
 * Hands the writer's buffered bytes on to a file or a string, counting all of them so that a
 * document growing past the reader's limit is refused before those bytes are written.
 */
#include "NativeSink.h"

#include <cerrno>
#include <cstring>

#include "../loader/Guard.h"
#include "Limits.h"

namespace host::doc::native {

void Sink::emit(const char* p, size_t n) {
  if (!n) return;
  // The count is cumulative across every call, so the limit holds for the whole document; the
  // message shows it in MiB by shifting right by 20.
  total_ += n;
  if (total_ > limits::kMaxDocumentBytes)
    throw HostError(kHostOutOfRangeErr,
                    "the document would be larger than " +
                        std::to_string(limits::kMaxDocumentBytes >> 20) +
                        " MiB, more than a document may be; split it into several");
  // Only one of file_ and text_ is set, by whichever constructor made the sink.
  if (file_) {
    if (std::fwrite(p, 1, n, file_) != n)
      throw HostError(kHostIOErr,
                      std::string("cannot write the document: ") + std::strerror(errno));
  } else {
    text_->append(p, n);
  }
}

}  // namespace host::doc::native
