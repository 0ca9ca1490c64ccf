// The action manager: parameter types and values through the suite, events
// registered by a plug-in, recording, replay and playback into the plug-in.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "AIActionManager.h"
#include "ActionManager.h"
#include "Filters.h"
#include "ProbeHost.h"

namespace {

using quennet_test::ProbeHost;

// Keys for types and values the tests build themselves; the tests set kB before kA, so a list kept
// in insertion order shows kB first.
constexpr ActionParamKeyID kA = AS_HOST_CODE('a', 'a', '0', '1');
constexpr ActionParamKeyID kB = AS_HOST_CODE('a', 'a', '0', '2');
// A code the probe is told to return; the tests expect it back unchanged from PlayActionEvent and
// from a filter run, so the plug-in's own result is seen to pass straight through the host.
constexpr ASErr kPluginCode = AS_MEMORY_CODE('C', 'H', 'A', 'R');

// gtest builds a new fixture for each test, so the probe's g().count and its received list start
// empty in every test; the absolute counts and received(0) indexes below rely on this.
class ActionsTest : public ProbeHost {
 protected:
  // Member initializers run after the ProbeHost base, so host_ already exists when the suite table
  // and the manager are fetched.
  const AIActionManagerSuite& am =
      suite<AIActionManagerSuite>(kAIActionManagerSuite, kAIActionManagerSuiteVersion);
  // The host's own manager, used to inspect what the suite cannot show (types, values, live
  // counts) and to start and stop recording.
  host::ActionManager& actions = host_.actions();

  // EXPECT rather than ASSERT, so a failure is reported but the test still gets back whatever ref
  // was written, possibly null.
  AIActionParamValueRef newValue() {
    AIActionParamValueRef v = nullptr;
    EXPECT_EQ(am.AINewActionParamValue(&v), 0);
    EXPECT_NE(v, nullptr);
    return v;
  }
  // A value holding the probe's four keys.
  AIActionParamValueRef probeValue(AIReal r, bool b, ASInt32 i, const char* s) {
    // The setters' results are not checked here; tests that need a missing key build their values
    // by hand instead.
    AIActionParamValueRef v = newValue();
    am.AIActionSetReal(v, kProbeKeyReal, r);
    am.AIActionSetBoolean(v, kProbeKeyBool, b);
    am.AIActionSetInteger(v, kProbeKeyInteger, i);
    am.AIActionSetString(v, kProbeKeyString, s);
    return v;
  }
  // One run of the probe's filter, as the Filter menu does it.
  ASErr runProbeFilter(AIReal r, bool b, ASInt32 i, const char* s) {
    // Loads the probe's globals with the values it will put into its parameter value; while
    // recording, that value becomes a recorded step. s must fit in recordText.
    g().recordReal = r;
    g().recordFlag = b;
    g().recordInteger = i;
    std::strcpy(g().recordText, s);
    return host_.filters().run(g().filter);
  }
};

TEST_F(ActionsTest, RegisteredEventKeepsItsKeysAfterThePluginDeletesTheType) {
  ASSERT_EQ(g().startupResult, 0);
  const host::ActionEvent* e = actions.event(kProbeEvent);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->plugin, probe_);
  EXPECT_EQ(e->displayName, "Probe event");
  EXPECT_EQ(e->version, 1);
  struct Expected {
    ActionParamKeyID key;
    const char* name;
    ActionParamTypeID type;
    bool shown;
  };
  const Expected expected[] = {
      {kProbeKeyReal, "Real", actionTypeReal, true},
      {kProbeKeyBool, "Flag", actionTypeBool, true},
      {kProbeKeyInteger, "Integer", actionTypeInteger, true},
      {kProbeKeyString, "Memo", actionTypeString, false},
  };
  ASSERT_EQ(e->parameters.keys.size(), std::size(expected));
  for (size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(e->parameters.keys[i].key, expected[i].key);
    EXPECT_EQ(e->parameters.keys[i].name, expected[i].name);
    EXPECT_EQ(e->parameters.keys[i].type, expected[i].type);
    EXPECT_EQ(e->parameters.keys[i].shown, expected[i].shown);
  }
  // The probe has already deleted the type it registered the event with, yet the event keeps all
  // four keys, so registration copies them rather than holding the type.
  EXPECT_EQ(actions.liveTypes(), 0u);
  ASSERT_EQ(actions.eventsOf(probe_).size(), 1u);
}

