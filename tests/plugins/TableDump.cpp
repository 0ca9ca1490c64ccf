// Linked with one deliverable's own objects in place of the module: writes
// out every row of its front-end and job tables, the kind and offset of each
// field, and compares that with the deliverable's file of the same rows. A
// field named by the wrong member, or of the wrong kind, shows as a changed
// line even where both fields hold the same default value.
//
// table_dump_<deliverable>           prints the rows
// table_dump_<deliverable> FILE      exits 1 unless the rows are FILE's
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "FrontEnd.h"
#include "JobValues.h"
#include "PluginValues.h"

// Only the symbology filters have job values.
extern const TJobValues gJobValues __attribute__((weak));

namespace {

const char* KindName(TParmType type) {
  switch (type) {
    case kParmReal:
      return "real";
    case kParmBool:
      return "bool";
    case kParmString:
      return "string";
    case kParmInt16:
      return "int16";
    case kParmInt32:
      return "int32";
    case kParmText:
      return "text";
    case kParmName:
      return "name";
  }
  return "?";
}

const char* FormatName(TTagFormat format) {
  switch (format) {
    case kTagEmpty:
      return "empty";
    case kTagReal:
      return "real";
    case kTagFlag:
      return "flag";
  }
  return "?";
}

std::string KeyName(ActionParamKeyID key) {
  std::string name;
  for (int shift = 24; shift >= 0; shift -= 8) name += static_cast<char>((key >> shift) & 0xFF);
  return name;
}

std::string Hex(const char* text) {
  std::string hex;
  char byte[3];
  for (const char* c = text; *c; ++c) {
    std::snprintf(byte, sizeof byte, "%02X", static_cast<unsigned char>(*c));
    hex += byte;
  }
  return hex;
}

std::string FieldText(TParmRef f) {
  return std::string(KindName(f.type)) + " @" + std::to_string(f.offset);
}

std::string OffsetText(size_t offset) {
  return offset == kNoField ? std::string("none") : "@" + std::to_string(offset);
}

std::string Rows() {
  std::ostringstream out;
  out << "plugin " << gPluginValues.pluginName << "\n";
  if (const TFrontEnd* f = gPluginValues.frontEnd) {
    out << "block " << f->blockSize << " memo @" << f->memoOffset << "\n";
    for (int i = 0; i < f->actionKeyCount; ++i) {
      const TActionKey& k = f->actionKeys[i];
      out << "key " << KeyName(k.key) << " " << FieldText(k.field) << (k.shown ? " shown" : "");
      if (k.flagTexts) out << " texts " << Hex(k.flagTexts[0]) << "/" << Hex(k.flagTexts[1]);
      out << (k.recordedOnly ? " recorded-only" : "") << "\n";
    }
    for (int i = 0; i < f->prefKeyCount; ++i)
      out << "pref " << f->prefKeys[i].name << " " << FieldText(f->prefKeys[i].field) << "\n";
    for (int i = 0; i < f->dialogItemCount; ++i) {
      const TDialogItem& d = f->dialogItems[i];
      out << "item " << d.item << " " << FieldText(d.field) << (d.complement ? " complement" : "")
          << "\n";
    }
  }
  if (&gJobValues) {
    const TJobFields& j = gJobValues.fields;
    out << "job BX " << OffsetText(j.BX) << " BY " << OffsetText(j.BY) << " reduction "
        << OffsetText(j.reduction) << " scale " << OffsetText(j.scale) << " height "
        << OffsetText(j.height) << " guardHeight " << OffsetText(j.guardHeight) << " bearer "
        << OffsetText(j.bearer) << "\n";
    out << "job bBeara " << OffsetText(j.bBeara) << " bOcr " << OffsetText(j.bOcr) << " bTonbo "
        << OffsetText(j.bTonbo) << " bInfo " << OffsetText(j.bInfo) << " memo "
        << OffsetText(j.memo) << "\n";
    for (int i = 0; i < kBlockTagCount; ++i) {
      const TTagColumn& t = gJobValues.tags[i];
      out << "tag " << kBlockTagNames[i] << " " << FormatName(t.format);
      if (t.format != kTagEmpty) out << " @" << t.offset;
      out << "\n";
    }
  }
  return out.str();
}

}  // namespace

int main(int argc, char** argv) {
  const std::string rows = Rows();
  if (argc < 2) {
    std::fputs(rows.c_str(), stdout);
    return 0;
  }
  std::ifstream file(argv[1]);
  if (!file) {
    std::fprintf(stderr, "%s: cannot be read\n", argv[1]);
    return 1;
  }
  std::stringstream expected;
  expected << file.rdbuf();
  if (expected.str() == rows) return 0;
  std::istringstream want(expected.str()), got(rows);
  std::string a, b;
  for (int line = 1;; ++line) {
    const bool moreA = static_cast<bool>(std::getline(want, a));
    const bool moreB = static_cast<bool>(std::getline(got, b));
    if (!moreA && !moreB) break;
    if (!moreA || !moreB || a != b) {
      std::fprintf(stderr, "%s:%d: expected \"%s\"\n  the tables give \"%s\"\n", argv[1], line,
                   moreA ? a.c_str() : "(end)", moreB ? b.c_str() : "(end)");
      break;
    }
  }
  std::fprintf(stderr, "the tables' rows:\n%s", rows.c_str());
  return 1;
}
