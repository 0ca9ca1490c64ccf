// The filter front end's view of a deliverable: its parameter block described
// as data, so that the registration, dialog, preferences, recording and
// playback are one piece of code for every filter.
#pragma once

#include <stddef.h>

#include <type_traits>

#include "AISuites.h"
#include "ADMTypes.h"
#include "FieldOffset.h"

enum TParmType {
  kParmReal,
  kParmBool,
  kParmString,  // the memo: recorded empty, played into the block
  kParmInt16,   // a volume reference: recorded sign-extended, played into the low 16 bits
  kParmInt32,   // a folder id
  kParmText,    // 256 bytes, zero-terminated, recorded and played as they are
  kParmName,    // a file spec's length-prefixed name of at most 63 bytes
};

// A field of the parameter block, by its offset.
struct TParmRef {
  TParmType type;
  size_t offset;
};

#define kTextFieldSize 256
#define kNameFieldSize 64

// False for every type: the assertion below fails only for a type it is
// reached with.
template <class>
inline constexpr bool kNoParmKind = false;

// The kind a member's type gives its field.
template <class Member>
consteval TParmType ParmKind() {
  if constexpr (std::is_same_v<Member, AIReal>)
    return kParmReal;
  else if constexpr (std::is_same_v<Member, ASBoolean>)
    return kParmBool;
  else if constexpr (std::is_same_v<Member, ASInt16>)
    return kParmInt16;
  else if constexpr (std::is_same_v<Member, ASInt32>)
    return kParmInt32;
  else if constexpr (std::is_same_v<Member, char[kTextFieldSize]>)
    return kParmText;
  else if constexpr (std::is_same_v<Member, unsigned char[kNameFieldSize]>)
    return kParmName;
  else
    static_assert(kNoParmKind<Member>, "no field kind holds a member of this type");
}

// The field of a block's member, of the kind its type gives:
// Field(&TFilterParms::BX) is a kParmReal field at BX's offset.
template <class Block, class Member>
consteval TParmRef Field(Member Block::*member) {
  return TParmRef{ParmKind<Member>(), FieldOffset(member)};
}

// The field of a member of a member: Field(&TFilterParms::inFile,
// &TFileSpec::name).
template <class Block, class Inner, class Member>
consteval TParmRef Field(Inner Block::*outer, Member Inner::*member) {
  return TParmRef{ParmKind<Member>(), FieldOffset(outer, member)};
}

// The one kind a type does not decide: the memo is a 256-byte text like any
// other, but its key is recorded empty (kParmString), so its rows name the
// kind, Field<kParmString>(&TFilterParms::memo).
template <TParmType kind, class Block, class Member>
consteval TParmRef Field(Member Block::*member) {
  static_assert(kind == kParmString && ParmKind<Member>() == kParmText,
                "only a 256-byte text is given its kind by hand, and only as the memo");
  return TParmRef{kind, FieldOffset(member)};
}

// An action parameter key as the host keeps it, first character high:
// ActionKey("aa01") is 'aa01'.
constexpr ActionParamKeyID ActionKey(const char (&name)[5]) {
  return static_cast<ActionParamKeyID>(AS_HOST_CODE(name[0], name[1], name[2], name[3]));
}
static_assert(ActionKey("aa01") == 0x61613031, "the first character is the high byte");

// One action parameter key, in registration, recording and playback order.
// The string key carries the memo and is recorded empty. A flag with
// flagTexts travels as a string key instead: flagTexts[1] for a flag that is
// set, flagTexts[0] for one that is clear; on playback only a string equal to
// flagTexts[1] sets it. A key that is only a shown copy of another is
// recorded and never read back (recordedOnly).
struct TActionKey {
  ActionParamKeyID key;
  TParmRef field;
  ASBoolean shown;
  const char* const* flagTexts = nullptr;
  ASBoolean recordedOnly = false;
};

// One preference key of the filter's section (reals as doubles, flags as booleans).
struct TPrefKey {
  const char* name;
  TParmRef field;
};

// A number item or check box of dialog 16100 and the field behind it. A
// complement item shows a flag's opposite and is not read back: the second
// button of a radio pair whose first button carries the flag.
struct TDialogItem {
  ASInt32 item;
  TParmRef field;
  bool complement = false;
};

