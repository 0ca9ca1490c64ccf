// The suites over the document model: Art, Group, Path, Path Style, Tag,
// Matching Art, Text Frame, Layer, Document and Document View.
//
// Every handle a plug-in passes is looked up among the live objects of the
// open documents first; a dead or foreign handle is an error, never a crash.
#include <cmath>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

#include "AIArt.h"
#include "AIDocument.h"
#include "AIDocumentView.h"
#include "AIGroup.h"
#include "AILayer.h"
#include "AIMatchingArt.h"
#include "AIPath.h"
#include "AIPathStyle.h"
#include "AITag.h"
#include "AITextFrame.h"
#include "Suites.h"
#include "../doc/Documents.h"
#include "../files/AtomicFile.h"
#include "../loader/Guard.h"
#include "../loader/Loader.h"
#include "../render/Render.h"
#include "../text/Encoding.h"
#include "../text/TextRanges.h"

namespace host {
namespace {

using doc::Art;
using doc::ArtKind;
using doc::Document;

// Set by registerDocumentSuites; the accessors below read them through registered().
Loader* gLoader = nullptr;
doc::Documents* gDocuments = nullptr;

Loader& loader() { return registered(gLoader); }
doc::Documents& docs() { return registered(gDocuments); }
// Every call that needs the current document goes through requireCurrent.
Document& currentDoc() { return docs().requireCurrent(); }

// Live art of an open document; "no document" when none is open at all.
Art& liveArt(AIArtHandle handle) {
  // Lookup order is the current document, then every open document, then the no-document error,
  // and last d.art for a null or dead handle. So art of an open document that is not current is
  // still accepted.
  const doc::Documents& d = docs();
  // Plug-ins nearly always work on the current document.
  if (Document* current = d.current())
    if (Art* a = current->find(handle)) return *a;
  if (Art* a = d.findArt(handle)) return *a;
  if (d.all().empty()) throw HostError(kHostNoDocumentErr, "no document is open");
  return d.art(handle);  // throws: null or not live
}
// A null handle means no art and is not an error, while a non-null dead handle still throws.
Art* liveArtOrNull(AIArtHandle handle) { return handle ? &liveArt(handle) : nullptr; }

// Live art with its document, for the calls that change it: the lookup
// already knows the document, where the art would find it by climbing to
// its layer, once for every bar a plug-in draws.
struct Placed {
  Art& art;
  Document& doc;
};
Placed livePlaced(AIArtHandle handle) {
  if (Document* current = docs().current())
    if (Art* a = current->find(handle)) return {*a, *current};
  // Art outside the current document takes its document from a.document().
  Art& a = liveArt(handle);
  return {a, *a.document()};
}

// Throws instead of returning, so one line can check a pointer anywhere inside a guarded lambda.
template <class T>
void need(T* p) {
  if (!p) throw HostError(kHostBadParameterErr, "null argument");
}

// Returns the same art, so the check can wrap a lookup, as livePath and liveFrame do.
Art& kindOf(Art& art, ArtKind kind, const char* what) {
  if (art.kind != kind) throw HostError(kHostArtErr, std::string("art is not ") + what);
  return art;
}

AIArtHandle handleOf(const Art* a) { return a ? a->handle() : nullptr; }

// Art given to plug-ins as an MdMemory handle of art handles; none is a null
// list and a count of 0.
ASErr listOut(const std::vector<AIArtHandle>& list, AIArtHandle*** matches, ASInt32* count) {
  // The outputs are cleared before anything else, so an empty list or a failed allocation leaves
  // the plug-in with null and 0.
  need(matches);
  need(count);
  *matches = nullptr;
  *count = 0;
  if (list.empty()) return kNoErr;
  // One handle holds count × sizeof(AIArtHandle) bytes. The AIArtHandle** the plug-in receives is
  // that memory handle itself.
  AIMdMemoryHandle h = loader().memory().newHandleToFill(list.size() * sizeof(AIArtHandle));
  if (!h) return kOutOfMemoryErr;
  std::memcpy(*h, list.data(), list.size() * sizeof(AIArtHandle));
  *matches = reinterpret_cast<AIArtHandle**>(h);
  *count = static_cast<ASInt32>(list.size());
  return kNoErr;
}

// --- AI Art ---------------------------------------------------------------------

constexpr const char* kArt = kAIArtSuite;

// currentDoc runs before prep is looked up, so with no document open the error is the no-document
// one. A null prep is passed on as null.
ASErr NewArt(ASInt16 type, ASInt16 paintOrder, AIArtHandle prep, AIArtHandle* newArt) {
  return guarded(kArt, "NewArt", [&] {
    need(newArt);
    Document& d = currentDoc();
    Art* p = liveArtOrNull(prep);
    ArtKind kind;
    // Only group and path types are made here; any other type is kHostArtErr.
    if (type == kGroupArt)
      kind = ArtKind::Group;
    else if (type == kPathArt)
      kind = ArtKind::Path;
    else
      throw HostError(kHostArtErr, "NewArt makes groups and paths only");
    *newArt = d.newArt(kind, paintOrder, p).handle();
    return kNoErr;
  });
}

// Disposal goes through the document that holds the art.
ASErr DisposeArt(AIArtHandle art) {
  return guarded(kArt, "DisposeArt", [&] {
    auto [a, d] = livePlaced(art);
    d.dispose(a);
    return kNoErr;
  });
}

ASErr GetArtType(AIArtHandle art, ASInt16* type) {
  return guarded(kArt, "GetArtType", [&] {
    need(type);
    *type = doc::artTypeOf(liveArt(art).kind);
    return kNoErr;
  });
}

// Bounds are worked out by the document, not read from a field of the art.
ASErr GetArtBounds(AIArtHandle art, AIRealRect* bounds) {
  return guarded(kArt, "GetArtBounds", [&] {
    need(bounds);
    auto [a, d] = livePlaced(art);
    *bounds = d.bounds(a);
    return kNoErr;
  });
}

ASErr SetArtUserAttr(AIArtHandle art, ASInt32 whichAttr, ASInt32 attr) {
  return guarded(kArt, "SetArtUserAttr", [&] {
    auto [a, d] = livePlaced(art);
    d.setUserAttr(a, whichAttr, attr);
    return kNoErr;
  });
}

// Only the bits in whichAttr come back: attributes 0b101 with whichAttr 0b100 give 0b100.
ASErr GetArtUserAttr(AIArtHandle art, ASInt32 whichAttr, ASInt32* attr) {
  return guarded(kArt, "GetArtUserAttr", [&] {
    need(attr);
    *attr = liveArt(art).attributes & whichAttr;
    return kNoErr;
  });
}

ASErr GetArtFirstChild(AIArtHandle art, AIArtHandle* child) {
  return guarded(kArt, "GetArtFirstChild", [&] {
    // A missing child, sibling or parent becomes a null handle, which marks the end of a chain and
    // is not an error.
    need(child);
    *child = handleOf(liveArt(art).first);
    return kNoErr;
  });
}

ASErr GetArtSibling(AIArtHandle art, AIArtHandle* sibling) {
  return guarded(kArt, "GetArtSibling", [&] {
    need(sibling);
    *sibling = handleOf(liveArt(art).next);
    return kNoErr;
  });
}

ASErr GetArtPriorSibling(AIArtHandle art, AIArtHandle* sibling) {
  return guarded(kArt, "GetArtPriorSibling", [&] {
    need(sibling);
    *sibling = handleOf(liveArt(art).prev);
    return kNoErr;
  });
}

ASErr GetArtParent(AIArtHandle art, AIArtHandle* parent) {
  return guarded(kArt, "GetArtParent", [&] {
    need(parent);
    // owner is preferred to parent whenever it is set.
    Art& a = liveArt(art);
    *parent = handleOf(a.owner ? a.owner : a.parent);
    return kNoErr;
  });
}

// Only the current document's layers are searched, so a layer of another open document is refused.
doc::Layer& liveLayer(AILayerHandle layer) {
  doc::Layer* l = currentDoc().findLayer(layer);
  if (!l) throw HostError(kHostBadParameterErr, "not a layer of the current document");
  return *l;
}

ASErr GetFirstArtOfLayer(AILayerHandle layer, AIArtHandle* art) {
  return guarded(kArt, "GetFirstArtOfLayer", [&] {
    // The layer's first art is its root art.
    need(art);
    *art = liveLayer(layer).root->handle();
    return kNoErr;
  });
}

ASErr GetLayerOfArt(AIArtHandle art, AILayerHandle* layer) {
  return guarded(kArt, "GetLayerOfArt", [&] {
    need(layer);
    *layer = liveArt(art).layer()->handle();
    return kNoErr;
  });
}

// A bad handle answers 0 rather than an error. Loader::exists() is tested first, so docs() is
// reached only while it is true.
ASBoolean ValidArt(AIArtHandle art) {
  return unguarded(kArt, "ValidArt", ASBoolean{0}, [&] {
    return static_cast<ASBoolean>(Loader::exists() && docs().findArt(art) != nullptr);
  });
}

const AIArtSuite kArtSuite = {NewArt,           DisposeArt,         GetArtType,
                              GetArtBounds,     SetArtUserAttr,     GetArtUserAttr,
                              GetArtFirstChild, GetArtSibling,      GetArtPriorSibling,
                              GetArtParent,     GetFirstArtOfLayer, GetLayerOfArt,
                              ValidArt};

// --- AI Group -------------------------------------------------------------------

ASErr GetGroupClipped(AIArtHandle group, ASBoolean* clipped) {
  return guarded(kAIGroupSuite, "GetGroupClipped", [&] {
    // Asking this of art that is not a group is kHostArtErr through kindOf.
    need(clipped);
    *clipped = kindOf(liveArt(group), ArtKind::Group, "a group").clipped;
    return kNoErr;
  });
}

ASErr SetGroupClipped(AIArtHandle group, ASBoolean clipped) {
  return guarded(kAIGroupSuite, "SetGroupClipped", [&] {
    Art& g = kindOf(liveArt(group), ArtKind::Group, "a group");
    g.clipped = clipped != 0;
    // The change is reported to the art's own document, which need not be the current one.
    g.document()->changed(doc::DocumentEvent::ArtPropertiesChanged);
    return kNoErr;
  });
}

const AIGroupSuite kGroupSuite = {GetGroupClipped, SetGroupClipped};

// --- AI Path ----------------------------------------------------------------------

constexpr const char* kPath = kAIPathSuite;

// Used by the getters. The setters instead check the kind on the art that livePlaced returns.
Art& livePath(AIArtHandle path) { return kindOf(liveArt(path), ArtKind::Path, "a path"); }

ASErr SetPathSegments(AIArtHandle path, ASInt16 segNumber, ASInt16 count,
                      const AIPathSegment* segments) {
  return guarded(kPath, "SetPathSegments", [&] {
    auto [p, d] = livePlaced(path);
    kindOf(p, ArtKind::Path, "a path");
    d.setSegments(p, segNumber, segments, count);
    return kNoErr;
  });
}

ASErr GetPathSegments(AIArtHandle path, ASInt16 segNumber, ASInt16 count, AIPathSegment* segments) {
  return guarded(kPath, "GetPathSegments", [&] {
    Art& p = livePath(path);
    // The sum is taken in size_t, so segNumber + count cannot overflow. With 4 segments, start 2
    // and count 2 pass, but start 2 and count 3 are refused.
    if (segNumber < 0 || count < 0 || static_cast<size_t>(segNumber) + count > p.segments.size())
      return kHostBadParameterErr;
    // A zero count reads nothing, so segments may then be null.
    if (count) need(segments);
    for (int i = 0; i < count; ++i) segments[i] = p.segments[segNumber + i];
    return kNoErr;
  });
}

ASErr GetPathSegmentCount(AIArtHandle path, ASInt16* count) {
  return guarded(kPath, "GetPathSegmentCount", [&] {
    need(count);
    *count = static_cast<ASInt16>(livePath(path).segments.size());
    return kNoErr;
  });
}

ASErr SetPathClosed(AIArtHandle path, ASBoolean closed) {
  return guarded(kPath, "SetPathClosed", [&] {
    auto [p, d] = livePlaced(path);
    kindOf(p, ArtKind::Path, "a path");
    d.setClosed(p, closed != 0);
    return kNoErr;
  });
}

ASErr GetPathClosed(AIArtHandle path, ASBoolean* closed) {
  return guarded(kPath, "GetPathClosed", [&] {
    need(closed);
    *closed = livePath(path).closed ? 1 : 0;
    return kNoErr;
  });
}

const AIPathSuite kPathSuite = {SetPathSegments, GetPathSegments, GetPathSegmentCount,
                                SetPathClosed, GetPathClosed};

// --- AI Path Style ------------------------------------------------------------------

ASErr GetPathStyle(AIArtHandle path, AIPathStyle* style) {
  return guarded(kAIPathStyleSuite, "GetPathStyle", [&] {
    need(style);
    *style = livePath(path).style;
    return kNoErr;
  });
}

ASErr SetPathStyle(AIArtHandle path, const AIPathStyle* style) {
  // style is checked before the art is looked up.
  return guarded(kAIPathStyleSuite, "SetPathStyle", [&] {
    need(style);
    auto [p, d] = livePlaced(path);
    kindOf(p, ArtKind::Path, "a path");
    d.setStyle(p, *style);
    return kNoErr;
  });
}

const AIPathStyleSuite kPathStyleSuite = {GetPathStyle, SetPathStyle};

// --- AI Tag -------------------------------------------------------------------------

constexpr const char* kTag = kAITagSuite;

// Only string-typed tags exist here; any other type name is kHostWrongTypeErr.
void stringType(const char* type) {
  need(type);
  if (std::strcmp(type, kTagString) != 0)
    throw HostError(kHostWrongTypeErr, "tags are of type string");
}
// Besides null, an empty name is refused.
void tagName(const char* name) {
  need(name);
  if (!*name) throw HostError(kHostBadParameterErr, "empty tag name");
}

ASErr SetTag(AIArtHandle art, const char* name, const char* type, const char* value) {
  return guarded(kTag, "SetTag", [&] {
    // The art is checked first, then name, type and value, so a dead handle is reported ahead of a
    // bad argument.
    auto [a, d] = livePlaced(art);
    tagName(name);
    stringType(type);
    need(value);
    d.setTag(a, name, value);
    return kNoErr;
  });
}

ASErr GetTag(AIArtHandle art, const char* name, const char* type, char* value) {
  return guarded(kTag, "GetTag", [&] {
    Art& a = liveArt(art);
    tagName(name);
    stringType(type);
    need(value);
    const doc::Tag* t = a.findTag(name);
    if (!t) return kHostNoSuchTagErr;
    // value must hold kMaxTagValueLength bytes. Longer values are cut to one byte less and
    // terminated.
    size_t n = std::min(t->value.size(), size_t{kMaxTagValueLength - 1});
    std::memcpy(value, t->value.data(), n);
    value[n] = 0;
    return kNoErr;
  });
}

ASErr RemoveTag(AIArtHandle art, const char* name) {
  return guarded(kTag, "RemoveTag", [&] {
    auto [a, d] = livePlaced(art);
    tagName(name);
    // Removing a missing tag is kHostNoSuchTagErr, as getting one is.
    return d.removeTag(a, name) ? kNoErr : kHostNoSuchTagErr;
  });
}

ASErr CountTags(AIArtHandle art, ASInt32* count) {
  return guarded(kTag, "CountTags", [&] {
    need(count);
    *count = static_cast<ASInt32>(liveArt(art).tags.size());
    return kNoErr;
  });
}

ASErr GetNthTag(AIArtHandle art, ASInt32 index, const char** name) {
  return guarded(kTag, "GetNthTag", [&] {
    need(name);
    Art& a = liveArt(art);
    // Indexes are 0-based. The name handed out points into the tag's stored string and lasts as
    // long as that string does.
    if (index < 0 || static_cast<size_t>(index) >= a.tags.size()) return kHostBadParameterErr;
    *name = a.tags[index].name->c_str();
    return kNoErr;
  });
}

const AITagSuite kTagSuite = {SetTag, GetTag, RemoveTag, CountTags, GetNthTag};

// --- AI Matching Art ---------------------------------------------------------------

constexpr const char* kMatch = kAIMatchingArtSuite;

ASErr GetSelectedArt(AIArtHandle*** matches, ASInt32* numMatches) {
  return guarded(kMatch, "GetSelectedArt", [&] {
    need(matches);
    need(numMatches);
    *matches = nullptr;
    *numMatches = 0;
    std::vector<AIArtHandle> list;
    Document& d = currentDoc();
    // With nothing selected, the walk over all art is skipped and the empty list gives null and 0.
    if (d.selectedCount() == 0) return listOut(list, matches, numMatches);
    // Every art of the current document is visited, and those with kArtSelected set are collected
    // in the order they are visited.
    d.forEachArt([&](Art& a) {
      if (a.attributes & kArtSelected) list.push_back(a.handle());
    });
    return listOut(list, matches, numMatches);
  });
}

ASErr GetMatchingArt(const AIMatchingArtSpec* specs, ASInt16 numSpecs, AIArtHandle*** matches,
                     ASInt32* numMatches) {
  return guarded(kMatch, "GetMatchingArt", [&] {
    need(matches);
    need(numMatches);
    *matches = nullptr;
    *numMatches = 0;
    // The outputs were cleared first, so even a refusal from here on leaves null and 0.
    need(specs);
    if (numSpecs < 1) return kHostBadParameterErr;
    Document& d = currentDoc();
    std::vector<AIArtHandle> list;
    // Art matches when any spec does: the spec's type is kAnyArt or the art's own type, and the
    // art's attributes under whichAttr equal attr under that mask. whichAttr and attr both
    // kArtSelected take only selected art, while whichAttr 0 takes every art of the type. The
    // break adds each art at most once.
    auto match = [&](Art& a) {
      int16_t type = doc::artTypeOf(a.kind);
      for (int i = 0; i < numSpecs; ++i) {
        const auto& s = specs[i];
        if ((s.type == kAnyArt || s.type == type) &&
            (a.attributes & s.whichAttr) == (s.attr & s.whichAttr)) {
          list.push_back(a.handle());
          break;
        }
      }
    };
    // One type asked for: its index, when the document keeps one.
    bool oneType = specs[0].type != kAnyArt;
    // When every spec has one type, a single spec with mask 0 already matches every art of that
    // type, whatever the other specs ask.
    bool anyAttributes = false;
    for (int i = 0; i < numSpecs; ++i) {
      oneType = oneType && specs[i].type == specs[0].type;
      anyAttributes = anyAttributes || specs[i].whichAttr == 0;
    }
    // Only groups and text frames are looked for in an index. Any other type, or specs of mixed
    // types, walk the whole document.
    const doc::ArtIndex* index = !oneType                         ? nullptr
                                 : specs[0].type == kGroupArt     ? d.indexOf(ArtKind::Group)
                                 : specs[0].type == kTextFrameArt ? d.indexOf(ArtKind::TextFrame)
                                                                  : nullptr;
    // Every art of the type, whatever its attributes: the index itself, lent
    // until the plug-in disposes of the list. Automatic generation asks for
    // every group (and each filter for every text frame) line after line, so
    // a copy would grow with the document.
    if (index && anyAttributes) {
      // An empty index answers with the null and 0 set at the start.
      if (index->empty()) return kNoErr;
      doc::ArtIndex::Lent lent =
          d.lendIndex(specs[0].type == kGroupArt ? ArtKind::Group : ArtKind::TextFrame);
      // lent.keep moves into the memory handle, so the index data is held for as long as the
      // handle the plug-in later disposes.
      AIMdMemoryHandle h = loader().memory().lendHandle(lent.data, lent.size * sizeof(AIArtHandle),
                                                        std::move(lent.keep));
      if (!h) return kOutOfMemoryErr;
      *matches = reinterpret_cast<AIArtHandle**>(h);
      *numMatches = static_cast<ASInt32>(lent.size);
      return kNoErr;
    }
    // With an index but with attribute tests, only art of that kind is visited and filtered by
    // match.
    if (index)
      d.forEachOfKind(specs[0].type == kGroupArt ? ArtKind::Group : ArtKind::TextFrame, match);
    else
      d.forEachArt(match);
    return listOut(list, matches, numMatches);
  });
}

const AIMatchingArtSuite kMatchingArtSuite = {GetSelectedArt, GetMatchingArt};

// --- AI Text Frame ------------------------------------------------------------------

constexpr const char* kText = kAITextFrameSuite;

Art& liveFrame(AIArtHandle frame) {
  return kindOf(liveArt(frame), ArtKind::TextFrame, "a text frame");
}

ASErr NewPointText(ASInt16 paintOrder, AIArtHandle prep, AITextOrientation orientation,
                   AIRealPoint anchor, AIArtHandle* newTextFrame) {
  // A null prep is allowed, but a dead one throws.
  return guarded(kText, "NewPointText", [&] {
    need(newTextFrame);
    Document& d = currentDoc();
    *newTextFrame = d.newPointText(paintOrder, liveArtOrNull(prep), orientation, anchor).handle();
    return kNoErr;
  });
}

// Shared by the in-path and on-path calls, which pass their own name for the guard and their frame
// type. The path must be live path art.
ASErr newPathText(const char* fn, AITextFrameType type, ASInt16 paintOrder, AIArtHandle prep,
                  AITextOrientation orientation, AIArtHandle path, AIArtHandle* newTextFrame) {
  return guarded(kText, fn, [&] {
    need(newTextFrame);
    Document& d = currentDoc();
    Art& p = livePath(path);
    *newTextFrame = d.newPathText(type, paintOrder, liveArtOrNull(prep), orientation, p).handle();
    return kNoErr;
  });
}

ASErr NewInPathText(ASInt16 paintOrder, AIArtHandle prep, AITextOrientation orientation,
                    AIArtHandle path, AIArtHandle* newTextFrame) {
  return newPathText("NewInPathText", kInPathTextType, paintOrder, prep, orientation, path,
                     newTextFrame);
}

ASErr NewOnPathText(ASInt16 paintOrder, AIArtHandle prep, AITextOrientation orientation,
                    AIArtHandle path, AIArtHandle* newTextFrame) {
  return newPathText("NewOnPathText", kOnPathTextType, paintOrder, prep, orientation, path,
                     newTextFrame);
}

ASErr GetType(AIArtHandle textFrame, AITextFrameType* type) {
  return guarded(kText, "GetType", [&] {
    need(type);
    *type = liveFrame(textFrame).text->type;
    return kNoErr;
  });
}

ASErr GetPointTextAnchor(AIArtHandle textFrame, AIRealPoint* anchor) {
  return guarded(kText, "GetPointTextAnchor", [&] {
    need(anchor);
    Art& f = liveFrame(textFrame);
    // Only point text has an anchor; other frame types are kHostArtErr.
    if (f.text->type != kPointTextType) return kHostArtErr;
    *anchor = f.text->anchor;
    return kNoErr;
  });
}

ASErr GetPathObject(AIArtHandle textFrame, AIArtHandle* pathObject) {
  return guarded(kText, "GetPathObject", [&] {
    need(pathObject);
    Art& f = liveFrame(textFrame);
    // A frame with no path object is kHostArtErr.
    if (!f.text->pathObject) return kHostArtErr;
    *pathObject = f.text->pathObject->handle();
    return kNoErr;
  });
}

ASErr GetATETextRange(AIArtHandle textFrame, TextRangeRef* textRange) {
  return guarded(kText, "GetATETextRange", [&] {
    need(textRange);
    // The range spans the whole story, from 0 to its size.
    Art& f = liveFrame(textFrame);
    *textRange = host::text::newTextRange(f.text->story, 0, f.text->story->size());
    return kNoErr;
  });
}

const AITextFrameSuite kTextFrameSuite = {NewPointText,   NewInPathText,      NewOnPathText,
                                          GetType,        GetPointTextAnchor, GetPathObject,
                                          GetATETextRange};

// --- AI Layer -------------------------------------------------------------------------

constexpr const char* kLayer = kAILayerSuite;

ASErr CountLayers(ASInt32* count) {
  return guarded(kLayer, "CountLayers", [&] {
    need(count);
    *count = static_cast<ASInt32>(currentDoc().layers().size());
    return kNoErr;
  });
}

ASErr GetNthLayer(ASInt32 n, AILayerHandle* layer) {
  return guarded(kLayer, "GetNthLayer", [&] {
    need(layer);
    const auto& layers = currentDoc().layers();
    // Indexes are 0-based into the current document's layers.
    if (n < 0 || static_cast<size_t>(n) >= layers.size()) return kHostBadParameterErr;
    *layer = layers[n]->handle();
    return kNoErr;
  });
}

ASErr GetCurrentLayer(AILayerHandle* layer) {
  return guarded(kLayer, "GetCurrentLayer", [&] {
    need(layer);
    doc::Layer* l = currentDoc().currentLayer();
    // A current document without a current layer is kHostBadParameterErr.
    if (!l) return kHostBadParameterErr;
    *layer = l->handle();
    return kNoErr;
  });
}

ASErr SetCurrentLayer(AILayerHandle layer) {
  return guarded(kLayer, "SetCurrentLayer", [&] {
    currentDoc().setCurrentLayer(liveLayer(layer));
    return kNoErr;
  });
}

ASErr GetLayerEditable(AILayerHandle layer, ASBoolean* editable) {
  return guarded(kLayer, "GetLayerEditable", [&] {
    need(editable);
    *editable = liveLayer(layer).editable() ? 1 : 0;
    return kNoErr;
  });
}

ASErr SetLayerEditable(AILayerHandle layer, ASBoolean editable) {
  return guarded(kLayer, "SetLayerEditable", [&] {
    doc::Layer& l = liveLayer(layer);
    // Editable means unlocked and visible, so making it editable shows it too.
    l.locked = !editable;
    // Making a layer non-editable only locks it; its visibility is left as it was.
    if (editable) l.visible = true;
    currentDoc().changed(doc::DocumentEvent::Changed);
    return kNoErr;
  });
}

ASErr GetLayerVisible(AILayerHandle layer, ASBoolean* visible) {
  return guarded(kLayer, "GetLayerVisible", [&] {
    need(visible);
    *visible = liveLayer(layer).visible ? 1 : 0;
    return kNoErr;
  });
}

ASErr SetLayerVisible(AILayerHandle layer, ASBoolean visible) {
  return guarded(kLayer, "SetLayerVisible", [&] {
    liveLayer(layer).visible = visible != 0;
    currentDoc().changed(doc::DocumentEvent::Changed);
    return kNoErr;
  });
}

ASErr GetLayerTitle(AILayerHandle layer, char* title, ASInt32 size) {
  return guarded(kLayer, "GetLayerTitle", [&] {
    need(title);
    if (size < 1) return kHostBadParameterErr;
    std::string sjis;
    try {
      // Titles are stored as UTF-8 and handed out in Shift-JIS. A title that cannot be converted
      // becomes kHostBadParameterErr naming the title.
      sjis = text::utf8ToSjis(liveLayer(layer).title);
    } catch (const text::EncodingError& e) {
      throw HostError(kHostBadParameterErr,
                      "the layer title \"" + liveLayer(layer).title + "\": " + e.what());
    }
    // Cut to size - 1 bytes and terminated; size is at least 1 here.
    size_t n = std::min(sjis.size(), static_cast<size_t>(size - 1));
    std::memcpy(title, sjis.data(), n);
    title[n] = 0;
    return kNoErr;
  });
}

const AILayerSuite kLayerSuite = {CountLayers,     GetNthLayer,      GetCurrentLayer,
                                  SetCurrentLayer, GetLayerEditable, SetLayerEditable,
                                  GetLayerVisible, SetLayerVisible,  GetLayerTitle};

// --- AI Document -----------------------------------------------------------------------

constexpr const char* kDocument = kAIDocumentSuite;

ASErr SetDocumentRulerOrigin(const AIRealPoint* origin) {
  return guarded(kDocument, "SetDocumentRulerOrigin", [&] {
    need(origin);
    currentDoc().setRulerOrigin(*origin);
    return kNoErr;
  });
}

ASErr GetDocumentRulerOrigin(AIRealPoint* origin) {
  return guarded(kDocument, "GetDocumentRulerOrigin", [&] {
    need(origin);
    *origin = currentDoc().rulerOrigin();
    return kNoErr;
  });
}

ASErr RedrawDocument() {
  return guarded(kDocument, "RedrawDocument", [&] {
    currentDoc();  // nothing to redraw on a headless host, but there must be a document
    return kNoErr;
  });
}

ASErr WriteDocument(const ASUnicode* path, ASInt32 pathLength, const char* fileFormatName,
                    ASBoolean askForParms) {
  return guarded(kDocument, "WriteDocument", [&] {
    need(path);
    need(fileFormatName);
    // pathLength counts UTF-16 units and the path need not be terminated, but an embedded NUL is
    // refused.
    if (pathLength <= 0) return kHostBadParameterErr;
    // Called only for its check, so with no document open nothing is converted or written.
    currentDoc();
    std::u16string units(reinterpret_cast<const char16_t*>(path), static_cast<size_t>(pathLength));
    if (units.find(u'\0') != std::u16string::npos) return kHostBadParameterErr;
    std::string file = text::utf16ToUtf8(units);
    try {
      docs().write(file, fileFormatName, askForParms != 0, render::exportForPlacing);
    } catch (const WriteError& e) {
      // The plug-in passes on only a code: the host says which file and why.
      loader().record({"host", "", kCannotWriteTheFile, {e.what()}});
      throw;
    }
    if (askForParms) {
      // Headless, the format's options dialog is shown and confirmed as it
      // stands, after the file is written with those options.
      SPPlugin* p = loader().activePlugin();
      loader().record({"dialog",
                       p ? p->name : "",
                       std::string(fileFormatName) + " Options",
                       {file, "confirmed with the format's options as they stand"},
                       1});
    }
    return kNoErr;
  });
}

const AIDocumentSuite kDocumentSuite = {SetDocumentRulerOrigin, GetDocumentRulerOrigin,
                                        RedrawDocument, WriteDocument};

// --- AI Document View ---------------------------------------------------------------------

constexpr const char* kView = kAIDocumentViewSuite;

// Views are looked up only in the current document.
doc::View& liveView(AIDocumentViewHandle view) {
  doc::View* v = currentDoc().findView(view);
  if (!v) throw HostError(kHostBadParameterErr, "not a view of the current document");
  return *v;
}

ASErr CountDocumentViews(ASInt32* count) {
  return guarded(kView, "CountDocumentViews", [&] {
    need(count);
    *count = static_cast<ASInt32>(currentDoc().views().size());
    return kNoErr;
  });
}

ASErr GetNthDocumentView(ASInt32 n, AIDocumentViewHandle* view) {
  return guarded(kView, "GetNthDocumentView", [&] {
    need(view);
    const auto& views = currentDoc().views();
    // Indexes are 0-based into the current document's views.
    if (n < 0 || static_cast<size_t>(n) >= views.size()) return kHostBadParameterErr;
    *view = views[n].handle();
    return kNoErr;
  });
}

ASErr GetDocumentViewCenter(AIDocumentViewHandle view, AIRealPoint* center) {
  return guarded(kView, "GetDocumentViewCenter", [&] {
    need(center);
    *center = liveView(view).center;
    return kNoErr;
  });
}

ASErr SetDocumentViewCenter(AIDocumentViewHandle view, const AIRealPoint* center) {
  return guarded(kView, "SetDocumentViewCenter", [&] {
    need(center);
    doc::View& v = liveView(view);
    // The view is found before the point is checked, and a NaN or infinite coordinate leaves the
    // center unchanged.
    if (!std::isfinite(center->h) || !std::isfinite(center->v)) return kHostBadParameterErr;
    v.center = *center;
    return kNoErr;
  });
}

const AIDocumentViewSuite kDocumentViewSuite = {CountDocumentViews, GetNthDocumentView,
                                                GetDocumentViewCenter, SetDocumentViewCenter};

}  // namespace

// Only addresses are kept, so the loader and the documents must outlive every call into these
// suites.
void registerDocumentSuites(SuiteRegistry& r, Loader& loader, doc::Documents& documents) {
  gLoader = &loader;
  gDocuments = &documents;
  r.add(kAIArtSuite, kAIArtSuiteVersion, &kArtSuite);
  r.add(kAIGroupSuite, kAIGroupSuiteVersion, &kGroupSuite);
  r.add(kAIPathSuite, kAIPathSuiteVersion, &kPathSuite);
  r.add(kAIPathStyleSuite, kAIPathStyleSuiteVersion, &kPathStyleSuite);
  r.add(kAITagSuite, kAITagSuiteVersion, &kTagSuite);
  r.add(kAIMatchingArtSuite, kAIMatchingArtSuiteVersion, &kMatchingArtSuite);
  r.add(kAITextFrameSuite, kAITextFrameSuiteVersion, &kTextFrameSuite);
  r.add(kAILayerSuite, kAILayerSuiteVersion, &kLayerSuite);
  r.add(kAIDocumentSuite, kAIDocumentSuiteVersion, &kDocumentSuite);
  r.add(kAIDocumentViewSuite, kAIDocumentViewSuiteVersion, &kDocumentViewSuite);
}

}  // namespace host
