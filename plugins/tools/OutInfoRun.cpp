// The run of information output. The lines go to a new file of the run's
// own, which replaces the output file only once every line is written: a
// run that fails leaves the former file as it was and no partial one.
#include <cstdio>
#include <cstring>
#include <string>

#include "BarTags.h"
#include "Files.h"
#include "IAIFilePath.h"
#include "OutInfo.h"
#include "Plugin.h"
#include "Guard.h"

namespace {

// The group's tags of fields 0 to 17, in line order.
constexpr const char* kLineTags[kInfoMemo] = {
    "TB_KIND",      "TB_X",     "TB_Y",         "TB_HOSEI",   "TB_KAKUDAI",  "TB_TAKASA",
    "TB_BEARA_FLG", "TB_BEARA", "TB_TONBO_FLG", "TB_OCR_FLG", "TB_INFO_FLG", "TB_MODULE",
    "TB_NARROW",    "TB_BOLD",  "TB_RF_FLG",    "TB_CD",      "TB_CODE",     "TB_INPUT",
};

bool IsFlagField(int field) {
  return field == kInfoBearaFlg || field == kInfoTonboFlg || field == kInfoOcrFlg ||
         field == kInfoInfoFlg || field == kInfoCd || field == kInfoCode;
}

// A group passes only with every tag (and the memo on its first part); the
// filters' groups carry them all.
ASErr ReadLine(AIArtHandle group, TInfoFields line, bool* complete) {
  *complete = false;
  for (int i = 0; i < kInfoMemo; ++i) {
    char value[kMaxTagValueLength] = "";
    if (sAITag->GetTag(group, kLineTags[i], kTagString, value) != kNoErr) return kNoErr;
    value[kMaxTagValueLength - 1] = '\0';
    if (IsFlagField(i))
      std::strcpy(line[i], std::strcmp(value, "1") == 0 ? kInfoOn : kInfoOff);
    else if (i == kInfoRfFlg)
      std::strcpy(line[i], std::strcmp(value, "1") == 0 ? kInfoLeft : kInfoRight);
    else
      std::strcpy(line[i], value);
  }
  // The ISBN filter keeps the text's final line break in its data; the line
  // goes without it (the filter reads the data either way).
  if (std::strcmp(line[kInfoKind], "ISBN") == 0) {
    size_t n = std::strlen(line[kInfoInput]);
    if (n > 0 && line[kInfoInput][n - 1] == '\r') line[kInfoInput][n - 1] = '\0';
  }
  AIArtHandle child = nullptr;
  if (ASErr error = sAIArt->GetArtFirstChild(group, &child)) return error;
  char memo[kMaxTagValueLength] = "";
  if (!child || sAITag->GetTag(child, kTagMemo, kTagString, memo) != kNoErr) return kNoErr;
  memo[kMaxTagValueLength - 1] = '\0';
  std::strcpy(line[kInfoMemo], memo);
  *complete = true;
  return kNoErr;
}

// A value holding a separator would make a line that cannot be read back:
// the run stops and says which barcode it is.
void ReportUnwritable(TInfoFields line, int field) {
  char what[32];
  if (field == kInfoMemo)
    std::snprintf(what, sizeof what, "memo");
  else if (field == kInfoInput)
    std::snprintf(what, sizeof what, "data");
  else
    std::snprintf(what, sizeof what, "field %d", field);
  char input[kInfoFieldSize];
  std::strcpy(input, line[kInfoInput]);
  for (char* c = input; *c; ++c)
    if (*c == '\t' || *c == '\r' || *c == '\n') *c = ' ';
  char text[1024];
  std::snprintf(text, sizeof text,
                "The %s of the %.32s barcode \"%s\" holds a tab or a line break, which a barcode "
                "information file cannot hold. Remove it and run again; no file was written.",
                what, line[kInfoKind], input);
  sADMBasic->ErrorAlert(text);
}

ASErr OutPutFile(AIFilterMessage* message, FSIORefNum fork) {
  auto* p = static_cast<TOutInfoParms*>(*message->parameters);
  char bytes[kInfoLineMax];
  size_t n = InfoFormatLine(p->line, bytes);
  ByteCount written = 0;
  if (FSWriteFork(fork, fsAtMark, 0, static_cast<ByteCount>(n), bytes, &written) != 0 ||
      written != n)
    return kWriteErr;
  return kNoErr;
}

// The groups of the list into the open file.
ASErr WriteLines(AIFilterMessage* message, AIArtHandle** list, ASInt32 count, FSIORefNum fork) {
  auto* p = static_cast<TOutInfoParms*>(*message->parameters);
  for (ASInt32 i = 0; i < count; ++i) {
    AIArtHandle art = (*list)[i];
    ASInt16 type = 0;
    if (ASErr error = sAIArt->GetArtType(art, &type)) return error;
    if (type != kGroupArt) continue;
    std::memset(p->line, 0, sizeof p->line);
    bool complete = false;
    if (ASErr error = ReadLine(art, p->line, &complete)) return error;
    if (!complete) continue;
    if (int field = InfoUnwritableField(p->line); field >= 0) {
      ReportUnwritable(p->line, field);
      return kSPAlreadyReported;
    }
    if (ASErr error = OutPutFile(message, fork)) return error;
  }
  return kNoErr;
}

const UniChar* Units(const std::u16string& s) { return reinterpret_cast<const UniChar*>(s.data()); }

ASErr OutPutFileInfo(AIFilterMessage* message, AIArtHandle** list, ASInt32 count) {
  auto* p = static_cast<TOutInfoParms*>(*message->parameters);
  // An empty name names the folder itself, which is no file to replace.
  if (p->file.name[0] == 0) return kFSBadNameErr;
  FSRef folder;
  std::u16string name;
  if (ASErr error = Guarded([&]() -> ASErr {
        ai::FilePath file(p->file);
        file.GetParent().GetAsFSRef(folder);
        const ASUnicode* units = nullptr;
        ai::UnicodeString fileName = file.GetFileName();
        size_t n = fileName.utf_16(units);
        // The host's name record holds 255 units.
        if (n == 0 || n > 255) return kFSBadNameErr;
        name.assign(reinterpret_cast<const char16_t*>(units), n);
        return kNoErr;
      }))
    return error;

  // The lines go to a file of the run's own, which the host puts in place
  // of the output file when the fork closes; a run that fails drops it.
  FSIORefNum fork = 0;
  if (FSOpenReplacementFork(&folder, name.size(), Units(name), &fork) != 0) return kCreateErr;
  ASErr error = WriteLines(message, list, count, fork);
  if (error) {
    FSDiscardFork(fork);
    return error;
  }
  // Delayed write errors show when the file is closed.
  if (FSCloseFork(fork) != 0) return kWriteErr;
  return kNoErr;
}

}  // namespace

ASErr OutInfoGoJob(AIFilterMessage* message) {
  AIArtHandle** list = nullptr;
  ASInt32 count = 0;
  ASErr error = sAIMatch->GetSelectedArt(&list, &count);
  if (!error && count != 0) error = OutPutFileInfo(message, list, count);
  if (list) sAIMDMemory->MdMemoryDisposeHandle(reinterpret_cast<AIMdMemoryHandle>(list));
  return error;
}