TEST_F(ActionsTest, TypeKeysKeepOrderAndRefuseUnknownTypeIds) {
  AIActionParamTypeRef t = nullptr;
  ASSERT_EQ(am.AINewActionParamType(&t), 0);
  // Setting an existing key replaces its name and type but keeps its place: kB stays first even
  // after being set again below.
  EXPECT_EQ(am.AIActionSetTypeKey(t, kB, "b", actionTypeBool, 1), 0);
  EXPECT_EQ(am.AIActionSetTypeKey(t, kA, "a", actionTypeReal, 0), 0);
  EXPECT_EQ(am.AIActionSetTypeKey(t, kB, "b2", actionTypeString, 0), 0);  // replaced in place
  // Both refused calls ask for shown = 1, and kA is still not shown afterwards, so a refused call
  // leaves the key as it was.
  EXPECT_EQ(am.AIActionSetTypeKey(t, kA, "x", AS_HOST_CODE('f', 'l', 'o', 't'), 1),
            kHostBadParameterErr);
  EXPECT_EQ(am.AIActionSetTypeKey(t, kA, nullptr, actionTypeReal, 1), kHostBadParameterErr);
  const host::ParamType& type = actions.type(t);
  ASSERT_EQ(type.keys.size(), 2u);
  EXPECT_EQ(type.keys[0].key, kB);
  EXPECT_EQ(type.keys[0].name, "b2");
  EXPECT_EQ(type.keys[0].type, static_cast<ActionParamTypeID>(actionTypeString));
  EXPECT_EQ(type.keys[1].key, kA);
  EXPECT_FALSE(type.keys[1].shown);
  EXPECT_EQ(am.AIDeleteActionParamType(t), 0);
}

TEST_F(ActionsTest, EventNamesAreTakenOnce) {
  // A taken name is refused whether the probe or the host holds it, and the first registration
  // keeps its display name.
  EXPECT_EQ(am.RegisterActionEvent(kProbeEvent, "again", 1, 0, nullptr, probe_, nullptr, nullptr),
            kHostBadParameterErr);
  EXPECT_EQ(am.RegisterActionEvent(host::kCloseDocumentEvent, "mine", 1, 0, nullptr, probe_,
                                   nullptr, nullptr),
            kHostBadParameterErr);
  EXPECT_EQ(actions.event(kProbeEvent)->displayName, "Probe event");
  // An event must have a plug-in of this host to go to.
  int local = 0;
  // A pointer to stack memory, which is no plug-in the host knows.
  auto* stranger = reinterpret_cast<SPPluginRef>(&local);
  EXPECT_EQ(am.RegisterActionEvent("Other", "", 1, 0, nullptr, stranger, nullptr, nullptr),
            kHostBadParameterErr);
  EXPECT_EQ(am.RegisterActionEvent("Other", "", 1, 0, nullptr, nullptr, nullptr, nullptr),
            kHostBadParameterErr);
  EXPECT_EQ(am.RegisterActionEvent("Other", "Other", 1, 0, nullptr, probe_, nullptr, nullptr), 0);
  // The probe's own event plus "Other".
  EXPECT_EQ(actions.eventsOf(probe_).size(), 2u);
}

