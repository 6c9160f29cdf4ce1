#include "support/filesystems.h"
#include "support/suitetest.h"

#include <windows.h>

#include <zorn/dirs.h>

#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <optional>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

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
    static void withoutOwnMoves()
    {
        fsfaults::set("VANTIL_FSFAULTS_NORENAME2", "1");
        fsfaults::set("VANTIL_FSFAULTS_NOLINKS", "1");
    }
    void TearDown() override { fsfaults::reset(); }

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
        if (std::get<Moves>(GetParam()) == Moves::None)
            withoutOwnMoves();
    }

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
        if (!(row().flags & MOVEFILE_REPLACE_EXISTING)) {
            EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
        }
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

// Another process of the home may hold the turn for as long as its own move takes, or for good.
TEST_F(Move, WaitsForItsTurnOnlyWhileLet)
{
    withoutOwnMoves();
    ASSERT_TRUE(writeFile(from, "moved"));
    const TurnHolder holder;
    ASSERT_TRUE(holder.isHeld());
    const LPPROGRESS_ROUTINE thirdTimeCancels = [](LARGE_INTEGER, LARGE_INTEGER, LARGE_INTEGER,
                                                   LARGE_INTEGER, DWORD, DWORD, HANDLE, HANDLE,
                                                   void *asked) -> DWORD {
        return ++*static_cast<int *>(asked) < 3 ? PROGRESS_CONTINUE : PROGRESS_CANCEL;
    };
    int asked = 0;

    EXPECT_FALSE(MoveFileWithProgressW(from.toStdWString().c_str(), to.toStdWString().c_str(),
                                       thirdTimeCancels, &asked, 0));
    EXPECT_EQ(GetLastError(), ERROR_REQUEST_ABORTED);
    EXPECT_EQ(asked, 3);
    EXPECT_TRUE(holder.isHeld());
    EXPECT_EQ(readFile(from), "moved");
    EXPECT_FALSE(QFileInfo::exists(to));
}

// What stands at the turn's name may have been put there by anyone who can write to the home.
TEST_F(Move, TakesNoTurnThroughWhatIsNotItsOwnFile)
{
    withoutOwnMoves();
    const QString turn = QDir(zorn::dirs::officeHome()).filePath("moves.lock");
    const QString theirs = scratchPath("elsewhere/theirs");
    ASSERT_TRUE(writeFile(theirs, "theirs"));
    const struct
    {
        const char *name;
        std::function<bool()> put;
    } rows[] = {
        {"a dangling link", [&] { return QFile::link(elsewhere, turn); }},
        {"a link to a file", [&] { return QFile::link(theirs, turn); }},
        {"a FIFO", [&] { return mkfifo(QFile::encodeName(turn), 0600) == 0; }},
        {"a folder", [&] { return QDir().mkdir(turn); }},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(writeFile(from, "moved"));
        ASSERT_TRUE(row.put());

        EXPECT_FALSE(move(from, to, 0));
        EXPECT_EQ(GetLastError(), ERROR_LOCK_FAILED);
        EXPECT_EQ(readFile(from), "moved");
        EXPECT_FALSE(QFileInfo::exists(to));
        EXPECT_FALSE(QFileInfo::exists(elsewhere));
        EXPECT_EQ(readFile(theirs), "theirs");
        ASSERT_TRUE(QFile::remove(turn) || QDir().rmdir(turn));
    }
}

// Only a file whose data is on the disk takes the name, however the move is made.
TEST_F(Move, WritingThroughPutsTheDataOnTheDiskFirst)
{
    for (const Moves moves : {Moves::Own, Moves::None}) {
        SCOPED_TRACE(moves == Moves::Own ? "with own moves" : "without");
        if (moves == Moves::None)
            withoutOwnMoves();
        // Each time anew, as the file system remembers what was synced.
        const QString file = from + QString::number(int(moves));
        ASSERT_TRUE(writeFile(file, "moved"));
        fsfaults::set("VANTIL_FSFAULTS_SYNCFIRST", to.toLocal8Bit());

        EXPECT_FALSE(move(file, to, 0));
        EXPECT_TRUE(move(file, to, MOVEFILE_WRITE_THROUGH));
        EXPECT_EQ(readFile(to), "moved");
        ASSERT_TRUE(QFile::remove(to));
        fsfaults::reset();
    }
}

// As a file that a process has open is kept on Windows, so is one that it holds here.
TEST_F(Move, AFileThatAProcessHoldsIsNotDeleted)
{
    enum class Holder { Nobody, OpenOnly, Locked, Unseen };
    const struct
    {
        const char *name;
        bool locks;
        Holder holder;
        bool deleted;
    } rows[] = {
        {"nobody has it", true, Holder::Nobody, true},
        {"open without its lock", true, Holder::OpenOnly, true},
        {"under its lock", true, Holder::Locked, false},
        {"nobody has it, without locks", false, Holder::Nobody, true},
        {"open, without locks", false, Holder::OpenOnly, false},
        {"open where it cannot be seen, without locks", false, Holder::Unseen, false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(writeFile(from, "held"));
        const bool here = row.holder == Holder::OpenOnly || row.holder == Holder::Locked;
        const int fd = here ? open(QFile::encodeName(from), O_RDONLY) : -1;
        if (row.holder == Holder::Locked) {
            ASSERT_EQ(flock(fd, LOCK_EX), 0);
        }
        std::optional<UnseenHolder> unseen;
        if (row.holder == Holder::Unseen) {
            unseen.emplace(from);
            ASSERT_TRUE(unseen->waitUntilUnseen());
        }
        if (!row.locks)
            fsfaults::set("VANTIL_FSFAULTS_NOLOCKS", "1");

        EXPECT_EQ(bool(DeleteFileW(from.toStdWString().c_str())), row.deleted);
        if (!row.deleted) {
            EXPECT_EQ(GetLastError(), ERROR_SHARING_VIOLATION);
        }
        EXPECT_EQ(QFileInfo::exists(from), !row.deleted);
        fsfaults::reset();
        if (fd >= 0)
            close(fd);
        QFile::remove(from);
    }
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
