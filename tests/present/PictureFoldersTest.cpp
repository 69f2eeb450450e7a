#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <ostream>
#include <string>

#include "render/PictureFolders.h"
#include "render/Pictures.h"

namespace {

// Base names of the files under Signs. The loading test asks for a SignT of each of these names,
// so a name missing here would leave a file out and make LoadPictures return an error text.
const char *const SignNames[] = {"Conj", "Disj", "Equiv", "Implic", "Plus", "Pirs", "Shefer"};

class PictureFoldersTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Without a temporary folder its path is empty, and QDir would take that as the current
        // folder and create the folders there.
        ASSERT_TRUE(root.isValid());
        QDir(root.path()).mkpath("work");
        // Creates the folders in between as well. Both folders exist but are empty, so what a test
        // puts in them decides the result.
        QDir(root.path()).mkpath("prefix/share/kiv-zerarodar");
    }

    std::string Work() const { return Folder("work"); }
    std::string Installed() const { return Folder("prefix/share/kiv-zerarodar"); }
    // Joins the path without looking at the disk, so it also serves for a folder that does not
    // exist. The slash at the end is the form in which ChoosePictureFolders returns a folder, so
    // the strings compare directly.
    std::string Folder(const QString &name) const { return root.filePath(name).toStdString() + "/"; }

    // A failed ASSERT leaves this helper but not the test that called it; the test goes on and is
    // still reported as failed.
    static void Write(const std::string &path, const QByteArray &bytes)
    {
        QFile file(QString::fromStdString(path));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path;
        ASSERT_EQ(file.write(bytes), bytes.size());
    }
    // A picture of one colour, so that a test can tell where a loaded one came from.
    static void PutPicture(const std::string &path, QRgb colour)
    {
        // A BMP keeps these colours exactly, so a loaded pixel can be compared with the same qRgb
        // value.
        QImage image(3, 2, QImage::Format_RGB32);
        image.fill(colour);
        ASSERT_TRUE(image.save(QString::fromStdString(path), "BMP")) << path;
    }
    static void PutStartPicture(const std::string &folder, QRgb colour) { PutPicture(folder + "Oblo.bmp", colour); }
    static void PutSigns(const std::string &folder, QRgb colour)
    {
        // Succeeds also when the folder is already there.
        ASSERT_TRUE(QDir().mkpath(QString::fromStdString(folder + "Signs")));
        for (const char *sign : SignNames)
            PutPicture(folder + "Signs/" + sign + ".bmp", colour);
    }

    // Removed with all it holds when the fixture goes, so no test sees another's pictures.
    QTemporaryDir root;
};

// What a folder holds of one picture set. For the start picture: Oblo.bmp, a
// file of that name that is no picture, a folder of that name. For the signs:
// Signs/ with every sign, an empty Signs/ folder, a file called Signs.
enum class HeldT { Nothing, Set, Damaged, WrongKind };

// The installed folder as ChoosePictureFolders is given it.
enum class InstalledNameT {
    Folder,        // prefix/share/kiv-zerarodar
    Missing,       // a folder that does not exist
    CurrentFolder, // "", while the current folder holds what "installed" holds
};

enum class FromT { Work, Installed };

struct FoldersCaseT {
    const char *name;
    HeldT workStart;
    HeldT workSigns;
    HeldT installedStart;
    HeldT installedSigns;
    InstalledNameT installedName;
    bool withoutSlash; // both folders given without their closing '/'
    FromT startFrom;
    FromT signsFrom;
};

void PrintTo(const FoldersCaseT &c, std::ostream *os) { *os << c.name; }

class PictureFoldersChoice : public PictureFoldersTest, public testing::WithParamInterface<FoldersCaseT> {
protected:
    static void PutStart(const std::string &folder, HeldT held, QRgb colour)
    {
        switch (held) {
        case HeldT::Nothing: break;
        case HeldT::Set: PutStartPicture(folder, colour); break;
        case HeldT::Damaged: Write(folder + "Oblo.bmp", "not a picture"); break;
        case HeldT::WrongKind: ASSERT_TRUE(QDir().mkpath(QString::fromStdString(folder + "Oblo.bmp"))); break;
        }
    }
    static void PutSignsHeld(const std::string &folder, HeldT held, QRgb colour)
    {
        switch (held) {
        case HeldT::Nothing: break;
        case HeldT::Set: PutSigns(folder, colour); break;
        case HeldT::Damaged: ASSERT_TRUE(QDir().mkpath(QString::fromStdString(folder + "Signs"))); break;
        case HeldT::WrongKind: Write(folder + "Signs", "a file"); break;
        }
    }
};

TEST_P(PictureFoldersChoice, ChoosesEachSetsFolder)
{
    const FoldersCaseT &c = GetParam();
    const std::string current = root.path().toStdString() + "/";
    const std::string installedHolder = c.installedName == InstalledNameT::CurrentFolder ? current : Installed();
    PutStart(Work(), c.workStart, qRgb(1, 0, 0));
    PutSignsHeld(Work(), c.workSigns, qRgb(1, 0, 0));
    PutStart(installedHolder, c.installedStart, qRgb(2, 0, 0));
    PutSignsHeld(installedHolder, c.installedSigns, qRgb(2, 0, 0));

    std::string work = Work();
    std::string installed = c.installedName == InstalledNameT::Folder    ? Installed()
                            : c.installedName == InstalledNameT::Missing ? Folder("no such folder")
                                                                         : std::string();
    if (c.withoutSlash) {
        work.pop_back();
        installed.pop_back();
    }
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(root.path()));
    const PictureFoldersT folders = ChoosePictureFolders(work, installed);
    QDir::setCurrent(previous);
    // Whichever way they were given, the folders come back with a slash.
    EXPECT_EQ(folders.startPicture, c.startFrom == FromT::Work ? Work() : Installed()) << "the start picture";
    EXPECT_EQ(folders.signs, c.signsFrom == FromT::Work ? Work() : Installed()) << "the signs";
}