TEST_F(ActionsTest, ValueGettersReturnWhatWasSetAndLeaveTheOutputOnFailure) {
  AIActionParamValueRef v = newValue();
  ASSERT_EQ(am.AIActionSetReal(v, AS_HOST_CODE('r', 'e', 'a', 'l'), -0.5f), 0);
  // A boolean set to 2 reads back as 1 (see the check below), so the stored value is reduced to 0
  // or 1.
  ASSERT_EQ(am.AIActionSetBoolean(v, AS_HOST_CODE('b', 'o', 'o', 'l'), 2), 0);
  ASSERT_EQ(am.AIActionSetInteger(v, AS_HOST_CODE('l', 'o', 'n', 'g'), -32768), 0);
  ASSERT_EQ(am.AIActionSetString(v, AS_HOST_CODE('s', 't', 'r', 'n'), "\x8D\xB6\x89\x45"), 0);
  ASSERT_EQ(am.AIActionSetReal(v, AS_HOST_CODE('n', 'a', 'n', ' '), NAN), 0);

  // Each getter on each key: its own key reads, the others are of another
  // type, and a key nobody set is missing.
  const ActionParamKeyID keys[] = {
      AS_HOST_CODE('r', 'e', 'a', 'l'), AS_HOST_CODE('b', 'o', 'o', 'l'),
      AS_HOST_CODE('l', 'o', 'n', 'g'), AS_HOST_CODE('s', 't', 'r', 'n'),
      AS_HOST_CODE('n', 'o', 'n', 'e')};
  for (int getter = 0; getter < 4; ++getter) {
    for (int k = 0; k < 5; ++k) {
      SCOPED_TRACE("getter " + std::to_string(getter) + " key " + std::to_string(k));
      // Key k and getter k share a type, so only the diagonal succeeds; key 4 was never set. For
      // example, the integer getter (2) on key 0 gives kHostWrongTypeErr and leaves i at 12345.
      ASErr expected = k == getter ? 0 : k == 4 ? kHostNoSuchKeyErr : kHostWrongTypeErr;
      AIReal r = 99.f;
      ASBoolean b = 0xAA;
      ASInt32 i = 12345;
      char s[16] = "untouched";
      ASErr e = getter == 0   ? am.AIActionGetReal(v, keys[k], &r)
                : getter == 1 ? am.AIActionGetBoolean(v, keys[k], &b)
                : getter == 2 ? am.AIActionGetInteger(v, keys[k], &i)
                              : am.AIActionGetString(v, keys[k], s, sizeof s);
      EXPECT_EQ(e, expected);
      // Every output is reset each round, so each check sees only this call's effect: written on
      // success, untouched otherwise.
      EXPECT_EQ(r, getter == 0 && !e ? -0.5f : 99.f);
      EXPECT_EQ(b, getter == 1 && !e ? 1 : 0xAA);
      EXPECT_EQ(i, getter == 2 && !e ? -32768 : 12345);
      EXPECT_STREQ(s, getter == 3 && !e ? "\x8D\xB6\x89\x45" : "untouched");
    }
  }
  AIReal nan = 0;
  EXPECT_EQ(am.AIActionGetReal(v, AS_HOST_CODE('n', 'a', 'n', ' '), &nan), 0);
  EXPECT_TRUE(std::isnan(nan));
  EXPECT_EQ(am.AIDeleteActionParamValue(v), 0);
}

TEST_F(ActionsTest, StringIsCutToTheBufferAndValuesKeepInsertionOrder) {
  AIActionParamValueRef v = newValue();
  ASSERT_EQ(am.AIActionSetString(v, kB, "abcdef"), 0);
  ASSERT_EQ(am.AIActionSetReal(v, kA, 1.f), 0);
  // kB now holds an integer in its old place, so reading it as a string below is a type error, not
  // a missing key.
  ASSERT_EQ(am.AIActionSetInteger(v, kB, 3), 0);  // replaces, keeps its place
  char s[4];
  EXPECT_EQ(am.AIActionGetString(v, kB, s, sizeof s), kHostWrongTypeErr);
  ASSERT_EQ(am.AIActionSetString(v, kB, "abcdef"), 0);
  // With a 4-byte buffer, "abcdef" comes back as "abc": at most size - 1 bytes plus the
  // terminator.
  EXPECT_EQ(am.AIActionGetString(v, kB, s, sizeof s), 0);
  EXPECT_STREQ(s, "abc");
  EXPECT_EQ(am.AIActionGetString(v, kB, s, 0), kHostBadParameterErr);
  const host::ParamValue& pv = actions.value(v);
  ASSERT_EQ(pv.entries.size(), 2u);
  EXPECT_EQ(pv.entries[0].key, kB);
  EXPECT_EQ(pv.entries[1].key, kA);
  am.AIDeleteActionParamValue(v);
}

