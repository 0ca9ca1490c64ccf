/* "AI Notifier Suite" v1002: subscriptions to what happens in the host. */
#ifndef QUENNET_AINOTIFIER_H
#define QUENNET_AINOTIFIER_H

#include "ASTypes.h"
#include "SPMessages.h"

#ifdef __cplusplus
extern "C" {
#endif

#define kAINotifierSuite "AI Notifier Suite"
#define kAINotifierSuiteVersion 1002

/* The notifier types this host sends. */
#define kAIApplicationStartedNotifier "AI Application Started Notifier"
#define kAIArtSelectionChangedNotifier "AI Art Selection Changed Notifier"
#define kAIArtPropertiesChangedNotifier "AI Art Properties Changed Notifier"
#define kAIDocumentClosedNotifier "AI Document Closed Notifier"
#define kAIDocumentChangedNotifier "AI Document Changed Notifier"

typedef struct AINotifierSuite {
  /* Subscribes self to notifications of the type: each one arrives as
   * "AI Notifier"/"AI Notify" with *notifier in the message. Notifications are
   * sent once the host event that caused them is over (never inside the
   * plug-in call that made the change), one per type however many changes.
   * kHostBadParameterErr for a type the host does not send. */
  ASErr (*AddNotifier)(SPPluginRef self, const char* name, const char* type,
                       AINotifierHandle* notifier);
} AINotifierSuite;

#ifdef __cplusplus
}
#endif

#endif
