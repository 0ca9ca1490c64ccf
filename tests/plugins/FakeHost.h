// A small in-memory stand-in for the art, path, tag, text-frame and user
// suites, so the job frame and the drawing can run without the host. Art is a
// tree of records; every suite call counts, and one chosen call can fail.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "AISuites.h"

namespace fakehost {

struct Art {
  ASInt16 type = kUnknownArt;
  Art* parent = nullptr;
  std::vector<Art*> children;  // front to back
  std::vector<AIPathSegment> segments;
  bool closed = false;
  AIPathStyle style{};
  std::vector<std::pair<std::string, std::string>> tags;  // in the order first set
  bool disposed = false;
  // Text frames: a point text's anchor, its text in the platform encoding and
  // the justification of its first paragraph. Texts the drawing makes also
  // record where and how big they were set.
  AIRealPoint anchor{};
  std::string text;
  ASInt32 justification = 0;
  float size = 0;
  ASInt32 tracking = 0;
  // Texts set run by run: leading (0 automatic), style-run alignment (-1
  // untouched) and each run of characters [start, end) with its size and
  // tracking.
  float leading = 0;
  ASInt32 alignment = -1;
  struct Run {
    ASInt32 start, end;
    float size;
    ASInt32 tracking;
  };
  std::vector<Run> runs;

  const std::string* tag(const std::string& name) const;
};

inline AIArtHandle H(Art* a) { return reinterpret_cast<AIArtHandle>(a); }
inline Art* A(AIArtHandle h) { return reinterpret_cast<Art*>(h); }

// One document layer and the suites over it; installs itself in the suite
// globals while it lives.
class Host {
 public:
  Host();
  ~Host();
  Art* layer() { return &layer_; }
  // A point text at the front of the layer.
  Art* addPointText(float h, float v, const std::string& text, ASInt32 justification = 0);
  Art* addPath();
  // Fails suite call number n (1-based, counted from now) with code.
  void failCall(int n, ASErr code);
  int calls() const { return calls_; }
  // The name of every suite call so far, in order.
  const std::vector<std::string>& log() const { return log_; }

  // Used by the suite thunks.
  bool tick(const char* name, ASErr* error);
  Art* make(ASInt16 type);

 private:
  Art layer_;
  std::vector<std::unique_ptr<Art>> arena_;
  int calls_ = 0;
  std::vector<std::string> log_;
  int failAt_ = -1;
  ASErr failCode_ = 0;
};

extern Host* current;

}  // namespace fakehost
