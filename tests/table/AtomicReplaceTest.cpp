#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "table/io/AtomicReplace.h"

namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path &path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void Write(const fs::path &path, const std::string &text) { std::ofstream(path, std::ios::binary) << text; }

mode_t ModeOf(const fs::path &path)
{
    struct stat status {};
    EXPECT_EQ(stat(path.c_str(), &status), 0) << path;
    return status.st_mode & 07777;
}

// The names in a folder: a temporary file left behind would show.
std::set<std::string> Names(const fs::path &folder)
{
    std::set<std::string> names;
    for (const auto &entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

// A writer that writes `text` and reports how it was called.
struct RecordingWriterT {
    std::string text;
    bool succeeds = true;
    int calls = 0;
    WrittenFileT file = WrittenFileT::Temporary;
    bool blocking = false;

    DescriptorWriterT Writer()
    {
        return [this](int fd, WrittenFileT into) {
            ++calls;
            file = into;
            const int flags = fcntl(fd, F_GETFL);
            blocking = flags != -1 && (flags & O_NONBLOCK) == 0;
            return WriteAllBytes(fd, text.data(), text.size()) && succeeds;
        };
    }
};

class AtomicReplaceTest : public testing::Test {
protected:
    void SetUp() override
    {
        dir = fs::temp_directory_path() / ("kiv_replace_test_" + std::to_string(getpid()) + "_" +
                                           testing::UnitTest::GetInstance()->current_test_info()->name());
        // A parameterised test's name holds a slash.
        std::string name = dir.filename().string();
        for (char &c : name)
            c = c == '/' ? '_' : c;
        dir = dir.parent_path() / name;
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    fs::path dir;
};

// A successful replacement: the content, the mode it ends with, the link kept.
struct KeptCaseT {
    const char *name;
    mode_t oldMode;   // 0: no file under the name before
    bool throughLink; // the name is a symbolic link to the file
    mode_t umask;
    mode_t expectedMode;
};

void PrintTo(const KeptCaseT &c, std::ostream *os) { *os << c.name; }

class AtomicReplaceKeeps : public AtomicReplaceTest, public testing::WithParamInterface<KeptCaseT> {};

TEST_P(AtomicReplaceKeeps, TheModeAndTheLinkAndLeavesNoTemporary)
{
    const KeptCaseT &c = GetParam();
    const fs::path target = dir / "target.tab";
    const fs::path name = c.throughLink ? dir / "link.tab" : target;
    if (c.oldMode != 0) {
        Write(target, "old content, longer than the new");
        ASSERT_EQ(chmod(target.c_str(), c.oldMode), 0);
    }
    if (c.throughLink)
        fs::create_symlink("target.tab", name);
    RecordingWriterT writer{"new"};
    const mode_t mask = umask(c.umask);
    const ReplaceResultT result = AtomicReplace(name.string(), writer.Writer(), NonRegularTargetT::Refuse);
    umask(mask);
    ASSERT_FALSE(result.Failed()) << result.reason;
    EXPECT_EQ(result.reason, "");
    EXPECT_EQ(writer.calls, 1);
    EXPECT_EQ(writer.file, WrittenFileT::Temporary);
    EXPECT_EQ(Read(target), "new");
    EXPECT_EQ(ModeOf(target), c.expectedMode) << std::oct << ModeOf(target);
    if (c.throughLink) {
        EXPECT_TRUE(fs::is_symlink(name));
        EXPECT_EQ(fs::read_symlink(name), "target.tab");
        EXPECT_EQ(Names(dir), (std::set<std::string>{"link.tab", "target.tab"}));
    } else {
        EXPECT_EQ(Names(dir), std::set<std::string>{"target.tab"});
    }
}

std::string KeptCaseName(const testing::TestParamInfo<KeptCaseT> &info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Cases, AtomicReplaceKeeps,
                         testing::Values(KeptCaseT{"NewFileUmask022", 0, false, 022, 0644},
                                         KeptCaseT{"NewFileUmask027", 0, false, 027, 0640},
                                         KeptCaseT{"OldMode0640", 0640, false, 022, 0640},
                                         KeptCaseT{"OldMode0751", 0751, false, 077, 0751},
                                         KeptCaseT{"OldMode0604", 0604, false, 022, 0604},
                                         // A file rewritten by whoever saves it gets no set-user-ID.
                                         KeptCaseT{"SetUserIdDropped", 04755, false, 022, 0755},
                                         KeptCaseT{"ThroughLinkMode0604", 0604, true, 022, 0604},
                                         KeptCaseT{"ThroughLinkMode0640", 0640, true, 077, 0640},
                                         // A dangling link: its target is created, the link stays.
                                         KeptCaseT{"DanglingLinkCreatesItsTarget", 0, true, 022, 0644}),
                         KeptCaseName);

// A writer that fails after writing part of the content: the old file stays
// as it was (or no file appears) and the temporary file is gone.
struct FailedWriteCaseT {
    const char *name;
    bool oldFile;
    bool throughLink;
};

void PrintTo(const FailedWriteCaseT &c, std::ostream *os) { *os << c.name; }

class AtomicReplaceFailedWrite : public AtomicReplaceTest, public testing::WithParamInterface<FailedWriteCaseT> {};

TEST_P(AtomicReplaceFailedWrite, LeavesTheOldContentAndNoTemporary)
{
    const FailedWriteCaseT &c = GetParam();
    const fs::path target = dir / "target.tab";
    const fs::path name = c.throughLink ? dir / "link.tab" : target;
    if (c.oldFile)
        Write(target, "old content");
    if (c.throughLink)
        fs::create_symlink("target.tab", name);
    const std::set<std::string> before = Names(dir);
    RecordingWriterT writer{"part of the new", false};
    const ReplaceResultT result = AtomicReplace(name.string(), writer.Writer(), NonRegularTargetT::WriteInPlace);
    EXPECT_EQ(result.failure, ReplaceFailureT::CannotWrite);
    EXPECT_EQ(result.reason, "cannot write the file");
    EXPECT_EQ(writer.calls, 1);
    if (c.oldFile)
        EXPECT_EQ(Read(target), "old content");
    else
        EXPECT_FALSE(fs::exists(target));
    EXPECT_EQ(Names(dir), before);
}

std::string FailedWriteCaseName(const testing::TestParamInfo<FailedWriteCaseT> &info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Cases, AtomicReplaceFailedWrite,
                         testing::Values(FailedWriteCaseT{"OldFile", true, false},
                                         FailedWriteCaseT{"NoOldFile", false, false},
                                         FailedWriteCaseT{"ThroughLink", true, true},
                                         FailedWriteCaseT{"ThroughDanglingLink", false, true}),
                         FailedWriteCaseName);

// A name that cannot be replaced: the failure, its reason, whether the writer
// ran, and what the name holds afterwards.
struct RefusedCaseT {
    const char *name;
    // Makes what the name holds under `dir` and returns the name.
    std::function<std::string(const fs::path &dir)> prepare;
    NonRegularTargetT nonRegular;
    ReplaceFailureT failure;
    std::string reason;
    bool writerRuns;
    fs::file_type typeAfter; // of the name, following links; not_found for none
};

void PrintTo(const RefusedCaseT &c, std::ostream *os) { *os << c.name; }

class AtomicReplaceRefuses : public AtomicReplaceTest, public testing::WithParamInterface<RefusedCaseT> {};

TEST_P(AtomicReplaceRefuses, WithItsReason)
{
    const RefusedCaseT &c = GetParam();
    const std::string name = c.prepare(dir);
    const std::set<std::string> before = Names(dir);
    RecordingWriterT writer{"new"};
    const ReplaceResultT result = AtomicReplace(name, writer.Writer(), c.nonRegular);
    EXPECT_TRUE(result.Failed());
    EXPECT_EQ(result.failure, c.failure);
    EXPECT_EQ(result.reason, c.reason);
    EXPECT_EQ(writer.calls, c.writerRuns ? 1 : 0);
    EXPECT_EQ(fs::status(name).type(), c.typeAfter);
    EXPECT_EQ(Names(dir), before);
}

std::string MakeFifo(const fs::path &dir)
{
    const fs::path fifo = dir / "fifo.tab";
    EXPECT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    return fifo.string();
}

std::string MakeFolder(const fs::path &dir)
{
    fs::create_directory(dir / "folder.tab");
    Write(dir / "folder.tab" / "inside", "kept");
    return (dir / "folder.tab").string();
}

std::string RefusedCaseName(const testing::TestParamInfo<RefusedCaseT> &info) { return info.param.name; }

using enum NonRegularTargetT;
using enum ReplaceFailureT;

INSTANTIATE_TEST_SUITE_P(
    Cases, AtomicReplaceRefuses,
    testing::Values(RefusedCaseT{"MissingFolder", [](const fs::path &d) { return (d / "missing" / "t.tab").string(); },
                                 WriteInPlace, CannotCreateTemporary, "cannot create a file in the folder", false,
                                 fs::file_type::not_found},
                    RefusedCaseT{"UnderAFile",
                                 [](const fs::path &d) {
                                     Write(d / "plain", "a file, not a folder");
                                     return (d / "plain" / "t.tab").string();
                                 },
                                 WriteInPlace, CannotCreateTemporary, "cannot create a file in the folder", false,
                                 fs::file_type::not_found},
                    RefusedCaseT{"FolderRefused", MakeFolder, Refuse, NotRegularFile, "not a regular file", false,
                                 fs::file_type::directory},
                    RefusedCaseT{"FolderNotWrittenInPlace", MakeFolder, WriteInPlace, NotRegularFile,
                                 "not a regular file", false, fs::file_type::directory},
                    RefusedCaseT{"FifoRefused", MakeFifo, Refuse, NotRegularFile, "not a regular file", false,
                                 fs::file_type::fifo},
                    RefusedCaseT{"LinkToFifoRefused",
                                 [](const fs::path &d) {
                                     MakeFifo(d);
                                     fs::create_symlink("fifo.tab", d / "link.tab");
                                     return (d / "link.tab").string();
                                 },
                                 Refuse, NotRegularFile, "not a regular file", false, fs::file_type::fifo},
                    // Opened without blocking: no reader is a failure at once, not a wait.
                    RefusedCaseT{"FifoWithoutReader", MakeFifo, WriteInPlace, CannotOpen, "cannot open the file", false,
                                 fs::file_type::fifo},
                    RefusedCaseT{"DeviceRefused", [](const fs::path &) { return std::string("/dev/null"); }, Refuse,
                                 NotRegularFile, "not a regular file", false, fs::file_type::character},
                    RefusedCaseT{"DeviceThatTakesNoByte", [](const fs::path &) { return std::string("/dev/full"); },
                                 WriteInPlace, CannotWrite, "cannot write the file", true, fs::file_type::character}),
    RefusedCaseName);

// The rename is the last step: when it fails (here because a folder took the
// name while the content was written) the temporary file goes too.
TEST_F(AtomicReplaceTest, FailedRenameLeavesNoTemporary)
{
    const fs::path target = dir / "t.tab";
    Write(target, "old");
    const ReplaceResultT result = AtomicReplace(
        target.string(),
        [&](int fd, WrittenFileT) {
            fs::remove(target);
            fs::create_directory(target);
            Write(target / "inside", "kept");
            return WriteAllBytes(fd, "new", 3);
        },
        NonRegularTargetT::Refuse);
    EXPECT_EQ(result.failure, ReplaceFailureT::CannotReplace);
    EXPECT_EQ(result.reason, "cannot replace the file");
    EXPECT_EQ(Names(dir), std::set<std::string>{"t.tab"});
    EXPECT_EQ(Read(target / "inside"), "kept");
}

// The temporary file lies beside the file replaced, not beside the link, so
// that the rename stays within one folder (and one file system).
TEST_F(AtomicReplaceTest, TheTemporaryLiesBesideTheFileALinkNames)
{
    fs::create_directory(dir / "links");
    fs::create_directory(dir / "files");
    Write(dir / "files" / "t.tab", "old");
    fs::create_symlink("../files/t.tab", dir / "links" / "t.tab");
    std::set<std::string> whileWriting;
    const ReplaceResultT result = AtomicReplace((dir / "links" / "t.tab").string(),
                                                [&](int fd, WrittenFileT) {
                                                    whileWriting = Names(dir / "files");
                                                    return WriteAllBytes(fd, "new", 3);
                                                },
                                                NonRegularTargetT::Refuse);
    ASSERT_FALSE(result.Failed()) << result.reason;
    ASSERT_EQ(whileWriting.size(), 2u);
    EXPECT_EQ(whileWriting.count("t.tab"), 1u);
    EXPECT_EQ(whileWriting.begin()->rfind(".t.tab.", 0), 0u) << *whileWriting.begin();
    EXPECT_EQ(Read(dir / "files" / "t.tab"), "new");
    EXPECT_TRUE(fs::is_symlink(dir / "links" / "t.tab"));
    EXPECT_EQ(Names(dir / "files"), std::set<std::string>{"t.tab"});
}

// A name of any length the file system takes is saved, new or replaced: the
// temporary file's name is cut short so that it fits too.
class AtomicReplaceLongName : public AtomicReplaceTest, public testing::WithParamInterface<size_t> {};

TEST_P(AtomicReplaceLongName, IsSavedAndLeavesNoTemporary)
{
    const std::string name(GetParam(), 'a');
    const fs::path path = dir / name;
    for (const char *text : {"first", "second"}) {
        RecordingWriterT writer{text};
        const ReplaceResultT result = AtomicReplace(path.string(), writer.Writer(), NonRegularTargetT::Refuse);
        ASSERT_FALSE(result.Failed()) << result.reason;
        EXPECT_EQ(Read(path), text);
        EXPECT_EQ(Names(dir), std::set<std::string>{name});
    }
}

INSTANTIATE_TEST_SUITE_P(Lengths, AtomicReplaceLongName, testing::Values(1, 200, 247, 248, 250, 254, 255));

// A file replaced keeps its owner and group, as root may give them; anyone
// else cannot, and the test says so.
TEST_F(AtomicReplaceTest, TheOwnerAndGroupStay)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "only root may give a file to another user";
    const fs::path path = dir / "owned.tab";
    Write(path, "old");
    constexpr uid_t nobody = 65534;
    constexpr gid_t group = 65534;
    ASSERT_EQ(chown(path.c_str(), nobody, group), 0);
    RecordingWriterT writer{"new"};
    const ReplaceResultT result = AtomicReplace(path.string(), writer.Writer(), NonRegularTargetT::Refuse);
    ASSERT_FALSE(result.Failed()) << result.reason;
    struct stat status {};
    ASSERT_EQ(stat(path.c_str(), &status), 0);
    EXPECT_EQ(status.st_uid, nobody);
    EXPECT_EQ(status.st_gid, group);
    EXPECT_EQ(Read(path), "new");
}

// A device or a FIFO is written onto, with blocking writes, and stays what it
// is; a FIFO reached through a link too.
TEST_F(AtomicReplaceTest, ADeviceOrAFifoIsWrittenInPlace)
{
    const std::string fifo = MakeFifo(dir);
    fs::create_symlink("fifo.tab", dir / "link.tab");
    for (const std::string &name : {std::string("/dev/null"), fifo, (dir / "link.tab").string()}) {
        SCOPED_TRACE(name);
        const fs::file_type type = fs::status(name).type();
        const int reader = name == "/dev/null" ? -1 : open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
        ASSERT_TRUE(name == "/dev/null" || reader >= 0);
        RecordingWriterT writer{"through the pipe"};
        const ReplaceResultT result = AtomicReplace(name, writer.Writer(), NonRegularTargetT::WriteInPlace);
        EXPECT_FALSE(result.Failed()) << result.reason;
        EXPECT_EQ(writer.file, WrittenFileT::InPlace);
        EXPECT_TRUE(writer.blocking);
        if (reader >= 0) {
            char buffer[64] = {};
            EXPECT_EQ(read(reader, buffer, sizeof buffer), static_cast<ssize_t>(writer.text.size()));
            EXPECT_EQ(std::string(buffer), writer.text);
            close(reader);
        }
        EXPECT_EQ(fs::status(name).type(), type);
    }
    EXPECT_TRUE(fs::is_symlink(dir / "link.tab"));
    EXPECT_EQ(Names(dir), (std::set<std::string>{"fifo.tab", "link.tab"}));
}

// A file that its owner may not write is not replaced, though the folder
// would allow it. Root passes every permission check, and access() asks for
// the real user, so the call runs in a child process that is an ordinary user
// through and through; its exit status tells the failure and the writer's
// calls.
TEST_F(AtomicReplaceTest, AFileItsOwnerMayNotWriteIsNotReplaced)
{
    const fs::path target = dir / "t.tab";
    Write(target, "old");
    ASSERT_EQ(chmod(target.c_str(), 0444), 0);
    ASSERT_EQ(chmod(dir.c_str(), 0777), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
            _exit(99);
        RecordingWriterT writer{"new"};
        const ReplaceResultT result = AtomicReplace(target.string(), writer.Writer(), NonRegularTargetT::Refuse);
        _exit(result.reason == "the file is read-only" ? static_cast<int>(result.failure) * 10 + writer.calls : 98);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), static_cast<int>(ReplaceFailureT::ReadOnly) * 10 + 0)
        << "99: cannot drop root rights, 98: another reason; else failure * 10 + the writer's calls";
    EXPECT_EQ(Read(target), "old");
    EXPECT_EQ(Names(dir), std::set<std::string>{"t.tab"});
}

} // namespace
