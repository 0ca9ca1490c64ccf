/*
 * Keeps the host's open documents in the order they were opened, each beside the file it came
 * from, and which of them is current. Every document enters through adopt, which records it, hooks
 * its onEvent through watch, makes it current and tells every listener. close takes it out of both
 * parallel lists and sends Closed last. Listeners' answers decide whether a change counts as
 * settled, and adding a listener or a document makes every change count again. Writing goes to the
 * native writer or to an exporter the caller brings.
 */
#include "Documents.h"

#include <algorithm>

#include "../loader/Guard.h"
#include "AIDocument.h"
#include "AtomicFile.h"
#include "NativeFormat.h"

namespace host::doc {

// When leaveOpenDocumentsAtExit was called, the unique_ptrs give up their documents without
// freeing them; otherwise the vector's destructor frees each one.
Documents::~Documents() {
  if (leaveAtExit_)
    for (auto& d : docs_) static_cast<void>(d.release());
}

// docs_ and files_ grow together, so a document's index in one finds its file in the other; fileOf
// and close rely on this. The reference is taken before the move empties doc.
Document& Documents::adopt(std::unique_ptr<Document> doc, std::filesystem::path file) {
  Document& d = *doc;
  docs_.push_back(std::move(doc));
  files_.push_back(std::move(file));
  watch(d);
  current_ = &d;
  for (auto& l : listeners_) l(HostDocumentEvent::Changed, d);
  return d;
}

Document& Documents::create(double pageWidth, double pageHeight) {
  return adopt(std::make_unique<Document>(pageWidth, pageHeight));
}

Document& Documents::open(const std::filesystem::path& file, std::vector<std::string>* notes) {
  ReadReport report;
  std::unique_ptr<Document> doc = readDocumentFile(file, notes, &report);
  // A document saved over it is a save; anything else would lose it, and so
  // would a save over a file the model did not keep whole.
  if (report.savable())
    noteInput(file, "the document", FileKind::Document);
  else
    noteInput(file,
              report.native ? "the document, which draws what the document model has no place for,"
                            : "the document, a plain SVG,",
              FileKind::Unkept);
  return adopt(std::move(doc), file);
}

void Documents::watch(Document& doc) {
  doc.onEvent = [this, &doc](DocumentEvent e) {
    // Selection and art-property events keep their kind; every other document event reaches
    // listeners as Changed.
    HostDocumentEvent h = e == DocumentEvent::SelectionChanged ? HostDocumentEvent::SelectionChanged
                          : e == DocumentEvent::ArtPropertiesChanged
                              ? HostDocumentEvent::ArtPropertiesChanged
                              : HostDocumentEvent::Changed;
    bool settled = true;
    // Every listener hears the event: the call comes before &&, so an earlier false does not skip
    // the rest. The document settles the event only when all of them returned true, and with no
    // listener it always settles.
    for (auto& l : listeners_) settled = l(h, doc) && settled;
    if (settled) doc.settle(e);
  };
  // Whatever the document settled before it came here is told afresh.
  unsettle();
}

Document& Documents::requireCurrent() const {
  if (!current_) throw HostError(kHostNoDocumentErr, "no document is open");
  return *current_;
}

void Documents::setCurrent(Document& doc) {
  for (auto& d : docs_)
    if (d.get() == &doc) {
      current_ = &doc;
      return;
    }
  throw HostError(kHostBadParameterErr, "not an open document");
}

void Documents::close(Document* doc) {
  if (!doc) doc = current_;
  if (!doc) throw HostError(kHostNoDocumentErr, "no document is open");
  auto it = std::find_if(docs_.begin(), docs_.end(), [&](const auto& d) { return d.get() == doc; });
  if (it == docs_.end()) throw HostError(kHostBadParameterErr, "not an open document");
  // Moved out before the erase so the document lives until the listeners have heard Closed; it is
  // freed when closing goes out of scope.
  std::unique_ptr<Document> closing = std::move(*it);
  // The index is taken while it is still valid; erasing from docs_ first would invalidate it.
  files_.erase(files_.begin() + (it - docs_.begin()));
  docs_.erase(it);
  // The last remaining entry, the most recently opened or adopted, becomes current; with none left
  // current_ is null.
  if (current_ == doc) current_ = docs_.empty() ? nullptr : docs_.back().get();
  // The document is no longer in docs_, so nothing it raises from now on reaches this object's
  // listeners through onEvent.
  closing->onEvent = nullptr;
  for (auto& l : listeners_) l(HostDocumentEvent::Closed, *closing);
}

std::filesystem::path Documents::fileOf(const Document& doc) const {
  for (size_t i = 0; i < docs_.size(); ++i)
    if (docs_[i].get() == &doc) return files_[i];
  // Empty for a document created here, adopted without a file, or not open.
  return {};
}

Art* Documents::findArt(AIArtHandle handle) const {
  if (!handle) return nullptr;
  for (const auto& d : docs_)
    if (Art* a = d->find(handle)) return a;
  return nullptr;
}

Art& Documents::art(AIArtHandle handle) const {
  Art* a = findArt(handle);
  if (!a)
    throw HostError(kHostBadParameterErr, handle ? "art handle is not live" : "null art handle");
  return *a;
}

void Documents::write(const std::filesystem::path& file, const std::string& format,
                      bool askForParms, const Exporter& exporter) {
  Document& doc = requireCurrent();
  // Counted before anything can throw, so failed writes count too; lastWrite_ below is only set
  // when the write returns.
  ++writesBegun_;
  // Plug-ins write documents one after another (automatic generation saves
  // one per line): the host flushes them together before it reports anything.
  DeferredFlush together;
  if (format == kAINativeFileFormat)
    writeNativeFile(doc, file);
  else if (!exporter || !exporter(doc, file, format))
    throw HostError(kHostBadParameterErr, "unknown file format \"" + format + "\"");
  lastWrite_ = {file, format, askForParms};
}

void Documents::addListener(std::function<bool(HostDocumentEvent, Document&)> listener) {
  listeners_.push_back(std::move(listener));
  // The newcomer settled nothing yet.
  unsettle();
}

}  // namespace host::doc
