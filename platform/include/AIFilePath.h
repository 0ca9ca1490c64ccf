/* "AI File Path Suite" v1002: the host's file system as the plug-ins see it.
 * Files are named by Mac file specs (volume, parent folder id, name)
 * and file-system references; the host maps both onto its own paths. The
 * Carbon File Manager calls of the SDK helpers come through here. Functions
 * are only ever added at the end of the table. */
#ifndef QUENNET_AIFILEPATH_H
#define QUENNET_AIFILEPATH_H

#include "ASTypes.h"

#ifdef __cplusplus
extern "C" {
#endif

#define kAIFilePathSuite "AI File Path Suite"
#define kAIFilePathSuiteVersion 1002

/* A file or folder named by the folder it lies in and its name: a
 * length-prefixed name of at most 63 bytes in the platform encoding.
 * Folder id 0 is the folder the host was started in; an empty name names
 * the folder itself. */
typedef struct SPPlatformFileSpecification {
  ASInt16 vRefNum;
  ASInt32 parID;
  unsigned char name[64];
} SPPlatformFileSpecification;
typedef SPPlatformFileSpecification FSSpec;

/* A reference to a file or folder that exists (or existed when it was made). */
typedef struct FSRef {
  unsigned char hidden[80];
} FSRef;

typedef int16_t OSErr;
typedef int16_t FSIORefNum;

/* The File Manager's result codes the host gives. */
#define kFSDiskFullErr (-34)  /* dskFulErr */
#define kFSNoVolumeErr (-35)  /* nsvErr */
#define kFSIOErr (-36)        /* ioErr */
#define kFSBadNameErr (-37)   /* bdNamErr: not a usable name */
#define kFSEOFErr (-39)       /* eofErr: the read reached the end of the file */
#define kFSNotFoundErr (-43)  /* fnfErr */
#define kFSBusyErr (-47)      /* fBsyErr: open, or a folder that is not empty */
#define kFSDupNameErr (-48)   /* dupFNErr: the name exists already */
#define kFSParamErr (-50)     /* paramErr */
#define kFSBadForkErr (-51)   /* rfNumErr: no such open fork */
#define kFSPermErr (-54)      /* permErr: the file system refuses the access */
#define kFSNoFolderErr (-120) /* dirNFErr: no such folder */
#define kFSNotAFileErr (-1302)

/* Fork permissions and position modes of the fork calls. */
#define fsRdPerm 1
#define fsWrPerm 2
#define fsRdWrPerm 3
#define fsAtMark 0
#define fsFromStart 1
#define fsFromLEOF 2
#define fsFromMark 3

/* Every function returns 0 or one of the codes above (or a host code such as
 * an injected failure). Names in UTF-16 count units; paths are POSIX paths in
 * UTF-16. */
typedef struct AIFilePathSuite {
  ASErr (*Reserved)(void); /* never called */

  /* The full path a file spec names; the object need not exist, its
   * folder must be known. Writes at most capacity units and the full length
   * into *length (path may be null to ask for the length). */
  ASErr (*PathFromSpec)(const SPPlatformFileSpecification* spec, ASUnicode* path, ASInt32 capacity,
                        ASInt32* length);
  /* The file spec of a path: its folder's id and its name; kFSBadNameErr
   * when the name does not fit 63 bytes of the platform encoding. */
  ASErr (*SpecFromPath)(const ASUnicode* path, ASInt32 length, SPPlatformFileSpecification* spec);
  /* A reference to the object at the path; kFSNotFoundErr if there is none. */
  ASErr (*RefFromPath)(const ASUnicode* path, ASInt32 length, FSRef* ref);

  /* The Carbon File Manager calls. */
  ASErr (*MakeRefFromSpec)(const SPPlatformFileSpecification* spec, FSRef* ref);
  ASErr (*MakeRefUnicode)(const FSRef* parent, ASInt32 nameLength, const ASUnicode* name,
                          FSRef* ref);
  ASErr (*DeleteObject)(const FSRef* ref);
  /* kFSDupNameErr when the name exists. */
  ASErr (*CreateFileUnicode)(const FSRef* parent, ASInt32 nameLength, const ASUnicode* name,
                             FSRef* ref);
  /* Renames within the folder; kFSDupNameErr when the new name exists. */
  ASErr (*RenameUnicode)(const FSRef* ref, ASInt32 nameLength, const ASUnicode* name,
                         FSRef* newRef);
  /* Only the data fork (a fork name of length 0) exists. */
  ASErr (*OpenFork)(const FSRef* ref, ASInt32 forkNameLength, const ASUnicode* forkName,
                    ASInt32 permissions, FSIORefNum* fork);
  /* kFSEOFErr whenever fewer bytes than asked for were read, with *actual
   * holding the bytes that were. */
  ASErr (*ReadFork)(FSIORefNum fork, ASInt32 positionMode, int64_t offset, uint32_t request,
                    void* buffer, uint32_t* actual);
  ASErr (*WriteFork)(FSIORefNum fork, ASInt32 positionMode, int64_t offset, uint32_t request,
                     const void* buffer, uint32_t* actual);
  ASErr (*CloseFork)(FSIORefNum fork);
  /* Swaps the contents of two files in one step, so that a reader of either
   * name sees one whole file or the other. */
  ASErr (*ExchangeObjects)(const FSRef* ref1, const FSRef* ref2);
  /* Opens a write fork whose content takes the place of the file `name` in
   * the folder when CloseFork closes it; until then no one sees it, and a
   * failing CloseFork leaves the former file. The file it replaces keeps its
   * permissions, owner and group; a symbolic link is written through; a
   * device or a FIFO is written in place; a folder or a socket is refused
   * (kFSNotAFileErr, kFSIOErr) and an existing file this user may not write
   * too (kFSPermErr). The host says why on its transcript. */
  ASErr (*OpenReplacementFork)(const FSRef* parent, ASInt32 nameLength, const ASUnicode* name,
                               FSIORefNum* fork);
  /* Closes a fork without putting its replacement in place. */
  ASErr (*DiscardFork)(FSIORefNum fork);
} AIFilePathSuite;

#ifdef __cplusplus
}
#endif

#endif
