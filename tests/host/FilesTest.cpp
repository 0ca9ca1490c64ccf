// The host's files as a module sees them: file specs and references over
// POSIX paths, fork I/O with the File Manager's codes, ai::FilePath, and the
// file and folder dialogs answered by the dialog script.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "ADMBasic.h"
#include "DialogManager.h"
#include "FileSystem.h"
#include "Guard.h"
#include "SDKErrors.h"
#include "Files.h"
#include "Host.h"
#include "TestSupport.h"
#include "IAIFilePath.h"
#include "text/SdkSuiteGlobals.h"

namespace fs = std::filesystem;

namespace {

// "日本.tsv" in Shift-JIS, and in UTF-8 as it lies on disk.
const std::string kSjisName = "\x93\xFA\x96\x7B.tsv";
// Specs are compared against kSjisName and filesystem paths against kUtf8Name.
const std::string kUtf8Name = "\xE6\x97\xA5\xE6\x9C\xAC.tsv";

// Each test gets a fresh folder under the system temp directory and a host whose preferences live
// in a separate TempDir. SetUp hands host_ to the SDK suite globals used by the free File Manager
// functions and ai::FilePath. TearDown clears those globals before the folder is removed.
class Files : public ::testing::Test {
 protected:
  void SetUp() override {
    // Short: a file spec holds at most 63 bytes of the folder's name.
    static int n = 0;
    // The process id plus a per-process counter keep parallel runs and successive tests apart.
    // remove_all first clears anything left by an earlier run with the same pid.
    dir_ = fs::temp_directory_path() /
           ("qn-files-" + std::to_string(::getpid()) + "-" + std::to_string(++n));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    acquireSdkSuites(host_);
  }
  void TearDown() override {
    clearSdkSuites();
    fs::remove_all(dir_);
  }

  SPPlatformFileSpecification spec(const fs::path& p) { return host_.files().specOf(p); }
  // Builds a spec by hand as a Pascal string, with the length byte in name[0] and the bytes after
  // it. Tests can thus hand the host folder ids and names it never issued. The copy is capped at
  // the 63 bytes the field holds.
  SPPlatformFileSpecification spec(ASInt32 folder, const std::string& name) {
    SPPlatformFileSpecification s{};
    s.vRefNum = host::FileSystem::kVolume;
    s.parID = folder;
    s.name[0] = static_cast<unsigned char>(name.size());
    std::memcpy(s.name + 1, name.data(), std::min<size_t>(name.size(), 63));
    return s;
  }
  // A non-zero code from FSpMakeFSRef is recorded as a failure, but the zeroed reference is still
  // returned so the test continues.
  FSRef ref(const fs::path& p) {
    FSRef r{};
    SPPlatformFileSpecification s = spec(p);
    EXPECT_EQ(FSpMakeFSRef(&s, &r), 0) << p;
    return r;
  }
  // Widens each byte to one UTF-16 unit, which is only right for ASCII text.
  static std::u16string u16(const std::string& ascii) { return {ascii.begin(), ascii.end()}; }
  // Reads the whole file as bytes; a missing file gives an empty string because the stream simply
  // fails.
  static std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  testsupport::TempDir prefsDir_;
  host::Host host_{testsupport::hostOptions(prefsDir_.path())};
  fs::path dir_;
};

// A folder id depends on the folder a path names, not its spelling: "sub/.." and a trailing slash
// give dir_'s id even though sub does not exist. The spec of a UTF-8 file name holds the Shift-JIS
// bytes, and pathOf converts them back.
TEST_F(Files, FolderIdsStayTheSameAndFileSpecsNameTheirPaths) {
  ASInt32 id = host_.files().folderId(dir_);
  EXPECT_EQ(host_.files().folderId(dir_ / "sub" / ".."), id);
  EXPECT_EQ(host_.files().folderId(dir_.string() + "/"), id);
  EXPECT_NE(host_.files().folderId(dir_ / "other"), id);

  SPPlatformFileSpecification s = spec(dir_ / kUtf8Name);
  EXPECT_EQ(s.parID, id);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(s.name + 1), s.name[0]), kSjisName);
  EXPECT_EQ(host_.files().pathOf(s), dir_ / kUtf8Name);

  // Volume 0 and folder 0: the folder the host started in.
  EXPECT_EQ(host_.files().pathOf(spec(0, "NoName")), fs::current_path() / "NoName");
  // A zero vRefNum is accepted as well as the host's own volume.
  SPPlatformFileSpecification zero = spec(0, "x");
  zero.vRefNum = 0;
  EXPECT_EQ(host_.files().pathOf(zero), fs::current_path() / "x");
  // The root has no parent: it is the root folder's own empty name.
  EXPECT_EQ(host_.files().pathOf(spec("/")), fs::path("/"));
}

