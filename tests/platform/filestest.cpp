#include "support/filesystems.h"
#include "support/suitetest.h"

#include <windows.h>

#include <QDir>
#include <QFile>

namespace {

enum class Target { Nothing, File, DanglingLink, LinkToFile, Folder };

struct MoveRow
{
    const char *name;
    Target target;
    DWORD flags;
    bool moves;
};

constexpr MoveRow kMoves[] = {
    {"to a free name", Target::Nothing, 0, true},
    {"onto a file", Target::File, 0, false},
    {"onto a dangling link", Target::DanglingLink, 0, false},
    {"onto a link to a file", Target::LinkToFile, 0, false},
    {"onto a folder", Target::Folder, 0, false},
    {"to a free name, replacing", Target::Nothing, MOVEFILE_REPLACE_EXISTING, true},
    {"onto a file, replacing", Target::File, MOVEFILE_REPLACE_EXISTING, true},
    {"onto a dangling link, replacing", Target::DanglingLink, MOVEFILE_REPLACE_EXISTING, true},
    {"onto a link to a file, replacing", Target::LinkToFile, MOVEFILE_REPLACE_EXISTING, true},
    {"onto a folder, replacing", Target::Folder, MOVEFILE_REPLACE_EXISTING, false},
};

// The file systems that the move meets: one with every move of its own, and one with no rename that
// refuses to replace and no links, as many network shares are.
enum class Moves { Own, None };

class Move : public testing::Test
{
protected:
    static BOOL move(const QString &from, const QString &to, DWORD flags)
    {
        return MoveFileExW(from.toStdWString().c_str(), to.toStdWString().c_str(), flags);
    }

    const QString from = scratchPath("from");
    const QString to = scratchPath("to");
    // Where the links lead: it has to stay as it was.
    const QString elsewhere = scratchPath("elsewhere/file");
};

class MoveFile : public Move, public testing::WithParamInterface<std::tuple<MoveRow, Moves>>
{
protected:
    void SetUp() override
    {
        if (std::get<Moves>(GetParam()) == Moves::None) {
            fsfaults::set("VANTIL_FSFAULTS_NORENAME2", "1");
            fsfaults::set("VANTIL_FSFAULTS_NOLINKS", "1");
        }
    }
    void TearDown() override { fsfaults::reset(); }

    static const MoveRow &row() { return std::get<MoveRow>(GetParam()); }
};

// Nothing that is in the way is ever written to, nor anything that it leads to.
TEST_P(MoveFile, NeverCopiesAndReplacesOnlyWhenAsked)
{
    ASSERT_TRUE(writeFile(from, "moved"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(elsewhere).path()));
    switch (row().target) {
    case Target::Nothing:
        break;
    case Target::File:
        ASSERT_TRUE(writeFile(to, "in the way"));
        break;
    case Target::DanglingLink:
        ASSERT_TRUE(QFile::link(elsewhere, to));
        break;
    case Target::LinkToFile:
        ASSERT_TRUE(writeFile(elsewhere, "in the way"));
        ASSERT_TRUE(QFile::link(elsewhere, to));
        break;
    case Target::Folder:
        ASSERT_TRUE(QDir().mkdir(to));
        break;
    }
    const QFileInfo before(to);

    EXPECT_EQ(bool(move(from, to, row().flags)), row().moves);
    const QFileInfo after(to);
    if (row().moves) {
        EXPECT_FALSE(QFileInfo::exists(from));
        EXPECT_FALSE(after.isSymLink());
        EXPECT_EQ(readFile(to), "moved");
    } else {
        EXPECT_EQ(readFile(from), "moved");
        EXPECT_EQ(after.isSymLink(), before.isSymLink());
        EXPECT_EQ(after.isDir(), before.isDir());
        if (after.isFile()) {
            EXPECT_EQ(readFile(to), "in the way");
        }
    }
    const bool leadsToAFile = row().target == Target::LinkToFile;
    EXPECT_EQ(readFile(elsewhere), leadsToAFile ? "in the way" : "");
    EXPECT_EQ(QFileInfo::exists(elsewhere), leadsToAFile);
}

INSTANTIATE_TEST_SUITE_P(Moves, MoveFile,
                         testing::Combine(testing::ValuesIn(kMoves),
                                          testing::Values(Moves::Own, Moves::None)),
                         [](const auto &info) {
                             const std::string fileSystem =
                                 std::get<Moves>(info.param) == Moves::Own ? ""
                                                                           : "_without_own_moves";
                             return QString(std::get<MoveRow>(info.param).name)
                                        .replace(QRegularExpression("\\W+"), "_")
                                        .toStdString()
                                 + fileSystem;
                         });

// Nothing is copied, and nothing is made at the name.
TEST_F(Move, ToAnotherFileSystemFailsAsSuch)
{
    const QString other = otherFileSystemFolder();
    if (other.isEmpty())
        GTEST_SKIP() << "no other file system here";
    ASSERT_TRUE(writeFile(from, "moved"));
    const QString there = other + "/to";

    EXPECT_FALSE(move(from, there, 0));
    EXPECT_EQ(GetLastError(), ERROR_NOT_SAME_DEVICE);
    EXPECT_EQ(readFile(from), "moved");
    EXPECT_FALSE(QFileInfo::exists(there));
}

// Where the file system refuses the rename that never replaces, the file gets its new name as a
// second link first.
TEST_F(Move, WhereTheOldNameStaysItSaysSo)
{
    fsfaults::set("VANTIL_FSFAULTS_NORENAME2", "1");
    fsfaults::set("VANTIL_FSFAULTS_KEEPNAMES", from.toLocal8Bit());
    ASSERT_TRUE(writeFile(from, "moved"));

    EXPECT_FALSE(move(from, to, 0));
    EXPECT_EQ(readFile(from), "moved");
    EXPECT_EQ(readFile(to), "moved");
    fsfaults::reset();
}

// Without a rename that refuses to replace, links or locks, nothing can keep another process from
// the name between the look and the move.
TEST_F(Move, WithNoWayToTakeTurnsDoesNotMove)
{
    fsfaults::set("VANTIL_FSFAULTS_NORENAME2", "1");
    fsfaults::set("VANTIL_FSFAULTS_NOLINKS", "1");
    fsfaults::set("VANTIL_FSFAULTS_NOLOCKS", "1");
    ASSERT_TRUE(writeFile(from, "moved"));

    EXPECT_FALSE(move(from, to, 0));
    EXPECT_EQ(readFile(from), "moved");
    EXPECT_FALSE(QFileInfo::exists(to));
    fsfaults::reset();
}

// The names are those of the file system's own encoding, also beyond the first plane.
TEST_F(Move, KeepsEveryCharacterOfTheNames)
{
    const QString name = QString::fromUtf8("字体 \xF0\x9F\x8E\xB5 Æ.ttf");
    const QString there = QFileInfo(to).path() + '/' + name;
    ASSERT_TRUE(writeFile(from + name, "moved"));

    EXPECT_TRUE(move(from + name, there, 0));
    EXPECT_EQ(QDir(QFileInfo(to).path()).entryList(QDir::Files), QStringList{name});
    EXPECT_EQ(readFile(there), "moved");
}

} // namespace
