// The drawing of a page in the operators PDF and PostScript share (m l c h),
// over the walk every output takes (PageWalk.h). Each format adds how it sets
// colours and widths, paints a path and shows text.
#pragma once

#include <string>

#include "Document.h"
#include "Layout.h"
#include "NativeFormat.h"
#include "Numbers.h"
#include "PageText.h"
#include "PageWriter.h"
#include "PageWalk.h"
#include "Paint.h"

namespace host::render {

// `Format` derives from PageContent<Format, Drain> and gives:
//   static constexpr bool kOwnStrokeColor: strokes keep a colour of their own
//   const char* colorOperator(bool gray, bool stroke), widthOperator()
//   void paint(const AIPathStyle&) (the outline is down), void text(const Art&)
// The drawing is handed to `drain` (a callable taking std::string_view) a
// piece at a time.
template <class Format, class Drain>
class PageContent {
 public:
  PageContent(const host::doc::Document& doc, const Frame& frame, Drain& drain)
      : doc_(doc), dx_(frame.dx), dy_(frame.dy), drain_(drain) {
    out_.reserve(kPiece + 4096);
  }

  void page() {
    struct Visit {
      PageContent& content;
      void path(const PaintedPath& p) {
        p.forEachOutline([this](const host::doc::Art& o) { content.outline(o); });
        content.format().paint(p.style());
        content.drainWhenFull();
      }
      void text(const host::doc::Art& frame) {
        content.format().text(frame);
        content.drainWhenFull();
      }
    } visit{*this};
    walkPage(doc_, visit);
    drain_(out_);
    out_.clear();
  }

 protected:
  void point(double h, double v) {
    number(out_, h - dx_);
    out_ += ' ';
    number(out_, v - dy_);
    out_ += ' ';
  }

  void setColor(const Color& c, bool stroke) {
    const bool own = Format::kOwnStrokeColor && stroke;
    Color& last = own ? lastStroke_ : lastFill_;
    bool& known = own ? strokeKnown_ : fillKnown_;
    if (known && last == c) return;
    known = true;
    last = c;
    if (c.gray) {
      number(out_, c.v[0]);
    } else {
      numbers(out_, {c.v[0], c.v[1]});
      number(out_, c.v[2]);
    }
    out_ += format().colorOperator(c.gray, stroke);
  }

  // The colour of a paint, when it has one the host knows.
  void setColor(const AIColor& c, bool stroke) {
    Color light;
    if (colorOf(c, light)) setColor(light, stroke);
  }

  void setWidth(double w) {
    if (widthKnown_ && lastWidth_ == w) return;
    widthKnown_ = true;
    lastWidth_ = w;
    number(out_, w);
    out_ += format().widthOperator();
  }

  // The text's glyphs where the layout puts them.
  const host::text::TextLayout& layout(const host::doc::Art& a) {
    host::text::layoutPointText(*a.text->story, host::doc::textOrigin(doc_, a), layout_);
    return layout_;
  }

  // The matrix that turns a text about its anchor, six numbers as the
  // formats' cm and concat take them, each followed by a space.
  void textMatrix(const host::doc::Art& a) {
    const AIRealPoint anchor = a.text->anchor;
    const host::doc::TextTransform t =
        host::doc::aboutPoint(a.text->matrix, anchor.h - dx_, anchor.v - dy_);
    numbers(out_, {t.a, t.b, t.c, t.d, t.e, t.f});
  }

  PageText out_;

 private:
  static constexpr size_t kPiece = 256 * 1024;

  Format& format() { return static_cast<Format&>(*this); }

  void drainWhenFull() {
    if (out_.size() >= kPiece) {
      drain_(out_);
      out_.clear();
    }
  }

  void outline(const host::doc::Art& a) {
    const auto& s = a.segments;
    const size_t n = s.size();
    point(s[0].p.h, s[0].p.v);
    out_ += "m\n";
    auto straight = [](const AIPathSegment& from, const AIPathSegment& to) {
      return from.out.h == from.p.h && from.out.v == from.p.v && to.in.h == to.p.h &&
             to.in.v == to.p.v;
    };
    auto segment = [&](const AIPathSegment& from, const AIPathSegment& to, bool closing) {
      if (straight(from, to)) {
        if (closing) return;  // the close draws it
        point(to.p.h, to.p.v);
        out_ += "l\n";
        return;
      }
      point(from.out.h, from.out.v);
      point(to.in.h, to.in.v);
      point(to.p.h, to.p.v);
      out_ += "c\n";
    };
    for (size_t i = 1; i < n; ++i) segment(s[i - 1], s[i], false);
    if (a.closed) {
      if (n > 1) segment(s[n - 1], s[0], true);
      out_ += "h\n";
    }
  }

  const host::doc::Document& doc_;
  double dx_, dy_;
  Drain& drain_;
  host::text::TextLayout layout_;
  Color lastFill_, lastStroke_;
  bool fillKnown_ = false, strokeKnown_ = false, widthKnown_ = false;
  double lastWidth_ = 0;
};

}  // namespace host::render