TEST_F(Files, NamesThatCannotBeFilesAndUnknownFoldersAreRefused) {
  const ASInt32 id = host_.files().folderId(dir_);
  struct Case {
    const char* what;
    SPPlatformFileSpecification spec;
    ASErr code;
  };
  // Each of these alters one field of a valid spec: a volume other than the host's, and a length
  // byte of 64, one more than the name field holds.
  SPPlatformFileSpecification otherVolume = spec(id, "a");
  otherVolume.vRefNum = 3;
  SPPlatformFileSpecification tooLong = spec(id, "a");
  tooLong.name[0] = 64;
  const Case cases[] = {
      {"a slash", spec(id, "a/b"), kFSBadNameErr},
      {"dot dot", spec(id, ".."), kFSBadNameErr},
      {"a zero byte", spec(id, std::string("a\0b", 3)), kFSBadNameErr},
      {"a lone Shift-JIS lead byte", spec(id, "a\x93"), kFSBadNameErr},
      {"a length byte over 63", tooLong, kFSBadNameErr},
      {"an unknown folder id", spec(999999, "a"), kFSNoFolderErr},
      {"a negative folder id", spec(-5, "a"), kFSNoFolderErr},
      {"another volume", otherVolume, kFSNoVolumeErr},
  };
  // Both entry points must refuse every case. FSpMakeFSRef returns the listed File Manager code
  // and ai::FilePath throws ai::Error, so a bad spec reaches the disk through neither.
  for (const Case& c : cases) {
    FSRef r{};
    EXPECT_EQ(FSpMakeFSRef(&c.spec, &r), c.code) << c.what;
    EXPECT_THROW(ai::FilePath{c.spec}, ai::Error) << c.what;
  }
  // A name of 64 bytes does not fit a file spec.
  EXPECT_THROW(spec(dir_ / std::string(64, 'a')), host::HostError);
  // 63 bytes is the longest name accepted, one below the 64 that throws.
  EXPECT_NO_THROW(spec(dir_ / std::string(63, 'a')));
  // Nor does a character the platform encoding lacks (an emoji), nor one that
  // would read back as its other form (WAVE DASH comes back as FULLWIDTH
  // TILDE): the plug-in would name another file.
  const struct {
    const char* name;
    const char* says;
  } refused[] = {
      {"\xF0\x9F\x98\x80", "U+1F600"},
      {"5\xE2\x82\xAC.svg", "U+20AC (\xE2\x82\xAC)"},
      {"a\xE3\x80\x9C"
       "b",
       "would read back as \"a\xEF\xBD\x9E"
       "b\""},
  };
  // Each refusal carries kFSBadNameErr and a message naming either the code point the encoding
  // lacks or the spelling the name would read back as.
  for (const auto& r : refused) {
    try {
      spec(dir_ / r.name);
      ADD_FAILURE() << r.name;
    } catch (const host::HostError& e) {
      EXPECT_EQ(e.code, kFSBadNameErr);
      EXPECT_NE(std::string(e.what()).find(r.says), std::string::npos) << e.what();
    }
  }
}