TEST_F(ActionsTest, DeadForeignAndNullRefsAreRefused) {
  AIActionParamValueRef dead = newValue();
  ASSERT_EQ(am.AIDeleteActionParamValue(dead), 0);
  AIActionParamTypeRef deadType = nullptr;
  ASSERT_EQ(am.AINewActionParamType(&deadType), 0);
  ASSERT_EQ(am.AIDeleteActionParamType(deadType), 0);
  AIActionParamTypeRef type = nullptr;
  ASSERT_EQ(am.AINewActionParamType(&type), 0);
  AIActionParamValueRef live = newValue();  // made after the dead ones: no reuse

  int local = 0;
  // A null ref, a deleted one, a ref of the other kind and a pointer to stack memory; each must be
  // refused with the output left as it was.
  const AIActionParamValueRef badValues[] = {nullptr, dead,
                                             reinterpret_cast<AIActionParamValueRef>(type),
                                             reinterpret_cast<AIActionParamValueRef>(&local)};
  for (AIActionParamValueRef v : badValues) {
    AIReal r = 1.f;
    char s[8] = "x";
    EXPECT_EQ(am.AIActionGetReal(v, kA, &r), kHostBadParameterErr);
    EXPECT_EQ(r, 1.f);
    EXPECT_EQ(am.AIActionSetReal(v, kA, 2.f), kHostBadParameterErr);
    EXPECT_EQ(am.AIActionGetString(v, kA, s, sizeof s), kHostBadParameterErr);
    EXPECT_EQ(am.AIActionSetString(v, kA, "y"), kHostBadParameterErr);
    EXPECT_EQ(am.AIDeleteActionParamValue(v), kHostBadParameterErr);
  }
  const AIActionParamTypeRef badTypes[] = {nullptr, deadType,
                                           reinterpret_cast<AIActionParamTypeRef>(live),
                                           reinterpret_cast<AIActionParamTypeRef>(&local)};
  for (AIActionParamTypeRef t : badTypes) {
    EXPECT_EQ(am.AIActionSetTypeKey(t, kA, "a", actionTypeReal, 1), kHostBadParameterErr);
    EXPECT_EQ(am.AIDeleteActionParamType(t), kHostBadParameterErr);
    // A null type is skipped here because registration accepts it as no parameters, as the earlier
    // registration of "Other" shows.
    if (t) {
      EXPECT_EQ(am.RegisterActionEvent("E", "", 1, 0, nullptr, probe_, nullptr, t),
                kHostBadParameterErr);
    }
  }
  EXPECT_EQ(actions.event("E"), nullptr);
  EXPECT_EQ(am.RecordActionEvent(kProbeEvent, kDialogOn, dead), kHostBadParameterErr);
  EXPECT_EQ(am.PlayActionEvent(kProbeEvent, kDialogOff, dead), kHostBadParameterErr);
  // None of the refused calls reached the plug-in.
  EXPECT_EQ(g().count, 0);
}

