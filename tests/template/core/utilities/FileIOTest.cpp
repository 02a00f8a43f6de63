/*
 * Checks the file helpers against a real folder, and their clean-up against a layer that fails on
 * demand. Reading a missing file or deleting one is an ordinary outcome, while a write that can't
 * be done throws IOException. Text goes through whole-file reads and writes, with line splitting
 * on top. For the failure test, OpenCounting wraps a FaultyFileSystem and tracks open handles, so
 * a handle left behind by a failed write shows up as a nonzero count.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/errors.h"
#include "engine/storage/FaultyFileSystem.h"
#include "engine/storage/FileSystem.h"
#include "template/core/utilities/FileIO.h"

namespace Corvane::Utilities {
namespace {

// Each test works in its engine's own fresh persistent-data folder.
class FileIOTest : public ::testing::Test {
 protected:
  std::string PathOf(const std::string& relative) const { return engine_.PersistentDataPath().string() + "/" + relative; }
  static std::string Raw(const std::string& path) { return engine::RealFileSystem()->ReadFile(path).value_or("<none>"); }

  engine::Engine engine_;
};

TEST_F(FileIOTest, MissingFilesReadAsAbsentAndDeleteAsNothing) {
  const std::string path = PathOf("missing.txt");
  EXPECT_FALSE(FileIO::FileExists(path));
  EXPECT_EQ(FileIO::ReadFile(path), std::nullopt);
  EXPECT_TRUE(FileIO::ReadAllLines(path).empty());
  EXPECT_NO_THROW(FileIO::Deletefile(path));
  EXPECT_FALSE(FileIO::FileExists(path));
}

TEST_F(FileIOTest, WriteReplacesTheWholeFileAsUtf8WithoutMark) {
  const std::string path = PathOf("notes.txt");
  FileIO::WriteFile(path, "a longer first text");
  // This is 12 bytes in UTF-8 against 19 for the first text, so overwriting without truncating
  // would leave 7 old bytes at the end.
  FileIO::WriteFile(path, "Zoë, 証拠");
  EXPECT_TRUE(FileIO::FileExists(path));
  EXPECT_EQ(Raw(path), "Zoë, 証拠");  // no byte-order mark, nothing left of the longer text
  EXPECT_EQ(FileIO::ReadFile(path), "Zoë, 証拠");
  FileIO::WriteFile(path, "");
  // An empty file reads as an empty string; nullopt is kept for a file that isn't there.
  EXPECT_EQ(FileIO::ReadFile(path), "");

  // A mark written by another program is not part of the text.
  FileIO::WriteFile(path, "\xEF\xBB\xBFmarked");
  // The mark's last escape ends at the m because that is no hex digit. A text starting with a
  // letter from a to f would be swallowed by the escape.
  EXPECT_EQ(FileIO::ReadFile(path), "marked");

  FileIO::Deletefile(path);
  EXPECT_FALSE(FileIO::FileExists(path));
  EXPECT_EQ(FileIO::ReadFile(path), std::nullopt);
}

TEST_F(FileIOTest, LinesEndWithThePlatformBreakAndReadBackWithoutBreaks) {
  const std::string path = PathOf("lines.txt");
  FileIO::WriteAllLines(path, {"first", "", "third"});
  // Every line gets a break, the last one too, so an empty list writes an empty file.
  EXPECT_EQ(Raw(path), "first\n\nthird\n");
  EXPECT_EQ(FileIO::ReadAllLines(path), (std::vector<std::string>{"first", "", "third"}));
  FileIO::WriteAllLines(path, {});
  EXPECT_EQ(Raw(path), "");

  // CR LF counts as one break, and a lone CR or LF as one each. A break ends a line without
  // opening another, so a single LF is one empty line, and "b" followed by two CRs is "b" and one
  // empty line.
  const struct {
    const char* text;
    std::vector<std::string> lines;
  } cases[] = {
      {"", {}},
      {"one", {"one"}},
      {"one\n", {"one"}},
      {"\n", {""}},
      {"a\r\nb\rc\nd", {"a", "b", "c", "d"}},
      {"a\n\r\nb\r\r", {"a", "", "b", ""}},
  };
  for (const auto& c : cases) {
    FileIO::WriteFile(path, c.text);
    EXPECT_EQ(FileIO::ReadAllLines(path), c.lines) << testing::PrintToString(std::string(c.text));
  }
}

TEST_F(FileIOTest, FoldersAreMadeWithTheirParentsAndAreNotFiles) {
  const std::string folder = PathOf("saves/slot 1/backup");
  EXPECT_FALSE(FileIO::FolderExists(folder));
  FileIO::EnsureFolderExists(folder);
  EXPECT_TRUE(FileIO::FolderExists(folder));
  EXPECT_TRUE(FileIO::FolderExists(PathOf("saves/slot 1")));
  EXPECT_FALSE(FileIO::FileExists(folder));
  EXPECT_NO_THROW(FileIO::EnsureFolderExists(folder));
  EXPECT_NO_THROW(FileIO::CreateFolder(folder));

  const std::string file = folder + "/data.txt";
  FileIO::WriteFile(file, "x");
  EXPECT_FALSE(FileIO::FolderExists(file));
  // The parent here is a plain file, which can't hold a folder.
  EXPECT_THROW(FileIO::CreateFolder(file + "/inside"), engine::IOException);
  // Deleting a folder's path as a file leaves the folder alone.
  FileIO::Deletefile(folder);
  EXPECT_TRUE(FileIO::FolderExists(folder));
  // The separator is a wide character on Windows, hence the cast to char.
  EXPECT_EQ(FileIO::SlashesToPlatformSeparator("a/b/c"), std::string("a") +
                                                            static_cast<char>(std::filesystem::path::preferred_separator) +
                                                            "b" +
                                                            static_cast<char>(std::filesystem::path::preferred_separator) +
                                                            "c");
}

// Counts what stays open, over a layer that fails on demand.
class OpenCounting final : public engine::FileSystem {
 public:
  engine::FaultyFileSystem faulty;
  int open = 0;

  std::optional<std::string> ReadFile(const std::filesystem::path& p) override { return faulty.ReadFile(p); }
  bool Exists(const std::filesystem::path& p) override { return faulty.Exists(p); }
  std::vector<std::string> ListFolder(const std::filesystem::path& f) override { return faulty.ListFolder(f); }
  Handle OpenForWrite(const std::filesystem::path& p) override {
    // Counted only once the open has returned, so an open that throws leaves no handle to account
    // for.
    const Handle h = faulty.OpenForWrite(p);
    ++open;
    return h;
  }
  void Write(Handle f, std::string_view data) override { faulty.Write(f, data); }
  void Sync(Handle f) override { faulty.Sync(f); }
  void Close(Handle f) override {
    // Lowered before forwarding, so a Close that throws still counts as an attempt to close.
    --open;
    faulty.Close(f);
  }
  void Rename(const std::filesystem::path& a, const std::filesystem::path& b) override { faulty.Rename(a, b); }
  void SyncFolder(const std::filesystem::path& f) override { faulty.SyncFolder(f); }
  void Remove(const std::filesystem::path& p) override { faulty.Remove(p); }
};

TEST_F(FileIOTest, AFailedWriteClosesTheFileAndReachesTheCaller) {
  OpenCounting fs;
  const std::string path = PathOf("broken.txt");
  fs.faulty.FailAt(2);  // the open works, the write fails
  EXPECT_THROW(FileIO::WriteFile(fs, path, "body"), engine::IOException);
  EXPECT_EQ(fs.open, 0);
  // Armed again for the second writer, with the count starting over: open is 1, write is 2.
  fs.faulty.FailAt(2);
  EXPECT_THROW(FileIO::WriteAllLines(fs, path, {"a", "b"}), engine::IOException);
  EXPECT_EQ(fs.open, 0);

  // Later writes work again through the same layer.
  FileIO::WriteFile(fs, path, "body");
  // Nothing was armed for this write, so a fault strikes once and leaves the layer usable.
  EXPECT_EQ(FileIO::ReadFile(fs, path), "body");
  EXPECT_EQ(fs.open, 0);

  // WriteFile doesn't make missing parent folders; a caller has to create them first.
  EXPECT_THROW(FileIO::WriteFile(PathOf("no such folder/file.txt"), "x"), engine::IOException);
}

}  // namespace
}  // namespace Corvane::Utilities