// Dialog behaviour shared by the filters: magnification scaling the bar height,
// the bearer width enabled with its check box, bearer frame and crop marks
// kept exclusive, a reset button, one more pair of check boxes that are never
// on together, the narrow and wide widths with their live ratio. An item
// number 0 means the filter lacks it.
struct TDialogRules {
  ASInt32 resetItem = 0;
  ASInt32 kakudaiItem = 0;  // its field is the magnification
  ASInt32 takasaItem = 0;   // shows magnification / 100 x nominalHeight on a change
  float nominalHeight = 0;
  ASInt32 bearerCheckItem = 0;
  ASInt32 bearerWidthItem = 0;
  ASInt32 tonboCheckItem = 0;
  // Turning either of these check boxes on clears the other.
  ASInt32 exclusiveCheckItems[2] = {0, 0};
  // The narrow and wide width items (their fields in dialogItems): a positive
  // value other than the block's is stored at once and refreshes the ratio
  // item, which shows wide / narrow as the two items show them and is never
  // read back.
  ASInt32 hosoItem = 0;
  ASInt32 futoItem = 0;
  ASInt32 ratioItem = 0;
  // A second item the magnification rescales as it does the bar height:
  // it then shows magnification / 100 x scaledNominal.
  ASInt32 scaledItem = 0;
  float scaledNominal = 0;
};

// The tools keep no memo, no preferences and no dialog rules: the members
// that say so by default.
struct TFrontEnd {
  size_t blockSize;
  size_t memoOffset = 0;  // the 256-byte memo
  const char* prefSection = nullptr;
  const TActionKey* actionKeys;
  int actionKeyCount;
  const TPrefKey* prefKeys = nullptr;
  int prefKeyCount = 0;
  const TDialogItem* dialogItems;
  int dialogItemCount;
  TDialogRules rules = {};
  // Writes the default user values (not the memo, not the derived fields).
  void (*SetDefaults)(void* block);
  // The job over the art list (a host handle of art handles).
  ASErr (*DoJob)(AIFilterMessage* message, AIArtHandle** artList, ASInt32 count) = nullptr;
  // The tools' hooks; absent for the symbology filters.
  // The whole run in place of the filters' (selection or marked text, then
  // preferences): the block exists when it is called.
  ASErr (*GoJob)(AIFilterMessage* message) = nullptr;
  // After playback has read every key into the new block, before the run.
  ASErr (*AfterPlayback)(void* block) = nullptr;
  // After the shared dialog set-up: the tool's own items and procedures.
  void (*DialogInit)(ADMDialogRef dialog, void* block) = nullptr;
  // The six criteria of the menu item's automatic enabling; null: enabled
  // while art is selected.
  const ASInt32* menuCriteria = nullptr;
  // The symbology filters: the bar width reduction (micrometres) and the
  // width of the narrowest bar the filter draws at the block's values, in
  // micrometres. A reduction as wide would leave that bar no width.
  TParmRef reduction = {};
  double (*NarrowestBar)(const void* block) = nullptr;
};

// Reading and writing a field of a block.
float GetReal(const void* block, TParmRef f);
void SetReal(void* block, TParmRef f, float v);
unsigned char GetFlag(const void* block, TParmRef f);
void SetFlag(void* block, TParmRef f, unsigned char v);
// kParmInt16 and kParmInt32 fields.
ASInt32 GetInteger(const void* block, TParmRef f);
void SetInteger(void* block, TParmRef f, ASInt32 v);
// kParmText and kParmName fields as zero-terminated text (kTextFieldSize
// bytes). Setting a name of more than 63 bytes gives kFSBadNameErr and
// changes nothing; a longer text is cut where a character ends.
void GetText(const void* block, TParmRef f, char* text);
ASErr SetText(void* block, TParmRef f, const char* text);

// The block of the dialog whose user data holds it (the parameter dialog).
char* DialogBlock(ADMDialogRef dialog);

// Front-end steps shared by every filter.
ASErr job_get_parms(AIFilterMessage* message);
ASErr go_job(AIFilterMessage* message);
ASErr GetActionSetObj(AIFilterMessage* message, AIArtHandle* art);
// kUndrawableErr, with the error dialog's message naming the value, when a
// user value of the block is one no filter can draw, or a bar width reduction
// that leaves the narrowest bar no width.
ASErr CheckDrawableValues(AIFilterMessage* message);