TEST_F(ActionsTest, NewRefsCanBeMadeToComeBackNull) {
  // The next new value comes back null with a success code; v is seeded with 1 so the test sees
  // the null actually written.
  actions.nullNextValue();
  AIActionParamValueRef v = reinterpret_cast<AIActionParamValueRef>(1);
  EXPECT_EQ(am.AINewActionParamValue(&v), 0);
  EXPECT_EQ(v, nullptr);
  actions.nullNextType();
  AIActionParamTypeRef t = reinterpret_cast<AIActionParamTypeRef>(1);
  EXPECT_EQ(am.AINewActionParamType(&t), 0);
  EXPECT_EQ(t, nullptr);
  am.AINewActionParamValue(&v);
  EXPECT_NE(v, nullptr);  // one shot
}

TEST_F(ActionsTest, PlayDispatchesToThePluginWithTheDialogFlag) {
  const struct {
    ActionDialogStatus status;
    ASBoolean flag;
  } cases[] = {{kDialogNone, 0}, {kDialogOn, 1}, {kDialogPartialOn, 0}, {kDialogOff, 0}};
  AIActionParamValueRef v = probeValue(12.5f, true, -7, "\x83\x52\x81\x5B\x83\x68");  // コード
  g().doActionResult = kPluginCode;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.status);
    int before = g().count;
    EXPECT_EQ(am.PlayActionEvent(kProbeEvent, c.status, v), kPluginCode);
    ASSERT_EQ(g().count, before + 1);
    const ProbeReceived& r = received(before);
    EXPECT_STREQ(r.caller, kActionCaller);
    EXPECT_STREQ(r.selector, kDoActionSelector);
    EXPECT_EQ(r.showDialog, c.flag);
    // 0 means the probe read all four keys from the played value.
    EXPECT_EQ(r.readResult, 0);
    EXPECT_EQ(r.real, 12.5f);
    EXPECT_EQ(r.flag, 1);
    EXPECT_EQ(r.integer, -7);
    EXPECT_STREQ(r.text, "\x83\x52\x81\x5B\x83\x68");
    EXPECT_FALSE(r.inRecordMode);
  }
  // An unknown event reaches no plug-in: the count stays at one dispatch per case.
  EXPECT_EQ(am.PlayActionEvent("Quennet_NoSuch_CS3", kDialogOff, v), kHostNoSuchEventErr);
  EXPECT_EQ(g().count, 4);
  am.AIDeleteActionParamValue(v);
}

TEST_F(ActionsTest, PlayedValueLacksAKey) {
  AIActionParamValueRef v = newValue();
  am.AIActionSetReal(v, kProbeKeyReal, 1.f);
  am.AIActionSetBoolean(v, kProbeKeyBool, 0);
  // The probe stops at the first key it cannot read and returns its code.
  EXPECT_EQ(am.PlayActionEvent(kProbeEvent, kDialogOff, v), kHostNoSuchKeyErr);
  EXPECT_EQ(received(0).readResult, kHostNoSuchKeyErr);
  // A null value is played rather than refused; the probe then fails at its first key, as it would
  // on an empty value.
  EXPECT_EQ(am.PlayActionEvent(kProbeEvent, kDialogOff, nullptr), kHostNoSuchKeyErr);
  am.AIDeleteActionParamValue(v);
}

TEST_F(ActionsTest, ThePluginGetsALentCopyItCannotDelete) {
  AIActionParamValueRef v = probeValue(1.f, false, 2, "memo");
  size_t before = actions.liveValues();
  // Tells the probe to try deleting the value it receives; the refusal code it records shows the
  // host kept ownership.
  g().deleteHostValue = 1;
  EXPECT_EQ(am.PlayActionEvent(kProbeEvent, kDialogOff, v), 0);
  EXPECT_EQ(g().deleteHostValueResult, kHostBadParameterErr);
  EXPECT_EQ(actions.liveValues(), before);  // the lent copy is gone again
  char s[8];
  // The caller's own value is still intact after playback.
  EXPECT_EQ(am.AIActionGetString(v, kProbeKeyString, s, sizeof s), 0);
  am.AIDeleteActionParamValue(v);
}

