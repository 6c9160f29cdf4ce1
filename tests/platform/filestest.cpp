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

class MoveFile : public testing::TestWithParam<MoveRow>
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

// Nothing that is in the way is ever written to, nor anything that it leads to.
TEST_P(MoveFile, NeverCopiesAndReplacesOnlyWhenAsked)
{
    ASSERT_TRUE(writeFile(from, "moved"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(elsewhere).path()));
    switch (GetParam().target) {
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

    EXPECT_EQ(bool(move(from, to, GetParam().flags)), GetParam().moves);
    const QFileInfo after(to);
    if (GetParam().moves) {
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
    const bool leadsToAFile = GetParam().target == Target::LinkToFile;
    EXPECT_EQ(readFile(elsewhere), leadsToAFile ? "in the way" : "");
    EXPECT_EQ(QFileInfo::exists(elsewhere), leadsToAFile);
}

INSTANTIATE_TEST_SUITE_P(Moves, MoveFile, testing::ValuesIn(kMoves), RowName());

} // namespace
