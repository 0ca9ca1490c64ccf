/* "AI Menu Suite" v1007: menu items and groups. */
#ifndef QUENNET_AIMENU_H
#define QUENNET_AIMENU_H

#include "ASTypes.h"
#include "SPMessages.h"

#ifdef __cplusplus
extern "C" {
#endif

#define kAIMenuSuite "AI Menu Suite"
#define kAIMenuSuiteVersion 1007

typedef struct _AIMenuGroup* AIMenuGroup;

/* Groups the host owns. */
#define kAboutMenuGroup "About" /* the host's about-plug-ins menu */
#define kToolPalettesMenuGroup "Tool Palettes"
#define kFilterMenuGroup "Filter"

/* AddMenuItem options */
#define kMenuItemNoOptions 0
#define kMenuItemWantsUpdateOption 1 /* the owner receives "AI Menu"/"AI Update" */

/* UpdateMenuItemAutomatically action */
#define kAutoEnableMenuItemAction 1

typedef struct AIMenuSuite {
  /* Adds an item owned by self to an existing group. itemName must be unique in
   * the host; text is a length-prefixed platform string (at most 255 bytes).
   * kHostBadParameterErr for an unknown group or a name already taken. */
  ASErr (*AddMenuItem)(SPPluginRef self, const char* itemName, const char* groupName,
                       const unsigned char* text, ASInt32 options, AIMenuItemHandle* item);
  /* Makes a new group named groupName that opens as a submenu of parentItem.
   * kHostBadParameterErr when a group of that name exists already. */
  ASErr (*AddMenuGroupAsSubMenu)(const char* groupName, ASInt32 options,
                                 AIMenuItemHandle parentItem, AIMenuGroup* group);
  /* The group of that name; kHostBadParameterErr when there is none. */
  ASErr (*GetMenuGroupByName)(const char* groupName, AIMenuGroup* group);
  /* Sets an item's text (zero-terminated platform string). */
  ASErr (*SetItemText)(AIMenuItemHandle item, const char* text);
  /* Lets the host enable the item by the state of the document: action 1 with
   * the criteria as the filters and tools pass them. */
  ASErr (*UpdateMenuItemAutomatically)(AIMenuItemHandle item, ASInt32 action,
                                       ASInt32 ifObjectIsInArtwork, ASInt32 ifObjectIsNotInArtwork,
                                       ASInt32 ifObjectIsSelected, ASInt32 ifObjectIsNotSelected,
                                       ASInt32 ifIsTrue, ASInt32 ifIsNotTrue);
} AIMenuSuite;

#ifdef __cplusplus
}
#endif

#endif