TEST_F(ActionsTest, CloseDocumentRunsTheHostHookAlsoFromInsideAPlugin) {
  // With no close hook set, closing reports that there is no document.
  EXPECT_EQ(am.PlayActionEvent(host::kCloseDocumentEvent, kDialogOff, nullptr), kHostNoDocumentErr);
  int closed = 0;
  // The first close succeeds and any later one reports no document, so the nested close below can
  // be told apart by its result.
  host_.documentHooks().closeDocument = [&] {
    ++closed;
    return closed == 1 ? ASErr{0} : kHostNoDocumentErr;
  };
  AIActionParamValueRef empty = newValue();
  EXPECT_EQ(am.PlayActionEvent(host::kCloseDocumentEvent, kDialogOff, empty), 0);
  EXPECT_EQ(closed, 1);

  // Played by a plug-in while its own playback is under way.
  AIActionParamValueRef v = probeValue(0.f, false, 0, "");
  std::strcpy(g().playFromDoAction, host::kCloseDocumentEvent);
  // The probe plays close-document from inside its do-action; the hook's error reaches the probe
  // as its nested result, while the outer play still returns 0.
  EXPECT_EQ(am.PlayActionEvent(kProbeEvent, kDialogOff, v), 0);
  EXPECT_EQ(closed, 2);
  EXPECT_EQ(g().nestedPlayResult, kHostNoDocumentErr);
  am.AIDeleteActionParamValue(v);
  am.AIDeleteActionParamValue(empty);
}

TEST_F(ActionsTest, APluginCanPlayItsOwnEventFromInsideItsPlayback) {
  AIActionParamValueRef v = probeValue(3.f, true, 4, "inner");
  std::strcpy(g().playFromDoAction, kProbeEvent);
  g().doActionResult = kPluginCode;
  EXPECT_EQ(am.PlayActionEvent(kProbeEvent, kDialogOn, v), kPluginCode);
  EXPECT_EQ(g().nestedPlayResult, kPluginCode);
  // One outer and one nested dispatch: the nested play does not recurse again, and it runs with
  // the dialog off.
  ASSERT_EQ(g().count, 2);
  EXPECT_EQ(received(0).showDialog, 1);
  EXPECT_EQ(received(1).showDialog, 0);
  EXPECT_STREQ(received(1).text, "inner");
  am.AIDeleteActionParamValue(v);
}

TEST_F(ActionsTest, RecordingKeepsStepsInOrderAsCopies) {
  EXPECT_FALSE(am.InRecordMode());
  // This run precedes startRecording, so it is absent from the two recorded steps.
  ASSERT_EQ(runProbeFilter(1.5f, true, 1, "first \x8D\xB6"), 0);  // not recording
  actions.startRecording();
  EXPECT_TRUE(am.InRecordMode());
  ASSERT_EQ(runProbeFilter(2.5f, false, 2, "second"), 0);
  g().goResult = kPluginCode;  // a failed run still records itself
  ASSERT_EQ(runProbeFilter(3.5f, true, 3, "third \x89\x45"), kPluginCode);
  const host::RecordedAction& action = actions.stopRecording();
  EXPECT_FALSE(am.InRecordMode());
  // The probe deleted each value right after recording it.
  EXPECT_EQ(actions.liveValues(), 0u);

  ASSERT_EQ(action.steps.size(), 2u);
  EXPECT_EQ(action.steps[0].event, kProbeEvent);
  // The recorded step keeps the dialog status the probe recorded it with.
  EXPECT_EQ(action.steps[0].status, kDialogOn);
  EXPECT_EQ(action.steps[0].value.get<float>(kProbeKeyReal), 2.5f);
  EXPECT_EQ(action.steps[1].value.get<std::string>(kProbeKeyString), "third \x89\x45");
  // stopRecording also stores the action in the manager's list, which replay draws from here.
  ASSERT_EQ(actions.actions().size(), 1u);

  int before = g().count;
  EXPECT_EQ(actions.replay(actions.actions()[0]), 0);
  ASSERT_EQ(g().count, before + 2);
  const ProbeReceived& a = received(before);
  const ProbeReceived& b = received(before + 1);
  EXPECT_STREQ(a.selector, kDoActionSelector);
  EXPECT_EQ(a.real, 2.5f);
  EXPECT_EQ(a.flag, 0);
  EXPECT_EQ(a.integer, 2);
  EXPECT_STREQ(a.text, "second");
  EXPECT_EQ(a.showDialog, 0);  // steps replay unattended unless switched on
  EXPECT_EQ(b.real, 3.5f);
  EXPECT_EQ(b.flag, 1);
  EXPECT_EQ(b.integer, 3);
  EXPECT_STREQ(b.text, "third \x89\x45");
}

