/*
 * Implements the in-memory host declared in FakeHost.h. Art records are created in the host's
 * arena and linked into a tree under one layer. Free-function thunks stand in for the suite calls
 * and reach the live host through the global current. Each thunk first runs TICK, which counts the
 * call, logs it under the function's own name and, on the planned call, returns the chosen error
 * before doing any work. The constructor fills the suite globals with tables holding only these
 * thunks and makes itself current. The thunks therefore act on the Host constructed most recently,
 * and once any Host is destroyed current is null.
 */
#include "FakeHost.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "SuiteGlobals.h"

// The module's suite globals, which the shell defines in a real module.
#include "suiteGlobals.inc"

namespace fakehost {

// Set by the constructor and cleared by the destructor; a second Host constructed later replaces
// the first here.
Host* current = nullptr;

const std::string* Art::tag(const std::string& name) const {
  for (const auto& t : tags)
    if (t.first == name) return &t.second;
  return nullptr;
}

// calls_ is raised before the comparison, so the first call is number 1; failAt_ starts at -1 and
// can never match until failCall sets it.
bool Host::tick(const char* name, ASErr* error) {
  ++calls_;
  log_.push_back(name);
  if (calls_ == failAt_) {
    *error = failCode_;
    return false;
  }
  *error = kNoErr;
  return true;
}

// Each record is a separate heap object owned by unique_ptr, so a pointer to it stays valid as the
// arena grows; disposed records stay here too.
Art* Host::make(ASInt16 type) {
  arena_.push_back(std::make_unique<Art>());
  arena_.back()->type = type;
  return arena_.back().get();
}

// Inserting at begin puts the new text in front, since children run front to back.
Art* Host::addPointText(float h, float v, const std::string& text, ASInt32 justification) {
  Art* a = make(kTextFrameArt);
  a->anchor = {h, v};
  a->text = text;
  a->justification = justification;
  a->parent = &layer_;
  layer_.children.insert(layer_.children.begin(), a);
  return a;
}

Art* Host::addPath() {
  Art* a = make(kPathArt);
  a->parent = &layer_;
  layer_.children.insert(layer_.children.begin(), a);
  return a;
}

// Counted from now: with 5 calls made and n = 1, failAt_ is 6 and the very next call fails; an n
// below 1 never fires, because tick raises calls_ before comparing.
void Host::failCall(int n, ASErr code) {
  failAt_ = calls_ + n;
  failCode_ = code;
}

namespace {

// __func__ names the thunk itself, and the early return leaves the call's real work undone.
#define TICK()  \
  ASErr error_; \
  if (!current->tick(__func__, &error_)) return error_

// kPlaceAbove inserts the new art just before ref in ref's parent, so it sits immediately in front
// of ref; kPlaceInsideOnBottom appends it to ref's own children, at the back.
ASErr NewArt(ASInt16 type, ASInt16 paintOrder, AIArtHandle prep, AIArtHandle* newArt) {
  TICK();
  Art* ref = A(prep);
  Art* a = current->make(type);
  if (paintOrder == kPlaceAbove) {
    a->parent = ref->parent;
    auto& c = ref->parent->children;
    c.insert(std::find(c.begin(), c.end(), ref), a);
  } else if (paintOrder == kPlaceInsideOnBottom) {
    a->parent = ref;
    ref->children.push_back(a);
  } else {
    return kHostBadParameterErr;
  }
  *newArt = H(a);
  return kNoErr;
}

// Only unlinks the record from its parent and marks it; its own children and the record stay in
// the arena.
ASErr DisposeArt(AIArtHandle art) {
  TICK();
  Art* a = A(art);
  auto& c = a->parent->children;
  c.erase(std::find(c.begin(), c.end(), a));
  a->disposed = true;
  return kNoErr;
}

ASErr GetArtType(AIArtHandle art, ASInt16* type) {
  TICK();
  *type = A(art)->type;
  return kNoErr;
}

// Overwrites from index n and appends past the end: with 4 segments, n = 2 and count = 4, entries
// 2 and 3 are replaced and two are added, giving 6; an n past the end is refused.
ASErr SetPathSegments(AIArtHandle path, ASInt16 n, ASInt16 count, const AIPathSegment* s) {
  TICK();
  auto& segs = A(path)->segments;
  if (n > static_cast<ASInt16>(segs.size())) return kHostBadParameterErr;
  for (ASInt16 i = 0; i < count; ++i) {
    if (n + i < static_cast<ASInt16>(segs.size()))
      segs[n + i] = s[i];
    else
      segs.push_back(s[i]);
  }
  return kNoErr;
}

ASErr SetPathClosed(AIArtHandle path, ASBoolean closed) {
  TICK();
  A(path)->closed = closed;
  return kNoErr;
}

// Answers with the same default style whatever style the path holds.
ASErr GetPathStyle(AIArtHandle path, AIPathStyle* style) {
  TICK();
  std::memset(style, 0, sizeof *style);
  // A new path: no fill, 1 pt black stroke.
  style->fill.color.kind = kNoneColor;
  style->strokePaint = true;
  style->stroke.color.kind = kGrayColor;
  style->stroke.color.c.g.gray = 1;
  style->stroke.width = 1;
  return kNoErr;
}

ASErr SetPathStyle(AIArtHandle path, const AIPathStyle* style) {
  TICK();
  A(path)->style = *style;
  return kNoErr;
}

// A repeated name is replaced in place, which keeps the tags in the order first set; the type
// argument is not used.
ASErr SetTag(AIArtHandle art, const char* name, const char* type, const char* value) {
  TICK();
  for (auto& t : A(art)->tags)
    if (t.first == name) {
      t.second = value;
      return kNoErr;
    }
  A(art)->tags.emplace_back(name, value);
  return kNoErr;
}

ASErr GetTag(AIArtHandle art, const char* name, const char* type, char* value) {
  TICK();
  const std::string* v = A(art)->tag(name);
  if (!v) return kHostNoSuchTagErr;
  // At most kMaxTagValueLength - 1 bytes are copied, leaving room for the terminator.
  const size_t n = std::min<size_t>(v->size(), kMaxTagValueLength - 1);
  std::memcpy(value, v->data(), n);
  value[n] = '\0';
  return kNoErr;
}

ASErr GetType(AIArtHandle frame, AITextFrameType* type) {
  TICK();
  *type = kPointTextType;
  return kNoErr;
}

ASErr GetPointTextAnchor(AIArtHandle frame, AIRealPoint* anchor) {
  TICK();
  *anchor = A(frame)->anchor;
  return kNoErr;
}

// Writes a length byte followed by the characters, with no terminator. Trailing zeros, and then a
// bare point, are stripped only when a '.' is present. For example, 2.5 at precision 4 prints
// "2.5000" and becomes "2.5", while 100 at precision 0 stays "100".
ASErr AIRealToString(AIReal value, ASInt16 precision, unsigned char* text) {
  TICK();
  char s[64];
  std::snprintf(s, sizeof s, "%.*f", precision, static_cast<double>(value));
  std::string t = s;
  if (t.find('.') != std::string::npos) {
    while (t.back() == '0') t.pop_back();
    if (t.back() == '.') t.pop_back();
  }
  text[0] = static_cast<unsigned char>(t.size());
  std::memcpy(text + 1, t.data(), t.size());
  return kNoErr;
}

// Only the calls the job makes; the rest stay null.
AIArtSuite gArt = [] {
  AIArtSuite s{};
  s.NewArt = NewArt;
  s.DisposeArt = DisposeArt;
  s.GetArtType = GetArtType;
  return s;
}();
AIPathSuite gPath = [] {
  AIPathSuite s{};
  s.SetPathSegments = SetPathSegments;
  s.SetPathClosed = SetPathClosed;
  return s;
}();
AIPathStyleSuite gPathStyle = [] {
  AIPathStyleSuite s{};
  s.GetPathStyle = GetPathStyle;
  s.SetPathStyle = SetPathStyle;
  return s;
}();
AITagSuite gTag = [] {
  AITagSuite s{};
  s.SetTag = SetTag;
  s.GetTag = GetTag;
  return s;
}();
AITextFrameSuite gTextFrame = [] {
  AITextFrameSuite s{};
  s.GetType = GetType;
  s.GetPointTextAnchor = GetPointTextAnchor;
  return s;
}();
AIUserSuite gUser = [] {
  AIUserSuite s{};
  s.AIRealToString = AIRealToString;
  return s;
}();

}  // namespace

// Suite calls reach these tables only through the globals set here, so a Host must exist before
// any job code runs.
Host::Host() {
  layer_.type = kGroupArt;
  current = this;
  sAIArt = &gArt;
  sAIPath = &gPath;
  sAIPathStyle = &gPathStyle;
  sAITag = &gTag;
  sAITextFrame = &gTextFrame;
  sAIUser = &gUser;
}

Host::~Host() { current = nullptr; }

}  // namespace fakehost