std::string FoldersCaseName(const testing::TestParamInfo<FoldersCaseT> &info) { return info.param.name; }

using enum HeldT;
using enum FromT;

INSTANTIATE_TEST_SUITE_P(
    Cases, PictureFoldersChoice,
    testing::Values(
        // The working folder wins for what it holds.
        FoldersCaseT{"WorkingFolderHoldsBoth", Set, Set, Set, Set, InstalledNameT::Folder, false, Work, Work},
        FoldersCaseT{"EmptyWorkingFolder", Nothing, Nothing, Set, Set, InstalledNameT::Folder, false, Installed,
                     Installed},
        // Each set is chosen on its own.
        FoldersCaseT{"WorkingStartPictureInstalledSigns", Set, Nothing, Set, Set, InstalledNameT::Folder, false, Work,
                     Installed},
        FoldersCaseT{"InstalledStartPictureWorkingSigns", Nothing, Set, Set, Set, InstalledNameT::Folder, false,
                     Installed, Work},
        // Where neither holds a set, the failed load names the working folder.
        FoldersCaseT{"NeitherHoldsASet", Nothing, Nothing, Nothing, Nothing, InstalledNameT::Folder, false, Work, Work},
        FoldersCaseT{"NoInstalledFolder", Nothing, Nothing, Nothing, Nothing, InstalledNameT::Missing, false, Work,
                     Work},
        // What the working folder holds counts even when it does not load, so
        // that the user hears of it; an empty Signs folder is its too.
        FoldersCaseT{"DamagedWorkingSets", Damaged, Damaged, Set, Set, InstalledNameT::Folder, false, Work, Work},
        // A folder called Oblo.bmp or a file called Signs is no picture set.
        FoldersCaseT{"WorkingSetsOfTheWrongKind", WrongKind, WrongKind, Set, Set, InstalledNameT::Folder, false,
                     Installed, Installed},
        FoldersCaseT{"FoldersWithoutTheirSlash", Nothing, Set, Set, Nothing, InstalledNameT::Folder, true, Installed,
                     Work},
        // "" is the current folder to a path; as the installed folder it means none.
        FoldersCaseT{"EmptyInstalledNameIsNeverChosen", Nothing, Nothing, Set, Set, InstalledNameT::CurrentFolder,
                     false, Work, Work}),
    FoldersCaseName);

TEST_F(PictureFoldersTest, OneFolderGivesItWithASlashForBoth)
{
    std::string work = Work();
    work.pop_back();
    EXPECT_EQ(OneFolder(work).startPicture, Work());
    EXPECT_EQ(OneFolder(work).signs, Work());
    EXPECT_EQ(OneFolder(Work()).startPicture, Work());
}

// The last part of the path gives way to share/kiv-zerarodar/, with or without a slash after it
// and with spaces kept. An empty path stays empty, which ChoosePictureFolders takes as no
// installed folder.
TEST(InstalledDataFolder, IsShareBesideTheExecutablesFolder)
{
    EXPECT_EQ(InstalledDataFolder("/usr/bin"), "/usr/share/kiv-zerarodar/");
    EXPECT_EQ(InstalledDataFolder("/opt/lab/kiv/bin/"), "/opt/lab/kiv/share/kiv-zerarodar/");
    EXPECT_EQ(InstalledDataFolder("/home/pupil/a b/bin"), "/home/pupil/a b/share/kiv-zerarodar/");
    EXPECT_EQ(InstalledDataFolder(""), "");
}

TEST_F(PictureFoldersTest, LoadsEachSetFromItsFolder)
{
    PutStartPicture(Work(), qRgb(1, 0, 0));
    PutSigns(Installed(), qRgb(2, 0, 0));
    PicturesT pictures;
    // The first member is the start picture's folder, the second the signs'. An empty text means
    // that everything loaded.
    EXPECT_EQ(LoadPictures(PictureFoldersT{Work(), Installed()}, pictures), "");
    EXPECT_EQ(pictures.StartPicture.Image().pixel(0, 0), qRgb(1, 0, 0));
    for (SignT sign : {SignT::Conj, SignT::Disj, SignT::Equiv, SignT::Implic, SignT::Plus, SignT::Pirs, SignT::Shefer})
        EXPECT_EQ(pictures.Sign(sign).Image().pixel(0, 0), qRgb(2, 0, 0)) << SignName(sign);
}

// As from one folder: a start picture that fails leaves the signs unloaded,
// wherever they are.
TEST_F(PictureFoldersTest, AFailedStartPictureStillStopsTheSigns)
{
    PutSigns(Installed(), qRgb(2, 0, 0));
    PicturesT pictures;
    // The working folder has no Oblo.bmp. The signs in the installed folder are good, so their
    // staying empty comes from the failed start picture alone.
    EXPECT_EQ(LoadPictures(PictureFoldersT{Work(), Installed()}, pictures), "Cannot open file " + Work() + "Oblo.bmp");
    EXPECT_FALSE(pictures.StartPicture.HasImage());
    EXPECT_FALSE(pictures.SignConj.HasImage());
    EXPECT_FALSE(pictures.SignShefer.HasImage());
}

} // namespace