TEST_F(ActionsTest, ReplayStopsAtTheFirstFailingStepAndHonoursTheDialogSwitch) {
  actions.startRecording();
  ASSERT_EQ(runProbeFilter(1.f, false, 1, "a"), 0);
  ASSERT_EQ(runProbeFilter(2.f, false, 2, "b"), 0);
  actions.stopRecording();
  host::RecordedAction& action = actions.actions().back();
  // Switches the dialog on for the first step only, to see replay honour it.
  action.steps[0].showDialog = true;

  int before = g().count;
  g().doActionResult = kCanceledErr;
  EXPECT_EQ(actions.replay(action), kCanceledErr);
  // The cancelled first step ends the replay: the second step is never dispatched.
  ASSERT_EQ(g().count, before + 1);
  EXPECT_EQ(received(before).showDialog, 1);
  EXPECT_EQ(received(before).integer, 1);
}

TEST_F(ActionsTest, RecordModeHoldsDuringPlaybackSoPlayedRunsRecordToo) {
  actions.startRecording();
  ASSERT_EQ(runProbeFilter(5.f, true, 5, "x"), 0);
  const host::RecordedAction first = actions.stopRecording();
  ASSERT_EQ(first.steps.size(), 1u);

  actions.startRecording();
  EXPECT_EQ(actions.replay(first), 0);
  EXPECT_STREQ(received(2).selector, kDoActionSelector);
  // The played step saw record mode still on, so the probe recorded it again, which is why the
  // second recording has a step.
  EXPECT_TRUE(received(2).inRecordMode);
  const host::RecordedAction& second = actions.stopRecording();
  ASSERT_EQ(second.steps.size(), 1u);
  EXPECT_EQ(second.steps[0].value.get<float>(kProbeKeyReal), 5.f);
  EXPECT_EQ(second.steps[0].value.get<std::string>(kProbeKeyString), "x");
  EXPECT_EQ(actions.actions().size(), 2u);
}

TEST_F(ActionsTest, RecordingOnlyWhileRecordingAndOnlyKnownEvents) {
  AIActionParamValueRef v = newValue();
  // Outside recording the call succeeds but records nothing; the single step counted below comes
  // from the null-valued call.
  EXPECT_EQ(am.RecordActionEvent(kProbeEvent, kDialogOn, v), 0);
  actions.startRecording();
  EXPECT_EQ(am.RecordActionEvent("Quennet_NoSuch_CS3", kDialogOn, v), kHostNoSuchEventErr);
  EXPECT_EQ(am.RecordActionEvent(kProbeEvent, kDialogOn, nullptr), 0);
  EXPECT_EQ(actions.stopRecording().steps.size(), 1u);
  am.AIDeleteActionParamValue(v);
}

TEST_F(ActionsTest, EventsGoWithTheirPlugin) {
  // Shutting plug-ins down removes their events, while the host's own close-document event stays
  // registered.
  host_.shutdownPlugins();
  EXPECT_EQ(actions.event(kProbeEvent), nullptr);
  EXPECT_NE(actions.event(host::kCloseDocumentEvent), nullptr);
  EXPECT_EQ(am.PlayActionEvent(kProbeEvent, kDialogOff, nullptr), kHostNoSuchEventErr);
}

}  // namespace