// Names with the characters Windows adds to Shift-JIS (circled digits, the
// IBM extensions) go to the disk in UTF-8 and come back as they were.
TEST_F(Files, WindowsCharactersInNamesReachTheDiskAndComeBack) {
  const std::string utf8 = "\xE2\x91\xA0\xE3\x88\xB1\xE9\xAB\x99.tsv";  // ①㈱髙.tsv
  const std::string sjis = "\x87\x40\x87\x8A\xFB\xFC.tsv";
  // The name goes to Shift-JIS in the spec and back to the identical UTF-8 path. A spec built
  // straight from the Shift-JIS bytes reaches the same file, so both directions agree for these
  // characters.
  SPPlatformFileSpecification s = spec(dir_ / utf8);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(s.name + 1), s.name[0]), sjis);
  EXPECT_EQ(host_.files().pathOf(s), dir_ / utf8);
  EXPECT_EQ(host_.files().pathOf(spec(host_.files().folderId(dir_), sjis)), dir_ / utf8);
}

TEST_F(Files, ForksReadAndWriteWithEndOfFileOnEveryShortRead) {
  FSRef folder = ref(dir_);
  const std::u16string name = u"\u65E5\u672C.tsv";
  FSRef file{};
  // The UTF-16 name is stored on disk as its UTF-8 form.
  ASSERT_EQ(FSCreateFileUnicode(&folder, name.size(), reinterpret_cast<const UniChar*>(name.data()),
                                kFSCatInfoNone, nullptr, &file, nullptr),
            0);
  EXPECT_TRUE(fs::exists(dir_ / kUtf8Name));

  // Writes at the mark append: 200 then 100 bytes make 300, and done reports only the last write's
  // count. A write-only fork refuses reads with kFSPermErr. After the first close the refnum is
  // gone, so a second close gives kFSBadForkErr.
  FSIORefNum fork = 0;
  ASSERT_EQ(FSOpenFork(&file, 0, nullptr, fsWrPerm, &fork), 0);
  std::string content(300, 'x');
  ByteCount done = 0;
  EXPECT_EQ(FSWriteFork(fork, fsAtMark, 0, 200, content.data(), &done), 0);
  EXPECT_EQ(FSWriteFork(fork, fsAtMark, 0, 100, content.data(), &done), 0);
  EXPECT_EQ(done, 100u);
  char byte = 0;
  EXPECT_EQ(FSReadFork(fork, fsAtMark, 0, 1, &byte, &done), kFSPermErr);
  ASSERT_EQ(FSCloseFork(fork), 0);
  EXPECT_EQ(FSCloseFork(fork), kFSBadForkErr);
  EXPECT_EQ(slurp(dir_ / kUtf8Name), content);

  // Reading 300 bytes in requests of 256 gives 256, then the remaining 44 with kFSEOFErr, then 0
  // with kFSEOFErr again. A read-only fork refuses writes.
  ASSERT_EQ(FSOpenFork(&file, 0, nullptr, fsRdPerm, &fork), 0);
  char buffer[256];
  EXPECT_EQ(FSReadFork(fork, fsAtMark, 0, 256, buffer, &done), 0);
  EXPECT_EQ(done, 256u);
  EXPECT_EQ(FSReadFork(fork, fsAtMark, 0, 256, buffer, &done), kFSEOFErr);
  EXPECT_EQ(done, 44u);
  EXPECT_EQ(FSReadFork(fork, fsAtMark, 0, 256, buffer, &done), kFSEOFErr);
  EXPECT_EQ(done, 0u);
  EXPECT_EQ(FSWriteFork(fork, fsAtMark, 0, 1, buffer, &done), kFSPermErr);
  // Open: it cannot be deleted.
  EXPECT_EQ(FSDeleteObject(&file), kFSBusyErr);
  ASSERT_EQ(FSCloseFork(fork), 0);
  // openForks counts forks not yet closed, so it must be back to 0.
  EXPECT_EQ(host_.files().openForks(), 0u);
}

