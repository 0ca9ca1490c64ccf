// The host's open documents and the one the suites work on.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Document.h"

namespace host::doc {

enum class HostDocumentEvent { Changed, SelectionChanged, ArtPropertiesChanged, Closed };

// What the last WriteDocument was asked to do (the host shows no options
// dialog; tests read the flag here).
struct WriteRecord {
  std::filesystem::path path;
  std::string format;
  bool askForParms = false;
};

class Documents {
 public:
  Documents() = default;
  ~Documents();
  Documents(const Documents&) = delete;
  Documents& operator=(const Documents&) = delete;

  // A new empty document (one layer, one view), made current.
  Document& create(double pageWidth = Document::kA4Width, double pageHeight = Document::kA4Height);
  // Reads a native or plain SVG document and makes it current. Throws
  // HostError(kHostIOErr) with a message naming the file and what is wrong.
  // Notes about what a plain SVG held that was not read go to `notes`.
  Document& open(const std::filesystem::path& file, std::vector<std::string>* notes = nullptr);
  // Takes over a document built elsewhere and makes it current.
  Document& adopt(std::unique_ptr<Document> doc, std::filesystem::path file = {});

  Document* current() const { return current_; }
  // The current document; HostError(kHostNoDocumentErr) when none is open.
  Document& requireCurrent() const;
  void setCurrent(Document& doc);
  // Closes the document (the current one by default); the last opened of the
  // rest becomes current. Sends the Closed event.
  void close(Document* doc = nullptr);
  const std::vector<std::unique_ptr<Document>>& all() const { return docs_; }
  std::filesystem::path fileOf(const Document& doc) const;

  // Live art of any open document, or null.
  Art* findArt(AIArtHandle handle) const;
  // Live art, or HostError(kHostBadParameterErr) for null or a dead handle.
  Art& art(AIArtHandle handle) const;

  // Writes a document in a format other than the native one, given by its
  // name; false when it does not write that format. What draws documents
  // lies above this room, so the caller brings it.
  using Exporter =
      std::function<bool(const Document&, const std::filesystem::path&, const std::string& format)>;

  // Writes the current document in the named format (AIDocument.h names):
  // the native one here, any other through the exporter.
  void write(const std::filesystem::path& file, const std::string& format, bool askForParms,
             const Exporter& exporter = nullptr);
  const WriteRecord& lastWrite() const { return lastWrite_; }
  // How many writes were begun, whether they succeeded or not.
  size_t writesBegun() const { return writesBegun_; }

  // Observers of every document's changes and of closing. A listener
  // returns true when hearing of the same change from the same document
  // again would tell it nothing new until unsettle() is called; once every
  // listener says so, such changes are not passed on (see
  // Document::changed).
  void addListener(std::function<bool(HostDocumentEvent, Document&)> listener);
  // What a listener settled may matter to it again: every change is passed
  // on until it is settled anew.
  static void unsettle() { Document::unsettleAll(); }

  // For a program that ends as soon as its host is gone: the documents still
  // open then are left to the operating system instead of being taken apart
  // object by object (a document of 100,000 barcodes holds millions). Leak
  // checkers report them, so sanitizer builds do not call this.
  static void leaveOpenDocumentsAtExit() { leaveAtExit_ = true; }

 private:
  void watch(Document& doc);
  std::vector<std::unique_ptr<Document>> docs_;
  std::vector<std::filesystem::path> files_;
  Document* current_ = nullptr;
  WriteRecord lastWrite_;
  size_t writesBegun_ = 0;
  std::vector<std::function<bool(HostDocumentEvent, Document&)>> listeners_;
  static inline bool leaveAtExit_ = false;
};

}  // namespace host::doc
