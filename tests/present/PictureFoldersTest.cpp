#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <string>

#include "render/PictureFolders.h"
#include "render/Pictures.h"

namespace {

const char *const SignNames[] = {"Conj", "Disj", "Equiv", "Implic", "Plus", "Pirs", "Shefer"};

class PictureFoldersTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        QDir(root.path()).mkpath("work");
        QDir(root.path()).mkpath("prefix/share/kiv-zerarodar");
    }

    std::string Work() const { return Folder("work"); }
    std::string Installed() const { return Folder("prefix/share/kiv-zerarodar"); }
    std::string Folder(const QString &name) const { return root.filePath(name).toStdString() + "/"; }

    static void Write(const std::string &path, const QByteArray &bytes)
    {
        QFile file(QString::fromStdString(path));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path;
        ASSERT_EQ(file.write(bytes), bytes.size());
    }
    // A picture of one colour, so that a test can tell where a loaded one came from.
    static void PutPicture(const std::string &path, QRgb colour)
    {
        QImage image(3, 2, QImage::Format_RGB32);
        image.fill(colour);
        ASSERT_TRUE(image.save(QString::fromStdString(path), "BMP")) << path;
    }
    static void PutStartPicture(const std::string &folder, QRgb colour) { PutPicture(folder + "Oblo.bmp", colour); }
    static void PutSigns(const std::string &folder, QRgb colour)
    {
        ASSERT_TRUE(QDir().mkpath(QString::fromStdString(folder + "Signs")));
        for (const char *sign : SignNames)
            PutPicture(folder + "Signs/" + sign + ".bmp", colour);
    }

    QTemporaryDir root;
};

TEST_F(PictureFoldersTest, TheWorkingFolderWinsForWhatItHolds)
{
    PutStartPicture(Work(), qRgb(1, 0, 0));
    PutSigns(Work(), qRgb(1, 0, 0));
    PutStartPicture(Installed(), qRgb(2, 0, 0));
    PutSigns(Installed(), qRgb(2, 0, 0));
    const PictureFoldersT folders = ChoosePictureFolders(Work(), Installed());
    EXPECT_EQ(folders.startPicture, Work());
    EXPECT_EQ(folders.signs, Work());
}

TEST_F(PictureFoldersTest, AnEmptyWorkingFolderTakesBothFromTheInstalledOne)
{
    PutStartPicture(Installed(), qRgb(2, 0, 0));
    PutSigns(Installed(), qRgb(2, 0, 0));
    const PictureFoldersT folders = ChoosePictureFolders(Work(), Installed());
    EXPECT_EQ(folders.startPicture, Installed());
    EXPECT_EQ(folders.signs, Installed());
}

TEST_F(PictureFoldersTest, EachSetIsChosenOnItsOwn)
{
    PutStartPicture(Installed(), qRgb(2, 0, 0));
    PutSigns(Installed(), qRgb(2, 0, 0));

    PutStartPicture(Work(), qRgb(1, 0, 0));
    PictureFoldersT folders = ChoosePictureFolders(Work(), Installed());
    EXPECT_EQ(folders.startPicture, Work());
    EXPECT_EQ(folders.signs, Installed());

    ASSERT_TRUE(QFile::remove(QString::fromStdString(Work() + "Oblo.bmp")));
    PutSigns(Work(), qRgb(1, 0, 0));
    folders = ChoosePictureFolders(Work(), Installed());
    EXPECT_EQ(folders.startPicture, Installed());
    EXPECT_EQ(folders.signs, Work());
}

// Without the pictures anywhere the failure names the working folder, as it
// did before there was an installed folder.
TEST_F(PictureFoldersTest, WhereNeitherHoldsASetItIsTheWorkingFolder)
{
    PictureFoldersT folders = ChoosePictureFolders(Work(), Installed());
    EXPECT_EQ(folders.startPicture, Work());
    EXPECT_EQ(folders.signs, Work());

    folders = ChoosePictureFolders(Work(), Folder("no such folder"));
    EXPECT_EQ(folders.startPicture, Work());
    EXPECT_EQ(folders.signs, Work());
}

// What the working folder holds is used even when it does not load, so that
// the user hears of it; a folder called Oblo.bmp or a file called Signs is no
// picture set.
TEST_F(PictureFoldersTest, WhatTheWorkingFolderHoldsCountsEvenWhenItIsDamaged)
{
    PutStartPicture(Installed(), qRgb(2, 0, 0));
    PutSigns(Installed(), qRgb(2, 0, 0));

    Write(Work() + "Oblo.bmp", "not a picture");
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(Work() + "Signs")));
    PictureFoldersT folders = ChoosePictureFolders(Work(), Installed());
    EXPECT_EQ(folders.startPicture, Work());
    EXPECT_EQ(folders.signs, Work()) << "an empty Signs folder is the working folder's";

    ASSERT_TRUE(QFile::remove(QString::fromStdString(Work() + "Oblo.bmp")));
    ASSERT_TRUE(QDir().rmdir(QString::fromStdString(Work() + "Signs")));
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(Work() + "Oblo.bmp")));
    Write(Work() + "Signs", "a file");
    folders = ChoosePictureFolders(Work(), Installed());
    EXPECT_EQ(folders.startPicture, Installed());
    EXPECT_EQ(folders.signs, Installed());
}

TEST_F(PictureFoldersTest, FoldersAreGivenWithASlashAtTheirEnd)
{
    PutStartPicture(Installed(), qRgb(2, 0, 0));
    PutSigns(Work(), qRgb(1, 0, 0));
    std::string work = Work();
    std::string installed = Installed();
    work.pop_back();
    installed.pop_back();
    const PictureFoldersT folders = ChoosePictureFolders(work, installed);
    EXPECT_EQ(folders.startPicture, Installed());
    EXPECT_EQ(folders.signs, Work());
    EXPECT_EQ(OneFolder(work).startPicture, Work());
    EXPECT_EQ(OneFolder(work).signs, Work());
}

// "" is the current folder to a path; as the installed folder it means none.
TEST_F(PictureFoldersTest, AnEmptyInstalledFolderIsNeverChosen)
{
    const std::string current = root.path().toStdString() + "/";
    PutStartPicture(current, qRgb(2, 0, 0));
    PutSigns(current, qRgb(2, 0, 0));
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(root.path()));
    const PictureFoldersT folders = ChoosePictureFolders(Work(), "");
    QDir::setCurrent(previous);
    EXPECT_EQ(folders.startPicture, Work());
    EXPECT_EQ(folders.signs, Work());
}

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
    EXPECT_EQ(LoadPictures(PictureFoldersT{Work(), Installed()}, pictures), "Cannot open file " + Work() + "Oblo.bmp");
    EXPECT_FALSE(pictures.StartPicture.HasImage());
    EXPECT_FALSE(pictures.SignConj.HasImage());
    EXPECT_FALSE(pictures.SignShefer.HasImage());
}

} // namespace
