// The error dialog: every code that ends a host message is shown here with the
// message string list 16050 gives for it.
#include <cstdio>
#include <cstring>

#include "Guard.h"
#include "Plugin.h"

namespace {

struct TErrorTexts {
  char message[kMaxErrorDetail];
  char code[256];
};

struct TErrorDetail {
  ASErr error;
  char text[kMaxErrorDetail];
};
TErrorDetail gDetail = {kNoErr, ""};
TErrorDetail gSubject = {kNoErr, ""};
ASErr gReported = kNoErr;

// What a code string of list 16050 stands for. Numeric strings are the host's
// small negative codes; four-character strings are read in memory order on
// the first pass and first-character-high on the second.
bool codeOfEntry(const char* entry, bool hostOrder, ASErr* value) {
  if (entry[0] == '-' || (entry[0] >= '0' && entry[0] <= '9')) {
    // Without the user suite (passed over at acquisition) there is no
    // conversion: the entry cannot be matched.
    if (!sAIUser) return false;
    char buffer[256];
    std::strncpy(buffer, entry, sizeof buffer - 1);
    buffer[sizeof buffer - 1] = '\0';
    AIReal real = 0;
    if (!SUctopstr(buffer) ||
        sAIUser->StringToAIReal(reinterpret_cast<unsigned char*>(buffer), &real))
      return false;
    *value = static_cast<ASInt16>(static_cast<ASInt32>(real));
    return true;
  }
  if (std::strlen(entry) < 4) return false;
  *value = hostOrder ? AS_HOST_CODE(entry[0], entry[1], entry[2], entry[3])
                     : AS_MEMORY_CODE(entry[0], entry[1], entry[2], entry[3]);
  return true;
}

// Finds the message index for error; 0 when the pass found nothing.
// `lastPair` receives the index of the list's last message.
ASInt32 searchPass(SPPluginRef self, ASErr error, bool hostOrder, ASInt32* lastPair) {
  for (ASInt32 k = 0;; ++k) {
    char entry[256] = "";
    if (sADMBasic->GetIndexString(self, kErrorStringsID, 2 * k + 1, entry, 255)) entry[0] = '\0';
    if (entry[0] == '\0') {
      *lastPair = 2 * k;
      return 0;
    }
    ASErr value = 0;
    if (codeOfEntry(entry, hostOrder, &value) && value == error) return 2 * k + 2;
  }
}

// The code as the list writes it: a code the list names first-character-high
// (the host's '!MEM', 'EVT?') shows that way, every other in memory order.
void codeText(ASErr error, bool hostOrder, char* text) {
  uint32_t high = static_cast<uint32_t>(error) & 0xFFFF0000u;
  if (high == 0 || high == 0xFFFF0000u) {
    unsigned char p[256] = {0};
    if (sAIUser && !sAIUser->AIRealToString(static_cast<AIReal>(error), 0, p)) {
      SUptocstr(p);
      std::memcpy(text, p, std::strlen(reinterpret_cast<char*>(p)) + 1);
    } else {
      std::snprintf(text, 256, "%d", static_cast<int>(error));
    }
    return;
  }
  for (int i = 0; i < 4; ++i) {
    const int shift = hostOrder ? 8 * (3 - i) : 8 * i;
    text[i] = static_cast<char>((static_cast<uint32_t>(error) >> shift) & 0xFF);
  }
  text[4] = '\0';
}

ASErr ErrorDialogInitProc(ADMDialogRef dialog);
void ErrorDialogOKButtonProc(ADMItemRef item, ADMNotifierRef notifier);

}  // namespace

void SetErrorDetail(ASErr error, const char* text) {
  gDetail.error = error;
  std::snprintf(gDetail.text, sizeof gDetail.text, "%s", text);
}

void SetErrorSubject(ASErr error, const char* subject) {
  gSubject.error = error;
  std::snprintf(gSubject.text, sizeof gSubject.text, "%s", subject);
}

void SetErrorReported(ASErr error) { gReported = error; }

void report_error(SPInterfaceMessage* message, ASErr error) {
  if (error == kNoErr || error == kCanceledErr) return;
  if (gReported == error) {
    gReported = kNoErr;
    return;
  }
  if (!sADMBasic || !sADMDialog) return;
  SPPluginRef self = message->d.self;

  ASInt32 lastPair = 0;
  bool hostOrder = false;
  ASInt32 index = searchPass(self, error, false, &lastPair);
  if (!index) {
    index = searchPass(self, error, true, &lastPair);
    hostOrder = index != 0;
  }
  if (!index) index = lastPair;

  TErrorTexts texts{};
  if (gDetail.error == error && gDetail.text[0]) {
    std::memcpy(texts.message, gDetail.text, sizeof texts.message);
  } else if (index < 1 ||
             sADMBasic->GetIndexString(self, kErrorStringsID, index, texts.message, 256)) {
    return;
  }
  gDetail.error = kNoErr;
  if (gSubject.error == error && gSubject.text[0]) {
    // The subject, a space, then as much of the listed message as fits.
    char listed[sizeof texts.message];
    std::memcpy(listed, texts.message, sizeof listed);
    const size_t room = sizeof texts.message - 1;
    size_t n = strnlen(gSubject.text, room - 1);
    std::memcpy(texts.message, gSubject.text, n);
    texts.message[n++] = ' ';
    const size_t rest = strnlen(listed, room - n);
    std::memcpy(texts.message + n, listed, rest);
    texts.message[n + rest] = '\0';
  }
  gSubject.error = kNoErr;
  codeText(error, hostOrder, texts.code);
  sADMDialog->Modal(self, "Error Dialog", kErrorDialogID, kADMModalDialogStyle,
                    Guard<ErrorDialogInitProc>, &texts, 0);
}

namespace {

ASErr ErrorDialogInitProc(ADMDialogRef dialog) {
  auto* texts = static_cast<TErrorTexts*>(sADMDialog->GetUserData(dialog));
  sADMItem->SetNotifyProc(sADMDialog->GetItem(dialog, 1), Guard<ErrorDialogOKButtonProc>);
  sADMItem->SetText(sADMDialog->GetItem(dialog, 2), texts->message);
  sADMItem->SetText(sADMDialog->GetItem(dialog, 3), texts->code);
  return kNoErr;
}

void ErrorDialogOKButtonProc(ADMItemRef item, ADMNotifierRef notifier) {
  sADMItem->DefaultNotify(item, notifier);
}

}  // namespace