TEST_F(Files, CreatingLookingUpDeletingAndRenaming) {
  FSRef folder = ref(dir_);
  auto units = [](const std::u16string& s) { return reinterpret_cast<const UniChar*>(s.data()); };
  const std::u16string a = u"a.tsv", b = u"b.tsv", bad = u"x/y";
  FSRef r{};
  // Looking a name up before it exists gives kFSNotFoundErr. Creating it twice gives
  // kFSDupNameErr. A '/' in the name, or an unpaired high surrogate 0xD800, gives kFSBadNameErr.
  EXPECT_EQ(FSMakeFSRefUnicode(&folder, a.size(), units(a), kTextEncodingUnknown, &r),
            kFSNotFoundErr);
  ASSERT_EQ(FSCreateFileUnicode(&folder, a.size(), units(a), 0, nullptr, &r, nullptr), 0);
  EXPECT_EQ(FSCreateFileUnicode(&folder, a.size(), units(a), 0, nullptr, &r, nullptr),
            kFSDupNameErr);
  EXPECT_EQ(FSCreateFileUnicode(&folder, bad.size(), units(bad), 0, nullptr, &r, nullptr),
            kFSBadNameErr);
  const char16_t broken[] = {u'a', 0xD800};
  EXPECT_EQ(FSCreateFileUnicode(&folder, 2, reinterpret_cast<const UniChar*>(broken), 0, nullptr,
                                &r, nullptr),
            kFSBadNameErr);
  FSRef found{};
  ASSERT_EQ(FSMakeFSRefUnicode(&folder, a.size(), units(a), kTextEncodingUnknown, &found), 0);
  // A file is no folder to look things up in.
  EXPECT_EQ(FSMakeFSRefUnicode(&found, b.size(), units(b), kTextEncodingUnknown, &r),
            kFSNoFolderErr);
  EXPECT_EQ(FSCreateFileUnicode(&found, b.size(), units(b), 0, nullptr, &r, nullptr),
            kFSNoFolderErr);
  // A file that is not there cannot become a reference.
  SPPlatformFileSpecification missing = spec(dir_ / "missing");
  // A missing file gives kFSNotFoundErr while a missing parent folder gives kFSNoFolderErr, so the
  // two absences stay distinguishable.
  EXPECT_EQ(FSpMakeFSRef(&missing, &r), kFSNotFoundErr);
  SPPlatformFileSpecification inMissing = spec(dir_ / "nofolder" / "x");
  EXPECT_EQ(FSpMakeFSRef(&inMissing, &r), kFSNoFolderErr);

  FSRef renamed{};
  // The rename moves the file on disk and fills renamed with a reference to the new name. Deleting
  // through that reference works once; the second delete finds nothing.
  ASSERT_EQ(FSRenameUnicode(&found, b.size(), units(b), kTextEncodingUnknown, &renamed), 0);
  EXPECT_TRUE(fs::exists(dir_ / "b.tsv"));
  EXPECT_FALSE(fs::exists(dir_ / "a.tsv"));
  ASSERT_EQ(FSCreateFileUnicode(&folder, a.size(), units(a), 0, nullptr, &r, nullptr), 0);
  // Renaming onto a name already in the folder gives kFSDupNameErr, and the result pointer may be
  // null.
  EXPECT_EQ(FSRenameUnicode(&r, b.size(), units(b), kTextEncodingUnknown, nullptr), kFSDupNameErr);
  EXPECT_EQ(FSDeleteObject(&renamed), 0);
  EXPECT_FALSE(fs::exists(dir_ / "b.tsv"));
  EXPECT_EQ(FSDeleteObject(&renamed), kFSNotFoundErr);
  // A folder that is not empty stays.
  EXPECT_EQ(FSDeleteObject(&folder), kFSBusyErr);
  // A reference filled with arbitrary bytes is refused as a parameter error instead of being taken
  // as a path.
  FSRef garbage{};
  std::memset(&garbage, 0x5A, sizeof garbage);
  EXPECT_EQ(FSDeleteObject(&garbage), kFSParamErr);
}

