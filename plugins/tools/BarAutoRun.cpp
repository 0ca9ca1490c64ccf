// The run of automatic generation: each line of the barcode information file
// becomes a marked point text that the filter of the line's kind converts
// when its action event is played.
#include <cstdio>
#include <cstring>
#include <string>

#include "BarAuto.h"
#include "BarAutoFiles.h"
#include "IAIFilePath.h"
#include "IAIUnicodeString.h"
#include "IText.h"
#include "Plugin.h"
#include "Guard.h"

namespace {

// The values a line gives, by the role they play in the filters' keys.
enum TLineValue : unsigned char {
  vBX,
  vBY,
  vHosei,
  vKakudai,
  vTakasa,
  vBeara,
  vModule,
  vHoso,
  vFuto,
  vRealEnd,  // the reals come before this, the flags after it
  vbBeara = vRealEnd,
  vbTonbo,
  vbOcr,
  vbInfo,
  vbCD,
  vbCode,
  vFlagEnd,
  vArrangement = vFlagEnd,  // the ISBN's 左 or 右
  vMemo,
};

struct TLineValues {
  float real[vRealEnd];
  unsigned char flag[vFlagEnd - vRealEnd];
  const char* arrangement;
  const char* memo;
};

// The key lists the filters register, in key order aa01, aa02, ...
constexpr TLineValue kJanKeys[] = {vBX,    vBY,     vHosei, vKakudai, vTakasa, vbBeara,
                                   vBeara, vbTonbo, vbOcr,  vbInfo,   vMemo};
constexpr TLineValue kIsbnKeys[] = {vBX,    vBY,     vHosei, vKakudai, vTakasa,      vbBeara,
                                    vBeara, vbTonbo, vbOcr,  vbInfo,   vArrangement, vMemo};
constexpr TLineValue kCode128Keys[] = {vBX,    vBY,     vHosei, vKakudai, vTakasa, vModule, vbBeara,
                                       vBeara, vbTonbo, vbOcr,  vbInfo,   vbCode,  vMemo};
constexpr TLineValue kCode39Keys[] = {vBX,     vBY,    vHosei,  vKakudai, vTakasa, vHoso, vFuto,
                                      vbBeara, vBeara, vbTonbo, vbOcr,    vbInfo,  vbCD,  vMemo};
constexpr TLineValue kNw7Keys[] = {vBX,     vBY,    vHosei,  vKakudai, vTakasa, vHoso, vFuto,
                                   vbBeara, vBeara, vbTonbo, vbOcr,    vbInfo,  vMemo};
constexpr TLineValue kDucKeys[] = {vBX,    vBY,   vHosei, vKakudai, vTakasa,
                                   vBeara, vbOcr, vbInfo, vMemo};
// The customer barcode's size in points travels where the others carry the
// magnification.
constexpr TLineValue kZipKeys[] = {vBX,    vBY,     vHosei, vKakudai, vbBeara,
                                   vBeara, vbTonbo, vbInfo, vMemo};

struct TPlayEntry {
  const char* kind;
  const char* event;
  const TLineValue* keys;
  int keyCount;
};

#define PLAY(kind, event, keys) \
  { kind, event, keys, static_cast<int>(std::size(keys)) }

constexpr TPlayEntry kPlayTable[] = {
    PLAY("JAN", "Quennet_JAN_CS3", kJanKeys),
    PLAY("JAN-S", "Quennet_JAN_S_CS3", kJanKeys),
    PLAY("JAN-OCR", "Quennet_JAN_OCR_CS3", kJanKeys),
    PLAY("JAN-S-OCR", "Quennet_JAN_S_OCR_CS3", kJanKeys),
    PLAY("ISBN", "Quennet_ISBN_CS3", kIsbnKeys),
    PLAY("UPC-A", "Quennet_UPC-A_CS3", kJanKeys),
    PLAY("UPC-E", "Quennet_UPC-E_CS3", kJanKeys),
    PLAY("NW7", "Quennet_NW7_CS3", kNw7Keys),
    PLAY("CODE39", "Quennet_CODE39_CS3", kCode39Keys),
    PLAY("CODE93", "Quennet_CODE93_CS3", kCode128Keys),
    PLAY("CODE128", "Quennet_CODE128_CS3", kCode128Keys),
    PLAY("ITF", "Quennet_ITF_CS3", kCode39Keys),
    PLAY("INDUST2OF5", "Quennet_INDUST2OF5_CS3", kNw7Keys),
    PLAY("COOP2OF5", "Quennet_COOP2OF5_CS3", kNw7Keys),
    PLAY("DUC", "Quennet_DUC_CS3", kDucKeys),
    PLAY("ZIP", "Quennet_ZIP_CS3", kZipKeys),
};

constexpr const char* kLeftText = kInfoLeft;
constexpr const char* kRightText = kInfoRight;
// 終了しました。
constexpr char kDoneAlert[] =
    "\x8FI\x97\xB9\x82\xB5\x82\xDC\x82\xB5\x82\xBD\x81"
    "B";
// トンボとベアラーがONになっています。ベアラーをOFFにして処理を続行します。
constexpr char kBearerAlert[] =
    "\x83g\x83\x93\x83{\x82\xC6\x83x\x83"
    "A\x83\x89\x81[\x82\xAAON\x82\xC9\x82\xC8\x82\xC1\x82\xC4\x82\xA2\x82\xDC\x82\xB7\x81"
    "B\x83x\x83"
    "A\x83\x89\x81[\x82\xF0OFF\x82\xC9\x82\xB5\x82\xC4\x8F\x88\x97\x9D\x82\xF0\x91\xB1\x8Ds\x82"
    "\xB5\x82\xDC\x82\xB7\x81"
    "B";
// OCRとコード入力がONになっています。OCRをOFFにして処理を続行します。
constexpr char kOcrAlert[] =
    "OCR\x82\xC6\x83R\x81[\x83h\x93\xFC\x97\xCD\x82\xAAON\x82\xC9\x82\xC8\x82\xC1\x82\xC4\x82\xA2"
    "\x82\xDC\x82\xB7\x81"
    "BOCR\x82\xF0OFF\x82\xC9\x82\xB5\x82\xC4\x8F\x88\x97\x9D\x82\xF0\x91\xB1\x8Ds\x82\xB5\x82\xDC"
    "\x82\xB7\x81"
    "B";
// タグのあるグループがありません
constexpr char kNoGroupAlert[] =
    "\x83^\x83O\x82\xCC\x82\xA0\x82\xE9\x83O\x83\x8B\x81[\x83v\x82\xAA\x82\xA0\x82\xE8\x82\xDC\x82"
    "\xB9\x82\xF1";
// ファイル名が空欄になっています。
constexpr char kEmptyNameAlert[] =
    "\x83t\x83@\x83"
    "C\x83\x8B\x96\xBC\x82\xAA\x8B\xF3\x97\x93\x82\xC9\x82\xC8\x82\xC1\x82\xC4\x82\xA2\x82\xDC\x82"
    "\xB7\x81"
    "B";
// ファイル名が31文字を超えています。
constexpr char kLongNameAlert[] =
    "\x83t\x83@\x83"
    "C\x83\x8B\x96\xBC\x82\xAA"
    "31\x95\xB6\x8E\x9A\x82\xF0\x92\xB4\x82\xA6\x82\xC4\x82\xA2\x82\xDC\x82\xB7\x81"
    "B";
// ファイル名に「:」「/」は使用できません。
constexpr char kBadNameAlert[] =
    "\x83t\x83@\x83"
    "C\x83\x8B\x96\xBC\x82\xC9\x81u:\x81v\x81u/\x81v\x82\xCD\x8Eg\x97p\x82\xC5\x82\xAB\x82\xDC\x82"
    "\xB9\x82\xF1\x81"
    "B";
// 保存するファイルを指定
constexpr char kPutFileMessage[] =
    "\x95\xDB\x91\xB6\x82\xB7\x82\xE9\x83t\x83@\x83"
    "C\x83\x8B\x82\xF0\x8Ew\x92\xE8";

constexpr ASInt32 kMaxNameLength = 31;

struct TSaveFormatEntry {
  const char* extension;
  const char* fileFormat;
};

TSaveFormatEntry saveFormat(ASInt32 format) {
  if (format == kFormatIllustrator) return {".ai", kAINativeFileFormat};
  if (format == kFormatEPS) return {".eps", kAIEPSFileFormat};
  return {".pdf", kAIPDFFileFormat};
}

float numberOf(const char* field) { return InfoNumber(field); }
unsigned char flagOf(const char* field) { return InfoFlag(field) ? 1 : 0; }

TLineValues valuesOf(const TFilterParms* p) {
  TLineValues v{};
  // Where the barcode lands is the run's choice, not the line's.
  v.real[vBX] = 0.0f;
  v.real[vBY] = 0.0f;
  v.real[vHosei] = numberOf(p->line[kInfoHosei]);
  v.real[vKakudai] = numberOf(p->line[kInfoKakudai]);
  v.real[vTakasa] = numberOf(p->line[kInfoTakasa]);
  v.real[vBeara] = numberOf(p->line[kInfoBeara]);
  v.real[vModule] = numberOf(p->line[kInfoModule]);
  v.real[vHoso] = numberOf(p->line[kInfoNarrow]);
  v.real[vFuto] = numberOf(p->line[kInfoBold]);
  v.flag[vbBeara - vRealEnd] = flagOf(p->line[kInfoBearaFlg]);
  v.flag[vbTonbo - vRealEnd] = flagOf(p->line[kInfoTonboFlg]);
  v.flag[vbOcr - vRealEnd] = flagOf(p->line[kInfoOcrFlg]);
  v.flag[vbInfo - vRealEnd] = flagOf(p->line[kInfoInfoFlg]);
  v.flag[vbCD - vRealEnd] = flagOf(p->line[kInfoCd]);
  v.flag[vbCode - vRealEnd] = flagOf(p->line[kInfoCode]);
  v.arrangement = std::strcmp(p->line[kInfoRfFlg], kLeftText) == 0 ? kLeftText : kRightText;
  v.memo = p->line[kInfoMemo];
  return v;
}

unsigned char& flagRef(TLineValues& v, TLineValue which) { return v.flag[which - vRealEnd]; }

// Combinations the filters' dialogs never let through are mended, and said so.
void makeConsistent(const char* kind, TLineValues& v) {
  if (std::strcmp(kind, "DUC") != 0 && flagRef(v, vbTonbo) && flagRef(v, vbBeara)) {
    sADMBasic->MessageAlert(kBearerAlert);
    flagRef(v, vbBeara) = 0;
  }
  if ((std::strcmp(kind, "CODE93") == 0 || std::strcmp(kind, "CODE128") == 0) &&
      flagRef(v, vbOcr) && flagRef(v, vbCode)) {
    sADMBasic->MessageAlert(kOcrAlert);
    flagRef(v, vbOcr) = 0;
  }
}

const TPlayEntry* playEntryOf(const char* kind) {
  for (const TPlayEntry& e : kPlayTable)
    if (std::strcmp(e.kind, kind) == 0) return &e;
  return nullptr;
}

ActionParamKeyID keyAt(int i) {
  return static_cast<ActionParamKeyID>(
      AS_HOST_CODE('a', 'a', '0' + (i + 1) / 10, '0' + (i + 1) % 10));
}

void setKeys(AIActionParamValueRef value, const TPlayEntry& e, const TLineValues& v) {
  for (int i = 0; i < e.keyCount; ++i) {
    TLineValue which = e.keys[i];
    ActionParamKeyID key = keyAt(i);
    if (which < vRealEnd)
      sAIActionManager->AIActionSetReal(value, key, v.real[which]);
    else if (which < vFlagEnd)
      sAIActionManager->AIActionSetBoolean(value, key, v.flag[which - vRealEnd]);
    else
      sAIActionManager->AIActionSetString(value, key, which == vMemo ? v.memo : v.arrangement);
  }
}

// The group the filter made from the marked text: the first group carrying
// the mark, in the host's order. Its mark is removed and its bounds taken.
ASErr takeMarkedGroup(AIArtHandle* group, AIRealRect* bounds, bool* found) {
  AIMatchingArtSpec spec = {kGroupArt, 0, 0};
  AIArtHandle** matches = nullptr;
  ASInt32 count = 0;
  *found = false;
  if (ASErr error = sAIMatch->GetMatchingArt(&spec, 1, &matches, &count)) return error;
  ASErr error = kNoErr;
  for (ASInt32 i = 0; i < count; ++i) {
    char value[kMaxTagValueLength];
    AIArtHandle art = (*matches)[i];
    if (sAITag->GetTag(art, "TB_ACTION", kTagString, value) != kNoErr) continue;
    *found = true;
    *group = art;
    error = sAITag->RemoveTag(art, "TB_ACTION");
    if (!error) error = sAIArt->GetArtBounds(art, bounds);
    break;
  }
  if (matches) sAIMDMemory->MdMemoryDisposeHandle(reinterpret_cast<AIMdMemoryHandle>(matches));
  return error;
}

// The file a line's document goes to: the output folder and the line's name,
// or, when the name cannot be a file name, the file the user picks.
ASErr documentPath(const TFilterParms* p, ai::UnicodeString& path) {
  const char* name = p->nameSource == 1 ? p->line[kInfoInput] : p->line[kInfoMemo];
  const char* alert = nullptr;
  if (name[0] == '\0')
    alert = kEmptyNameAlert;
  else if (std::strlen(name) > kMaxNameLength)
    alert = kLongNameAlert;
  else if (std::strpbrk(name, ":/"))
    alert = kBadNameAlert;
  if (alert) {
    sADMBasic->MessageAlert(alert);
    if (ASErr error = PutFilePath(kPutFileMessage, path)) return error;
  } else {
    if (ASErr error = FolderPath(p->outFolder, path)) return error;
    path.append(ai::UnicodeString("/"));
    path.append(ai::UnicodeString(name));
  }
  path.append(ai::UnicodeString(saveFormat(p->format).extension));
  return kNoErr;
}

ASErr writeDocument(const TFilterParms* p, const ai::UnicodeString& path) {
  const ASUnicode* units = nullptr;
  auto length = path.utf_16(units);
  return sAIDocument->WriteDocument(units, static_cast<ASInt32>(length),
                                    saveFormat(p->format).fileFormat, p->bAskOptions);
}

// One line, standing in the block's field buffers. `made` is the barcode the
// previous line left in the document; when saving, it goes before this line's
// is made, and this line's takes its place.
ASErr WriteBarcode(AIFilterMessage* message, float* x, float* y, AIArtHandle* made) {
  return Guarded([&]() -> ASErr {
    auto* p = static_cast<TFilterParms*>(*message->parameters);
    TLineValues v = valuesOf(p);
    const AIRealPoint zero = {0.0f, 0.0f};
    if (p->bSave && *made) {
      if (ASErr error = sAIDocument->SetDocumentRulerOrigin(&zero)) return error;
      // Only the previous line's barcode: art the document held before the
      // run is the user's.
      sAIArt->DisposeArt(*made);
      *made = nullptr;
    }
    AIArtHandle text = nullptr;
    if (ASErr error = sAITextFrame->NewPointText(kPlaceAboveAll, nullptr,
                                                 kHorizontalTextOrientation, {*x, *y}, &text))
      return error;
    TextRangeRef range = nullptr;
    if (ASErr error = sAITextFrame->GetATETextRange(text, &range)) return error;
    ATE::ITextRange(range).InsertAfter(p->line[kInfoInput], -1);
    if (ASErr error = sAITag->SetTag(text, "TB_ACTION", kTagString, "ACTION")) return error;
    makeConsistent(p->line[kInfoKind], v);
    if (ASErr error = sAIDocument->RedrawDocument()) return error;

    const TPlayEntry* entry = playEntryOf(p->line[kInfoKind]);
    if (!entry) return kDataErr;
    AIActionParamValueRef value = nullptr;
    if (ASErr error = sAIActionManager->AINewActionParamValue(&value)) return error;
    if (value) {
      setKeys(value, *entry, v);
      ASErr played = sAIActionManager->PlayActionEvent(entry->event, kDialogOff, value);
      sAIActionManager->AIDeleteActionParamValue(value);
      // The filter's own error dialog has said what went wrong with the
      // line; a second one here would only repeat it less clearly. An event
      // no plug-in registered reached no dialog.
      if (played && played != kHostNoSuchEventErr) SetErrorReported(played);
      if (played) return played;
    }

    AIArtHandle group = nullptr;
    AIRealRect bounds = {};
    bool found = false;
    if (ASErr error = takeMarkedGroup(&group, &bounds, &found)) return error;
    if (!found) sADMBasic->MessageAlert(kNoGroupAlert);
    if (found) *made = group;
    if (found && !p->bSave) *y = bounds.bottom - 10.0f;
    if (ASErr error = sAIDocument->RedrawDocument()) return error;
    if (!p->bSave) return kNoErr;

    ai::UnicodeString path;
    if (ASErr error = documentPath(p, path)) return error;
    // Without a barcode the origin stays where the line began, at (0, 0).
    const AIRealPoint origin = found ? AIRealPoint{bounds.left, bounds.bottom} : zero;
    if (ASErr error = sAIDocument->SetDocumentRulerOrigin(&origin)) return error;
    return writeDocument(p, path);
  });
}

// Nothing selected, so that each filter's playback takes the marked text.
ASErr clearSelection() {
  AIArtHandle** selected = nullptr;
  ASInt32 count = 0;
  if (ASErr error = sAIMatch->GetSelectedArt(&selected, &count)) return error;
  for (ASInt32 i = 0; i < count; ++i)
    sAIArt->SetArtUserAttr((*selected)[i], kArtSelected | kArtFullySelected, 0);
  if (selected) sAIMDMemory->MdMemoryDisposeHandle(reinterpret_cast<AIMdMemoryHandle>(selected));
  return kNoErr;
}

struct TRunState {
  AIFilterMessage* message;
  float x, y;
  AIArtHandle made;  // the barcode the last line made
  const TInfoReader* reader;
};

// The fields by their numbers in the file's description (0 is the kind).
constexpr const char* kFieldNames[kInfoFieldCount] = {"the kind",
                                                      "offset X",
                                                      "offset Y",
                                                      "bar width reduction",
                                                      "magnification",
                                                      "bar height",
                                                      "bearer bars flag",
                                                      "bearer width",
                                                      "crop marks flag",
                                                      "human-readable flag",
                                                      "information line flag",
                                                      "module width",
                                                      "narrow width",
                                                      "wide width",
                                                      "arrangement",
                                                      "check character flag",
                                                      "code input flag",
                                                      "the data",
                                                      "the memo"};

// Where in the file reading stopped, in the error dialog in place of the
// string list's message: a file of many lines is otherwise hard to correct.
void describeBadLine(ASErr error, const TInfoReader& reader, const char* kind) {
  char text[kMaxErrorDetail] = "";
  const int line = reader.line + 1;
  if (error == kColumnErr && reader.field >= kInfoFieldCount)
    std::snprintf(text, sizeof text,
                  "Line %d of the barcode information file has more than %d fields (TAB "
                  "characters separate them). Correct the line and run again.",
                  line, kInfoFieldCount);
  else if (error == kColumnErr)
    std::snprintf(text, sizeof text,
                  "Line %d of the barcode information file has %d field%s; every line needs "
                  "%d, separated by TAB characters (an empty line has one). Correct the line "
                  "and run again.",
                  line, reader.field + 1, reader.field == 0 ? "" : "s", kInfoFieldCount);
  else if (error == kStringLengthErr)
    std::snprintf(text, sizeof text,
                  "Line %d of the barcode information file: field %d (%s) is longer than 255 "
                  "bytes. Shorten it and run again.",
                  line, reader.field + 1, kFieldNames[reader.field]);
  else if (error == kDataErr)
    std::snprintf(text, sizeof text,
                  "Line %d of the barcode information file: the kind \"%.64s\" (field 1) is not "
                  "one this tool knows (JAN, JAN-OCR, JAN-S, JAN-S-OCR, ISBN, UPC-A, UPC-E, "
                  "CODE128, CODE93, CODE39, ITF, DUC, NW7, INDUST2OF5, COOP2OF5, ZIP, in capitals "
                  "as written here). Correct the line and run again.",
                  line, kind);
  if (text[0]) SetErrorDetail(error, text);
}

// The message's start for field `index` of the line being read.
int badFieldStart(const TInfoReader& reader, int index, char* text, size_t size) {
  return std::snprintf(text, size, "Line %d of the barcode information file: field %d (%s) ",
                       reader.line + 1, index + 1, kFieldNames[index]);
}

// Says which bytes of the field are no character of the platform encoding,
// the host's conversion being the judge; kNoErr when all of them are.
ASErr checkPlatformText(const TInfoReader& reader, int index, const char* field) {
  const int length = static_cast<int>(std::strlen(field));
  for (int i = 0; i < length;) {
    const auto b = static_cast<unsigned char>(field[i]);
    // ASCII and the half-width katakana are characters by themselves.
    if (b < 0x80 || (b >= 0xA1 && b <= 0xDF)) {
      ++i;
      continue;
    }
    const bool lead = (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
    const int n = lead && i + 1 < length ? 2 : 1;
    if (!sAIUnicodeString) return kHostSuiteMissingErr;
    ASInt32 units = 0;
    const ASErr error = sAIUnicodeString->PlatformToUTF16(field + i, n, nullptr, 0, &units);
    if (error == kHostBadParameterErr) {
      char text[kMaxErrorDetail], bytes[128];
      if (n == 2)
        std::snprintf(bytes, sizeof bytes,
                      "holds the bytes 0x%02X 0x%02X (byte %d), which are no character", b,
                      static_cast<unsigned char>(field[i + 1]), i + 1);
      else if (lead)
        std::snprintf(bytes, sizeof bytes,
                      "ends with the lead byte 0x%02X (byte %d), which is no character without "
                      "its second byte",
                      b, i + 1);
      else
        std::snprintf(bytes, sizeof bytes, "holds the byte 0x%02X (byte %d), which is no character",
                      b, i + 1);
      int k = badFieldStart(reader, index, text, sizeof text);
      std::snprintf(text + k, sizeof text - k,
                    "%s of Shift-JIS (Windows-31J), the text of barcode information files. Save "
                    "the file as Shift-JIS and run again.",
                    bytes);
      SetErrorDetail(kDataErr, text);
      return kDataErr;
    }
    if (error) return error;
    i += n;
  }
  return kNoErr;
}

// Every field is taken as it stands, so a field the tool would take as other
// text or another number than it holds is refused before its line is made:
// the memo would carry a byte-order mark into every part, a zero byte would
// cut a field short, "0x64" would be a magnification of 100.
ASErr checkFields(const TInfoReader& reader, TInfoFields fields) {
  for (int i = 0; i < kInfoFieldCount; ++i) {
    char text[kMaxErrorDetail];
    int at = 0;
    const TInfoFault bytes = InfoBytesFault(fields[i], reader.length[i], &at);
    if (bytes == kInfoByteOrderMark) {
      int k = badFieldStart(reader, i, text, sizeof text);
      std::snprintf(text + k, sizeof text - k,
                    "opens with a UTF-8 byte-order mark (the bytes 0xEF 0xBB 0xBF); barcode "
                    "information files are Shift-JIS (Windows-31J) text and have no mark. Save "
                    "the file as Shift-JIS and run again.");
      SetErrorDetail(kDataErr, text);
      return kDataErr;
    }
    if (bytes == kInfoZeroByte) {
      int k = badFieldStart(reader, i, text, sizeof text);
      std::snprintf(text + k, sizeof text - k,
                    "holds a zero byte (byte %d), which would cut the field there. Remove it and "
                    "run again.",
                    at + 1);
      SetErrorDetail(kDataErr, text);
      return kDataErr;
    }
    if (ASErr error = checkPlatformText(reader, i, fields[i])) return error;
    if (!InfoIsNumberField(i)) continue;
    double read = 0;
    const TInfoFault number = InfoNumberFault(fields[i], &read);
    if (number == kInfoFieldGood) continue;
    char why[64];
    if (number == kInfoNotANumber)
      std::snprintf(why, sizeof why, "it is not a number");
    else if (number == kInfoInfinite)
      std::snprintf(why, sizeof why, "it is infinite");
    else
      std::snprintf(why, sizeof why, "it is hexadecimal, read as %g", read);
    int k = badFieldStart(reader, i, text, sizeof text);
    std::snprintf(text + k, sizeof text - k,
                  "\"%.64s\" is no decimal number (%s); numbers in barcode information files "
                  "are decimal, such as 100.0000. Correct the line and run again.",
                  fields[i], why);
    SetErrorDetail(kDataErr, text);
    return kDataErr;
  }
  return kNoErr;
}

ASErr makeLine(void* context, TInfoFields fields) {
  auto* run = static_cast<TRunState*>(context);
  if (ASErr error = checkFields(*run->reader, fields)) return error;
  ASErr error = WriteBarcode(run->message, &run->x, &run->y, &run->made);
  if (error == kDataErr) describeBadLine(error, *run->reader, fields[kInfoKind]);
  return error;
}

// Each line is made as soon as it has been read; the lines before a bad one
// stay made.
ASErr readLines(TInfoFile file, TRunState* run) {
  auto* p = static_cast<TFilterParms*>(*run->message->parameters);
  TInfoReader reader;
  InfoReaderStart(&reader, p->line, makeLine, run);
  run->reader = &reader;
  for (;;) {
    unsigned char buffer[256] = {};
    ASInt32 count = 0;
    ASErr read = ReadInfoFile(file, buffer, sizeof buffer, &count);
    if (read != kNoErr && read != kFSEOFErr) return kCreateErr;
    ASErr error =
        InfoReaderFeed(&reader, reinterpret_cast<const char*>(buffer), static_cast<size_t>(count));
    if (!error && read == kFSEOFErr) error = InfoReaderFinish(&reader);
    if (error == kColumnErr || error == kStringLengthErr) describeBadLine(error, reader, "");
    if (error || read == kFSEOFErr) return error;
  }
}

}  // namespace

ASErr CreateBarcode(AIFilterMessage* message) {
  auto* p = static_cast<TFilterParms*>(*message->parameters);
  if (p->bSave && !FolderReachable(p->outFolder)) return kNoFolderErr;
  const AIRealPoint zero = {0.0f, 0.0f};
  if (ASErr error = sAIDocument->SetDocumentRulerOrigin(&zero)) return error;
  AILayerHandle layer = nullptr;
  if (ASErr error = sAILayer->GetCurrentLayer(&layer)) return error;
  ASBoolean editable = 0;
  if (ASErr error = sAILayer->GetLayerEditable(layer, &editable)) return error;
  if (!editable) return kLayerErr;
  if (ASErr error = clearSelection()) return error;
  AIDocumentViewHandle view = nullptr;
  if (ASErr error = sAIDocumentView->GetNthDocumentView(0, &view)) return error;
  AIRealPoint center = {};
  if (ASErr error = sAIDocumentView->GetDocumentViewCenter(view, &center)) return error;

  TInfoFile file{};
  if (ASErr error = OpenInfoFile(p->inFile, &file)) return error;
  TRunState run = {message, center.h, center.v, nullptr, nullptr};
  ASErr error = readLines(file, &run);
  if (!error) {
    sADMBasic->MessageAlert(kDoneAlert);
    if (p->bSave) {
      AIActionParamValueRef value = nullptr;
      error = sAIActionManager->AINewActionParamValue(&value);
      if (!error && value) {
        error = sAIActionManager->PlayActionEvent("adobe_closeDocument", kDialogOff, value);
        sAIActionManager->AIDeleteActionParamValue(value);
      }
    }
  }
  CloseInfoFile(file);
  return error;
}
