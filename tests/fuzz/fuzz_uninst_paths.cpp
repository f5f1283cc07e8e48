// The uninstaller's path rules and its start command line. A path that
// normalizes is a full path in its plain form, and normalizing it again
// changes nothing.
#include <string>

#include "tests/fuzz/support.h"
#include "uninstaller/path_rules.h"
#include "uninstaller/start_command.h"
#include "uninstaller/uninst_config.h"

// Normalizes the raw input and, when that succeeds, checks the result's form and hands the
// original text to the install, entry and folder checks. Their verdicts are dropped: those calls
// need only return. The remaining readers run on every input, normalized or not.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(fuzz_bytes(data, size));

  std::string full;
  if (NormalizeWindowsPath(text, full)) {
    FUZZ_CHECK(full.size() >= 3 && full[0] >= 'A' && full[0] <= 'Z' && full[1] == ':' && full[2] == '\\');
    FUZZ_CHECK(full.find('/') == std::string::npos);
    FUZZ_CHECK(full.find("\\\\") == std::string::npos);
    // The added backslash lets the search catch a last part too: "C:\A\." becomes "C:\A\.\".
    FUZZ_CHECK((full + "\\").find("\\.\\") == std::string::npos);
    FUZZ_CHECK((full + "\\").find("\\..\\") == std::string::npos);
    std::string again;
    FUZZ_CHECK(NormalizeWindowsPath(full, again) && again == full);
    FUZZ_CHECK(IsSamePath(full, again) && IsAtOrBelow(full, full));
    // The first three characters are the drive root, such as "C:\".
    FUZZ_CHECK(IsAtOrBelow(full, full.substr(0, 3)));
    CheckInstallDir(text, {"C:\\Windows"});
    CheckDirEntry(text, "C:\\Games\\Velmora");
    CheckLinkEntry(text, {{"C:\\Start\\Programs"}, {"C:\\Users\\anna\\Desktop"}}, {"C:\\Windows"});
    CheckFolderEntry(text, {"C:\\Windows"});
    IsConfigInInstallDir(text, "C:\\Games\\Velmora");
    IsPrivateFolder(text, "C:\\Temp");
  }
  IsPlainFileName(text);
  // c_str() ends this reading at the first zero byte; the calls around it get the whole text.
  const int language = GetLanguageIndex(text.c_str());
  FUZZ_CHECK(language >= 0 && language <= 5);

  const StartCommand command = ParseStartCommand(text);
  FUZZ_CHECK(command.stage == 1 || command.stage == 2);
  const std::string stripped = StripQuotes(text);
  FUZZ_CHECK(stripped.size() <= text.size());
  return 0;
}