// A replacement fork is private to its writer until it is closed: nothing
// shows in the folder, discarding it leaves the former file, closing puts it
// in place, and a file this user may not write or a folder is refused.
TEST_F(Files, AReplacementForkShowsOnlyWhenClosed) {
  FSRef folder = ref(dir_);
  auto units = [](const std::u16string& s) { return reinterpret_cast<const UniChar*>(s.data()); };
  const std::u16string name = u"out.tsv";
  std::ofstream(dir_ / "out.tsv") << "former";
  // The same sequence runs once discarding and once closing. While the fork is open, the folder
  // still holds exactly one entry and the former content, so no temporary file is visible.
  for (bool keep : {false, true}) {
    SCOPED_TRACE(keep ? "closed" : "discarded");
    FSIORefNum fork = 0;
    ASSERT_EQ(FSOpenReplacementFork(&folder, name.size(), units(name), &fork), 0);
    ByteCount done = 0;
    ASSERT_EQ(FSWriteFork(fork, fsAtMark, 0, 3, "new", &done), 0);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), {}), 1);
    EXPECT_EQ(slurp(dir_ / "out.tsv"), "former");
    EXPECT_EQ(keep ? FSCloseFork(fork) : FSDiscardFork(fork), 0);
    EXPECT_EQ(slurp(dir_ / "out.tsv"), keep ? "new" : "former");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), {}), 1);
    EXPECT_EQ(host_.files().openForks(), 0u);
  }

  fs::create_directory(dir_ / "folder");
  const std::u16string folderName = u"folder";
  FSIORefNum fork = 0;
  EXPECT_EQ(FSOpenReplacementFork(&folder, folderName.size(), units(folderName), &fork),
            kFSNotAFileErr);
  // Root ignores file modes, so the permission case runs only for other users. The file still
  // holds "new" from the closing pass, and the refused open leaves it untouched.
  if (::geteuid() != 0) {
    ::chmod((dir_ / "out.tsv").c_str(), 0444);
    EXPECT_EQ(FSOpenReplacementFork(&folder, name.size(), units(name), &fork), kFSPermErr);
    EXPECT_EQ(slurp(dir_ / "out.tsv"), "new");
  }
}

// /dev/full opens normally but fails every write for lack of space, which must come back as
// kFSDiskFullErr; the close still succeeds.
TEST_F(Files, AFullDiskGivesItsCode) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  FSRef full = ref("/dev/full");
  FSIORefNum fork = 0;
  ASSERT_EQ(FSOpenFork(&full, 0, nullptr, fsWrPerm, &fork), 0);
  ByteCount done = 0;
  EXPECT_EQ(FSWriteFork(fork, fsAtMark, 0, 3, "abc", &done), kFSDiskFullErr);
  EXPECT_EQ(FSCloseFork(fork), 0);
}

// The FilePath keeps the Shift-JIS form in its full path and name. The file was never created
// here, so GetAsFSRef throws for it, while its existing parent converts. The parent's spec maps
// back to dir_.
TEST_F(Files, FilePathGoesBetweenPathsFileSpecsAndReferences) {
  ai::FilePath file{spec(dir_ / kUtf8Name)};
  EXPECT_EQ(file.GetFullPath().as_Platform(), (dir_ / kSjisName).string());
  EXPECT_EQ(file.GetFileName().as_Platform(), kSjisName);
  FSRef r{};
  EXPECT_THROW(file.GetAsFSRef(r), ai::Error);
  EXPECT_TRUE(file.GetParent().GetAsFSRef(r));
  SPPlatformFileSpecification s{};
  file.GetParent().GetAsSPPlatformFileSpec(s);
  EXPECT_EQ(host_.files().pathOf(s), dir_);
}

