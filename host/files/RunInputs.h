// The files a run reads, kept so that nothing the run writes replaces one of
// them: a command given its own input as its output (`info doc.svg doc.svg`,
// an output that is a link to the information file) writes nothing and says
// which input it would have overwritten, as a compiler does that is given its
// source as output. Files are told apart as the kernel does, by device and
// inode, so a hard or a symbolic link to an input is that input.
//
// A document may be written over a document the run read: saving in place is
// what `filter DOC` and a script's `save` do. Not over a document the model
// could not keep whole (a plain SVG, or one that draws what the model has no
// place for): the native document written there would lose what the user
// drew. Every other output over an input is refused.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace host {

// What is being written, as far as the rule above cares.
// An input is of the kind Unkept when it is a document the model did not keep
// whole; an output is never of that kind.
enum class FileKind { Document, Unkept, Other };

// The inputs of one run. While one lives it is the run's: noteInput() adds to
// it and every file written is checked against it (see AtomicFile.h). Each
// input is held open (O_PATH) until the run ends or its name leads to another
// file, so that its inode cannot be freed and come back as a new file the run
// writes.
class RunInputs {
 public:
  RunInputs();
  ~RunInputs();
  RunInputs(const RunInputs&) = delete;
  RunInputs& operator=(const RunInputs&) = delete;

 private:
  friend void noteInput(const std::filesystem::path&, const std::string&, FileKind);
  friend void refuseWritingOverInput(const std::filesystem::path&, FileKind);
  struct Input {
    dev_t device;
    ino_t inode;
    int fd;
    std::filesystem::path name;
    std::string what;
    FileKind kind;
  };
  std::vector<Input> inputs_;
  RunInputs* outer_;
};

// Notes a regular file the run has read (or is about to), named as the user
// named it; `what` says what it is to the user ("the document"). A file noted
// before keeps what it was first noted as. Without a run, or for a name that
// is no regular file now, nothing is noted.
void noteInput(const std::filesystem::path& file, const std::string& what, FileKind kind);

// Throws WriteError ("cannot write OUT: it is the same file as IN, the
// document this run reads ...") when `out`, links followed, is an input of
// the run that content of this kind may not replace.
void refuseWritingOverInput(const std::filesystem::path& out, FileKind kind);

}  // namespace host