// The "file" answer serves the first save dialog and "cancel" serves the open dialog. The second
// save dialog finds the script empty, is cancelled and leaves chosen as it was.
TEST_F(Files, FileDialogsTakeTheScriptsAnswersAndAreCancelledWithoutOne) {
  const ADMBasicSuite* basic = nullptr;
  ASSERT_EQ(host_.suites().acquire(kADMBasicSuite, kADMBasicSuiteVersion,
                                   reinterpret_cast<const void**>(&basic)),
            0);
  const std::string message = "\x95\xDB\x91\xB6";  // "保存" in Shift-JIS
  SPPlatformFileSpecification chosen = spec(0, "before");
  host_.dialogs().addScript("file " + (dir_ / "out.tsv").string() + ";cancel");
  EXPECT_TRUE(basic->StandardPutFileDialog(message.c_str(), nullptr, nullptr, &chosen));
  EXPECT_EQ(host_.files().pathOf(chosen), dir_ / "out.tsv");
  EXPECT_FALSE(basic->StandardGetFileDialog("open", nullptr, nullptr, nullptr, &chosen));
  EXPECT_FALSE(basic->StandardPutFileDialog("again", nullptr, nullptr, &chosen));
  EXPECT_EQ(host_.files().pathOf(chosen), dir_ / "out.tsv");

  // A folder answer is not a file answer: it stays for the folder dialog.
  host_.dialogs().addScript("folder " + dir_.string());
  // A file dialog skips the folder answer, and the folder dialog takes it. The next folder dialog
  // finds nothing, returns kCanceledErr and leaves folder unchanged.
  EXPECT_FALSE(basic->StandardGetFileDialog("open", nullptr, nullptr, nullptr, &chosen));
  ai::FilePath folder;
  EXPECT_EQ(ai::GetDirectoryDialog("where", folder), 0);
  EXPECT_EQ(folder.GetFullPath().as_Platform(), dir_.string());
  EXPECT_EQ(ai::GetDirectoryDialog("where", folder), kCanceledErr);
  EXPECT_EQ(folder.GetFullPath().as_Platform(), dir_.string());

  // A name no file spec can hold: the dialog is cancelled, the script says why.
  host_.dialogs().addScript("file " + (dir_ / std::string(70, 'n')).string());
  // The transcript still records the chosen path, yet the dialog returns false and the script
  // error names the 63-byte limit.
  EXPECT_FALSE(basic->StandardPutFileDialog("long", nullptr, nullptr, &chosen));
  ASSERT_EQ(host_.dialogs().scriptErrors().size(), 1u);
  EXPECT_NE(host_.dialogs().scriptErrors()[0].find("63 bytes"), std::string::npos);

  // Each transcript entry gives the title, the message converted to UTF-8, and the outcome, in the
  // order the dialogs ran.
  std::vector<std::string> shown;
  for (const auto& e : host_.transcript())
    shown.push_back(e.title + ": " + e.lines.at(0) + " / " + e.lines.at(1));
  const std::vector<std::string> expected = {
      "Save File Dialog: \xE4\xBF\x9D\xE5\xAD\x98 / chosen: " + (dir_ / "out.tsv").string(),
      "Open File Dialog: open / cancelled",
      "Save File Dialog: again / cancelled",
      "Open File Dialog: open / cancelled",
      "Folder Dialog: where / chosen: " + dir_.string(),
      "Folder Dialog: where / cancelled",
      "Save File Dialog: long / chosen: " + (dir_ / std::string(70, 'n')).string(),
  };
  EXPECT_EQ(shown, expected);
}

TEST_F(Files, FileAnswersOutsideAFileDialogAreScriptErrors) {
  // A file answer without a path is refused when added. One with a relative name is queued even
  // though no file dialog is open.
  EXPECT_THROW(host_.dialogs().addScript("file "), host::HostError);
  host_.dialogs().addScript("file a.tsv");
  EXPECT_FALSE(host_.dialogs().scriptEmpty());
}

}  // namespace
