/*
 * Calls unzipFile on archives built in memory and compares its answer, the entry names it lists
 * and the files under the destination. Three tools reach into the middle of its work: WriteHold
 * stops a thread inside a write, the replaced mkdir runs a callback just before the destination is
 * made, and FolderWatch collects what happens to the entries of a folder. The fixture's unzip()
 * writes the archive and makes the call on the test's own thread, while unzipInTime() uses another
 * thread for paths that could block.
 */
#include "suite/zipwriter.h"
#include "support/overlappingzips.h"
#include "support/suitetest.h"

#include <QDir>
#include <QFileInfo>

#include <atomic>
#include <csignal>
#include <dlfcn.h>
#include <fcntl.h>
#include <functional>
#include <future>
#include <optional>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

// Holds a thread that writes past the size a file may have, inside that write, which then fails.
// The limit is the process's, so that all of its other writes must stay below it.
class WriteHold
{
public:
    explicit WriteHold(rlim_t fileSize)
    {
        // One pipe carries a byte from the held thread to the test, the other a byte back. Both
        // must exist before the handler can run.
        if (pipe(s_held) != 0 || pipe(s_resume) != 0)
            ADD_FAILURE() << "no pipe";
        // The kernel sends this signal to the thread whose write passes the limit, and its default
        // action would end the process. While the handler waits in read, that thread stays inside
        // its write, and once the handler returns the write fails. Only write and read are called
        // here, as both are allowed in a signal handler.
        std::signal(SIGXFSZ, [](int) {
            char byte = 0;
            if (write(s_held[1], &byte, 1) == 1)
                while (read(s_resume[0], &byte, 1) < 0 && errno == EINTR) {}
        });
        // The hard limit is lowered too, and an unprivileged process cannot raise that again, so
        // the limit lasts as long as the process.
        const rlimit limit{fileSize, fileSize};
        EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    }
    ~WriteHold() { release(); }

    bool waitUntilHeld()
    {
        // poll leaves the byte in the pipe, so asking again gives the same answer.
        pollfd held{s_held[0], POLLIN, 0};
        return poll(&held, 1, kWaitTimeoutMs) == 1;
    }

    void release()
    {
        const char byte = 0;
        // Each byte lets one held write go on. The flag keeps the destructor from sending a second
        // one after an explicit release.
        if (!m_released)
            m_released = write(s_resume[1], &byte, 1) == 1;
    }

private:
    // For the signal's handler.
    static inline int s_held[2] = {-1, -1};
    static inline int s_resume[2] = {-1, -1};
    bool m_released = false;
};

// Once armed, runs when the program makes the folder at that path, before it is made. The unzip
// makes its destination between its check of the archive and its walk through the entries.
std::atomic<bool> armed = false;
QByteArray folderToWatch;
std::function<void()> whenMakingFolder;

void whenMaking(const QString &folder, std::function<void()> change)
{
    folderToWatch = QFile::encodeName(folder);
    whenMakingFolder = std::move(change);
    // Set last, because a thread inside mkdir reads the other two only after it has seen this
    // flag.
    armed = true;
}

} // namespace

// In place of the C library's, for every caller in this program.
extern "C" __attribute__((visibility("default"))) int mkdir(const char *path, mode_t mode)
{
    using Mkdir = int (*)(const char *, mode_t);
    // RTLD_NEXT looks behind this program for the next definition of the name, which is the real
    // one. A plain call to mkdir would come back here.
    static const auto next = reinterpret_cast<Mkdir>(dlsym(RTLD_NEXT, "mkdir"));
    // The flag is cleared before the callback runs, so folders made by the callback itself go
    // straight through, and of several threads only one gets to run it.
    if (armed && folderToWatch == path && armed.exchange(false))
        whenMakingFolder();
    return next(path, mode);
}

namespace {

// The events of a folder's entries, by name, as inotify gives them.
class FolderWatch
{
public:
    explicit FolderWatch(const QString &folder)
        : m_descriptor(inotify_init1(IN_NONBLOCK))
    {
        EXPECT_GE(
            inotify_add_watch(m_descriptor, QFile::encodeName(folder).constData(), IN_ALL_EVENTS),
            0);
    }
    ~FolderWatch() { close(m_descriptor); }

    // Of those that have come so far.
    QList<quint32> eventsOf(const QByteArray &name)
    {
        // The kernel writes whole inotify_event records into the buffer, so it needs their
        // alignment.
        alignas(inotify_event) char buffer[64 * 1024];
        for (ssize_t size = 0; (size = read(m_descriptor, buffer, sizeof buffer)) > 0;) {
            for (ssize_t at = 0; at < size;) {
                const auto *event = reinterpret_cast<const inotify_event *>(buffer + at);
                // An event without a name concerns the watched folder itself. The kernel hands out
                // each event once, so all of them are kept, and a later call for another name
                // still finds its own.
                m_events.append({event->len ? QByteArray(event->name) : QByteArray(), event->mask});
                // The length covers the name with its padding, so this step lands on the next
                // record.
                at += ssize_t(sizeof(inotify_event) + event->len);
            }
        }
        QList<quint32> events;
        for (const auto &[eventName, mask] : m_events) {
            if (eventName == name)
                events.append(mask);
        }
        return events;
    }

private:
    const int m_descriptor;
    QList<std::pair<QByteArray, quint32>> m_events;
};

class Unzip : public PlainApplicationTest
{
protected:
    bool unzip(const QByteArray &archive)
    {
        EXPECT_TRUE(writeFile(archivePath, archive));
        // The list then holds only what this call adds, also when the call is refused early.
        extracted.clear();
        return coreLite()->unzipFile(archivePath, dest, &extracted);
    }

    // Unzips on a thread of its own. Nothing where that has not answered in time: then a writer
    // comes to the pipe for as long as the thread waits for one.
    std::optional<bool> unzipInTime(const QString &path, const QString &pipe)
    {
        IKVantilCoreLite *const core = coreLite();
        // The call refers to locals and to the caller's path, so the thread has to be joined
        // before this function returns.
        std::packaged_task<bool()> call([&] { return core->unzipFile(path, dest, &extracted); });
        std::future<bool> answer = call.get_future();
        std::thread thread(std::move(call));
        const auto ready = [&](int ms) {
            return answer.wait_for(std::chrono::milliseconds(ms)) == std::future_status::ready;
        };
        const bool inTime = ready(kWaitTimeoutMs);
        while (!ready(10)) {
            // With O_NONBLOCK a pipe opens for writing only while someone has it open, or is
            // opening it, for reading. That wakes a reader stuck in open, and the close then shows
            // it the end of the data.
            const int writer = open(QFile::encodeName(pipe).constData(), O_WRONLY | O_NONBLOCK);
            if (writer >= 0)
                close(writer);
        }
        thread.join();
        // An answer that came too late is dropped, so an empty result means "blocked" and never
        // "refused".
        return inTime ? std::optional(answer.get()) : std::nullopt;
    }

    // The name is not ASCII, so these tests also cover the encoding of the archive's path.
    const QString archivePath = homePath("模板.zip");
    // One level below "around", so that a file escaping by a single step would still be found
    // there. Nothing makes the folder in advance.
    QString dest = scratchPath("around/dest");
    QStringList extracted;
};

TEST_F(Unzip, ExtractsFilesAndFoldersOverWhatWasThere)
{
    ASSERT_TRUE(writeFile(dest + "/a/b/large", "older"));
    ASSERT_TRUE(writeFile(dest + "/kept", "kept"));
    // 100,000 bytes, which the large entry repeats ten times, for a file of 1,000,000 bytes.
    const QByteArray piece = QByteArray("0123456789").repeated(10000);

    ASSERT_TRUE(unzip(zipOf({{"hollow\\", {}},
                             {"a/b/large", piece, ZipEntry::Deflated, 10},
                             {"a\\字体.ttf", "stored", ZipEntry::Stored},
                             {"\xb5\x5c\xd7\xd6", "a code page whose byte looks like a separator"},
                             {"caf\xe9", {}}})));

    // The list keeps the separators as the archive has them, while the files below use slashes. In
    // the fourth name the bytes B5 5C are one character, so its 5C separates nothing, whereas the
    // backslash at the end of "hollow\" makes that entry a folder.
    EXPECT_EQ(extracted, QStringList({"hollow\\", "a/b/large", "a\\字体.ttf", "礬字", "café"}));
    EXPECT_EQ(filesUnder(dest), QStringList({"a/b/large", "a/字体.ttf", "café", "kept", "礬字"}));
    EXPECT_TRUE(QFileInfo(dest + "/hollow").isDir());
    EXPECT_TRUE(readFile(dest + "/a/b/large") == piece.repeated(10));
    EXPECT_EQ(readFile(dest + "/a/字体.ttf"), "stored");
}

TEST_F(Unzip, AFileComesToItsPathWholeInOneStep)
{
    ASSERT_TRUE(writeFile(dest + "/older", "older"));
    const QString otherLink = scratchPath("older");
    // A second name for the same file: writing into the old file would show up under this name
    // too, while moving a new one over "older" leaves it alone.
    ASSERT_EQ(link(QFile::encodeName(dest + "/older").constData(),
                   QFile::encodeName(otherLink).constData()),
              0);
    // Set up after the older file is written and linked, so that those steps leave no events.
    FolderWatch watch(dest);

    ASSERT_TRUE(unzip(zipOf({{"new", "new"}, {"older", "newer"}})));

    // Nothing is created, written, or removed at either path: a whole file is moved there.
    EXPECT_EQ(watch.eventsOf("new"), QList<quint32>{IN_MOVED_TO});
    EXPECT_EQ(watch.eventsOf("older"), QList<quint32>{IN_MOVED_TO});
    // Files are read only after the events were checked, since opening them would add events of
    // their own.
    EXPECT_EQ(filesUnder(dest), QStringList({"new", "older"}));
    EXPECT_EQ(readFile(dest + "/older"), "newer");
    EXPECT_EQ(readFile(otherLink), "older");
}

TEST_F(Unzip, OneThatFailsRemovesNothingThatAnotherPutIntoTheSameFolder)
{
    const QString largePath = scratchPath("large.zip");
    ASSERT_TRUE(writeFile(largePath, zipOf({{"font.ttf", QByteArray(1 << 20, 'x')}})));
    IKVantilCoreLite *const core = coreLite();
    // The large font is held as it grows past the limit, then fails.
    WriteHold hold(64 * 1024);
    // Needs a thread at once. A deferred task would start only at large.get(), and the wait below
    // would find nobody held. It fills a list of its own, because the test's thread uses the
    // fixture's meanwhile.
    std::future<bool> large = std::async(std::launch::async, [&] {
        QStringList largeExtracted;
        return core->unzipFile(largePath, dest, &largeExtracted);
    });
    ASSERT_TRUE(hold.waitUntilHeld());

    // Finishes the same name while the large one is still being written. The failure that follows
    // may clean up only what its own call made.
    EXPECT_TRUE(unzip(zipOf({{"font.ttf", "whole"}})));
    EXPECT_EQ(extracted, QStringList{"font.ttf"});
    hold.release();

    EXPECT_FALSE(large.get());
    EXPECT_EQ(filesUnder(dest), QStringList{"font.ttf"});
    EXPECT_EQ(readFile(dest + "/font.ttf"), "whole");
}

TEST_F(Unzip, TakesNoEntriesAndMoreThanSixteenBitsCanCount)
{
    EXPECT_TRUE(unzip(zipOf({})));

    // 66,000 is more than the 65,535 that the 16-bit count in the end record can hold. The
    // folder's name repeats in all of them, which is no error.
    QList<ZipEntry> entries = QVector<ZipEntry>(66000, {"d/", {}, ZipEntry::Stored}).toList();
    entries.append(ZipEntry{"last", "x"});
    EXPECT_TRUE(unzip(zipOf(entries)));
    EXPECT_EQ(readFile(dest + "/last"), "x");
}

TEST_F(Unzip, HostileNamesStayInside)
{
    const QByteArray outside = scratchPath("around").toUtf8();
    ASSERT_TRUE(unzip(zipOf({{"../1", "x"},
                             {"..\\..\\2", "x"},
                             {"a/../b/..\\../c/3", "x"},
                             {"C:\\4", "x"},
                             {"c:../5", "x"},
                             {"\\\\server/6", "x"},
                             {"..7/.../..8", "x"},
                             {"../", {}},
                             {outside + "/9", "x"},
                             {"link", outside, ZipEntry::SymbolicLink}})));

    // Steps up are resolved inside the destination and stop at its top: "a/../b/..\../c/3" cancels
    // a and b, drops the last step up and ends as c/3. Drive letters and leading separators fall
    // away, while "..7" and "..." are ordinary names. The symbolic link becomes a plain file that
    // holds its target as text.
    EXPECT_THAT(filesUnder(scratchPath("around")),
                testing::UnorderedElementsAre("dest/1", "dest/2", "dest/c/3", "dest/4", "dest/5",
                                              "dest/server/6", "dest/..7/.../..8",
                                              QString("dest" + outside + "/9"), "dest/link"));
    EXPECT_EQ(readFile(dest + "/link"), outside);
    // "link" is a file by now, so nothing can be put below it.
    EXPECT_FALSE(unzip(zipOf({{"link/through", "x"}})));
    // The name of a file that cancels itself out leaves no path to write to, unlike the folder
    // "../" above, which is accepted.
    EXPECT_FALSE(unzip(zipOf({{"a/..", "x"}})));
}

TEST_F(Unzip, LinksInTheDestinationAreNotFollowed)
{
    ASSERT_TRUE(writeFile(scratchPath("outside/file"), "untouched") && QDir().mkpath(dest));
    ASSERT_TRUE(QFile::link(scratchPath("outside/file"), dest + "/file"));
    ASSERT_TRUE(QFile::link(scratchPath("outside/new"), dest + "/dangling"));
    ASSERT_TRUE(QFile::link(scratchPath("outside"), dest + "/folder"));

    // The links at the first two paths are replaced by plain files, so their targets stay as they
    // were. The third entry has a link as a folder on its way, and the work ends there.
    EXPECT_FALSE(unzip(zipOf({{"file", "x"}, {"dangling", "x"}, {"folder/file", "x"}})));

    EXPECT_EQ(extracted, QStringList({"file", "dangling"}));
    EXPECT_EQ(filesUnder(scratchPath("outside")), QStringList{"file"});
    EXPECT_EQ(readFile(scratchPath("outside/file")), "untouched");
}

TEST_F(Unzip, ADamagedEntryEndsTheWorkAndLeavesTheOlderFile)
{
    const QByteArray sound =
        zipOf({{"first", "1"}, {"second", "CONTENT", ZipEntry::Stored}, {"third", "3"}});
    // The archive begins with the first entry's local header, so a search from 1 finds the second
    // one's.
    const int header = sound.indexOf("PK\3\4", 1);
    const int record = sound.indexOf("PK\1\2", sound.indexOf("PK\1\2") + 1);
    // Sets a byte of the second entry's local header, and the same of its directory record.
    const auto withField = [&](int offset, char value) {
        QByteArray archive = sound;
        archive[header + offset] = value;
        // A directory record has two more bytes ahead of these fields than a local header, so the
        // method, for example, stands at 8 in the header and at 10 in the record.
        archive[record + offset + 2] = value;
        return archive;
    };
    // Sets a byte of the second entry's directory record alone.
    const auto withRecordField = [&](int offset, char value, QByteArray archive) {
        archive[record + offset] = value;
        return archive;
    };
    // The second entry is stored, not packed, so its text stands in the archive as it is and can
    // be changed without touching the checksum. Its true size is 7, which the case "shorter than
    // announced" raises to 100 in both places. The last case gives its record place 0, where the
    // first entry's header stands.
    const std::pair<const char *, QByteArray> cases[] = {
        {"wrong checksum", QByteArray(sound).replace("CONTENT", "CONTEMT")},
        {"directory ends early", QByteArray(sound).replace(record, 2, "??")},
        {"encrypted", withField(6, 1)},
        {"packed with bzip2", withField(8, 12)},
        {"packed with LZMA", withField(8, 14)},
        {"packed with LZMA, with a zip64 entry's sizes",
         withSizesOfZip64(withField(8, 14), 1, Zip64Field::None)},
        {"packed with LZMA, with a zip64 entry's sizes and field",
         withSizesOfZip64(withField(8, 14), 1, Zip64Field::InRecord)},
        {"packed by a method that nobody knows", withField(8, 99)},
        {"shorter than announced", withField(22, 100)},
        {"no local header", QByteArray(sound).replace(header, 4, QByteArray(4, 0))},
        {"the first entry's data, as LZMA", withRecordField(42, 0, withRecordField(10, 14, sound))},
    };

    ASSERT_TRUE(writeFile(dest + "/second", "older"));
    for (const auto &[damage, archive] : cases) {
        SCOPED_TRACE(damage);
        EXPECT_FALSE(unzip(archive));
        // The entry before the damage is kept, the damaged one is not listed, and the third is
        // never reached.
        EXPECT_EQ(extracted, QStringList{"first"});
        EXPECT_EQ(filesUnder(dest), QStringList({"first", "second"}));
        EXPECT_EQ(readFile(dest + "/second"), "older");
    }
}

TEST_F(Unzip, AnArchiveIsTakenOnlyAsItWasChecked)
{
    // Enough entries that the walk reads the directory anew, as that of a large archive.
    const auto nameOf = [](int i) { return "font" + QByteArray::number(i).rightJustified(4, '0'); };
    // Both kinds of name have 12 characters, so changing the last byte of "font0001.tt/" to an f
    // turns the folder into a file without moving anything in the archive.
    QList<ZipEntry> entries = {{nameOf(0) + ".ttf", QByteArray(1 << 20, 0)},
                               {nameOf(1) + ".tt/", {}}};
    for (int i = 2; i < 2000; ++i)
        entries.append({nameOf(i) + ".ttf", "x"});
    const QByteArray plain = zipOf(entries);
    // Fields of a directory record, as offset and size: the checksum with both sizes, the place of
    // the local header, and the last byte of these names.
    using Field = std::pair<int, int>;
    const Field sizes = {16, 12};
    const Field place = {42, 4};
    const Field nameEnd = {46 + 11, 1};
    // Copies fields of one entry's record into those of others.
    const auto copied = [&](int from, const QList<int> &to, const QList<Field> &fields) {
        QByteArray archive = plain;
        for (const auto &[offset, size] : fields) {
            for (const int entry : to) {
                // Replaces as many bytes as it takes out, so the size of the archive and the
                // places of all other records stay the same.
                archive.replace(directoryRecordOf(archive, entry) + offset, size,
                                archive.mid(directoryRecordOf(archive, from) + offset, size));
            }
        }
        return archive;
    };
    QList<int> following;
    for (int i = 2; i < 18; ++i)
        following.append(i);
    struct Change
    {
        const char *name;
        QByteArray archive;
        // The entries that are taken before the first that changed.
        int kept;
    };
    const Change changes[] = {
        {"entries quoting the first one", copied(0, following, {sizes, place}), 2},
        {"an entry at another's place", copied(3, {2}, {place}), 2},
        {"a folder turned into a file quoting the first one",
         copied(0, {1}, {sizes, place, nameEnd}), 1},
    };

    for (const Change &change : changes) {
        SCOPED_TRACE(change.name);
        // With equal sizes, the length of the file cannot give the change away.
        ASSERT_EQ(change.archive.size(), plain.size());
        // The check has seen the plain archive by then, and the walk finds the changed one under
        // the same path.
        whenMaking(dest, [&] { ASSERT_TRUE(writeFile(archivePath, change.archive)); });

        EXPECT_FALSE(unzip(plain));
        // Shows that the callback has run. Otherwise the archive would not have been changed at
        // all.
        EXPECT_FALSE(armed);
        QStringList names;
        for (const ZipEntry &entry : entries.mid(0, change.kept))
            names.append(entry.name);
        EXPECT_EQ(extracted, names);
        EXPECT_EQ(filesUnder(dest), QStringList{"font0000.ttf"});
        EXPECT_TRUE(readFile(dest + "/font0000.ttf") == entries.first().content);
        // The next round needs the destination to be made anew, or the callback would not be
        // reached.
        ASSERT_TRUE(QDir(dest).removeRecursively());
    }
}

TEST_F(Unzip, OpensTheArchiveOnce)
{
    ASSERT_TRUE(writeFile(archivePath, zipOf({{"a", "a"}})));
    // Begins after the archive was written, so that opening it for writing is not counted.
    FolderWatch watch(QFileInfo(archivePath).path());

    ASSERT_TRUE(coreLite()->unzipFile(archivePath, dest, &extracted));
    EXPECT_EQ(watch.eventsOf(QFileInfo(archivePath).fileName().toUtf8()).count(IN_OPEN), 1);
}

TEST_F(Unzip, AnArchiveCutOffAnywhereIsRefused)
{
    // The inner archive is stored, so its own end record stands readable in the middle of the
    // outer one. A cut just after it leaves a file that ends like a complete archive, and that
    // must be refused as well.
    const QByteArray whole =
        zipOf({{"a", "a"}, {"inner.zip", zipOf({{"b", "b"}}), ZipEntry::Stored}});
    for (int size = 0; size < whole.size(); ++size)
        EXPECT_FALSE(unzip(whole.left(size))) << size << " of " << whole.size();
    // None of the attempts, from the empty file on, got as far as making the destination.
    EXPECT_FALSE(QFileInfo::exists(dest));
}

TEST_F(Unzip, EntriesWhoseDataOverlapAreRefusedBeforeAnythingIsWritten)
{
    const QByteArray shared = zipSharingOneEntry(32, 8);
    const QList<std::pair<QByteArray, QByteArray>> entries = {{"a", "first"}, {"b", "second"}};
    // The walk stops at the last of these names, and never reads the first.
    QByteArray thenUnreadable = shared;
    // The method stands at offset 10 of a directory record, so this makes only the last of the
    // names unreadable.
    thenUnreadable[thenUnreadable.lastIndexOf("PK\1\2") + 10] = 14;
    QByteArray afterAnUnreadableFolder = shared;
    const int firstRecord = shared.indexOf("PK\1\2");
    afterAnUnreadableFolder[firstRecord + 10] = 99;
    // The names have 12 characters and begin at offset 46, so this is the last one, and the slash
    // turns the first entry into a folder.
    afterAnUnreadableFolder[firstRecord + 46 + 11] = '/';
    // The replacement for ".ttf" has four bytes too, so no place in the archive shifts. Its last
    // byte is a backslash only in value: it is the second half of a character, and the entry stays
    // a file.
    const std::pair<const char *, QByteArray> cases[] = {
        {"32 names for 8 MiB", shared},
        {"those names, and then one that cannot be read", thenUnreadable},
        {"those names after a folder that could not be read", afterAnUnreadableFolder},
        {"those names ending in a backslash inside a character",
         QByteArray(shared).replace(".ttf", "\xd7\xd6\xb5\x5c")},
        {"a byte before those", '\0' + shared},
        {"a program before those", programStub() + shared},
        {"data running into the directory", zipRunningIntoItsDirectory()},
        {"a zip64 size up to the next header, quoted", zipQuotingOneKernel(8, 8, Zip64Size::Alone)},
        {"that size after an empty zip64 field",
         zipQuotingOneKernel(8, 8, Zip64Size::AfterAnEmptyZip64Field)},
        // The minizip here never reads sizes from zip64 fields, and so cannot read these.
        {"the unpacked size in a zip64 field",
         zipWithWideFields(entries, WideFields::UnpackedSize)},
        {"sizes and places in zip64 fields", zipWithWideFields(entries, WideFields::All)},
        {"all of them the first entry's",
         zipWithWideFields(entries, WideFields::AllOfTheFirstEntry)},
    };
    // Packed as tightly as the format allows.
    const QByteArray sound = zipWithDataDescriptors({{"a", "first"}, {"b", "second"}});

    for (const auto &[overlap, archive] : cases) {
        SCOPED_TRACE(overlap);
        EXPECT_FALSE(unzip(archive));
        EXPECT_EQ(extracted, QStringList());
        EXPECT_FALSE(QFileInfo::exists(dest));

        // The same call works right after each refusal, so nothing is left behind from the archive
        // before.
        EXPECT_TRUE(unzip(sound));
        EXPECT_EQ(filesUnder(dest), QStringList({"a", "b"}));
        EXPECT_EQ(readFile(dest + "/b"), "second");
        ASSERT_TRUE(QDir(dest).removeRecursively());
    }
}

TEST_F(Unzip, AFolderEntryIsNeverRead)
{
    const QByteArray plain = zipOf({{"fonts/", {}, ZipEntry::Stored}, {"fonts/a.ttf", "glyphs"}});
    const int record = plain.indexOf("PK\1\2");
    // Sets a byte of the folder's local header, and the same of its directory record.
    const auto withField = [&](int offset, char value) {
        QByteArray archive = plain;
        // The folder is the first entry and its header starts the archive, so the offset needs no
        // base here.
        archive[offset] = value;
        archive[record + offset + 2] = value;
        return archive;
    };
    const std::pair<const char *, QByteArray> cases[] = {
        {"streamed, with no descriptor after it", withField(6, 8)},
        {"packed by a method that nobody knows", withField(8, 99)},
    };

    for (const auto &[form, archive] : cases) {
        SCOPED_TRACE(form);
        // Either change would make a file unreadable. A folder has nothing to unpack, so its data
        // and method do not matter, and the font after it is still found.
        EXPECT_TRUE(unzip(archive));
        EXPECT_EQ(extracted, QStringList({"fonts/", "fonts/a.ttf"}));
        EXPECT_EQ(readFile(dest + "/fonts/a.ttf"), "glyphs");
    }
}

TEST_F(Unzip, AnArchiveAfterAProgramUnzipsWhole)
{
    const QByteArray piece = QByteArray("0123456789").repeated(10000);
    const QByteArray plain = zipOf({{"folder/", {}},
                                    {"folder/large", piece, ZipEntry::Deflated, 10},
                                    {"stored", "stored", ZipEntry::Stored}});

    // The places in the directory count from the start of the plain archive, so the length of the
    // program in front has to be added to each of them.
    ASSERT_TRUE(unzip(programStub() + plain));
    EXPECT_EQ(filesUnder(dest), QStringList({"folder/large", "stored"}));
    EXPECT_TRUE(readFile(dest + "/folder/large") == piece.repeated(10));
    EXPECT_EQ(readFile(dest + "/stored"), "stored");

    ASSERT_TRUE(unzip(programStub() + zipWithDataDescriptors({{"a", "first"}, {"b", "second"}})));
    EXPECT_EQ(readFile(dest + "/a"), "first");
    EXPECT_EQ(readFile(dest + "/b"), "second");
}

TEST_F(Unzip, AZip64EndThatDoesNotCountTheProgramBeforeItIsRefused)
{
    const QByteArray plain = zipOf({{"a", "first"}, {"b", "second", ZipEntry::Stored}});
    for (const EndRecord form : {EndRecord::Full, EndRecord::Kept}) {
        const QByteArray archive = withZip64End(plain, form);
        // The archive is sound on its own, so the refusal below comes from the program in front of
        // it and not from the form of its end record.
        ASSERT_TRUE(unzip(archive));
        EXPECT_EQ(readFile(dest + "/b"), "second");
        ASSERT_TRUE(QDir(dest).removeRecursively());

        EXPECT_FALSE(unzip(programStub() + archive));
        EXPECT_EQ(extracted, QStringList());
        EXPECT_EQ(filesUnder(dest), QStringList());
    }
}

TEST_F(Unzip, WhatIsNoFileIsRefusedAtOnce)
{
    const QString pipe = scratchPath("pipe");
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(pipe, scratchPath("link")));

    // The pipe itself, a link that leads to it, and a folder.
    for (const QString &path : {pipe, scratchPath("link"), scratchPath("")}) {
        SCOPED_TRACE(path.toStdString());
        // A late answer is an empty optional, which does not equal false, so this checks both the
        // refusal and its speed.
        EXPECT_EQ(unzipInTime(path, pipe), false);
        EXPECT_FALSE(QFileInfo::exists(dest));
    }
}

TEST_F(Unzip, APathThatTurnsIntoAPipeIsRefusedAtOnce)
{
    const QString pipe = scratchPath("pipe");
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    ASSERT_TRUE(writeFile(archivePath, zipOf({{"a", "a"}})));
    const QString path = scratchPath("swapped");
    const QByteArray next = QFile::encodeName(scratchPath("next"));

    // Points the path at the pipe and at the archive in turn, each time in one step.
    std::atomic<bool> done = false;
    // Needs no atomic: only the swapper uses it until the join, and the test reads it afterwards.
    bool swapped = true;
    std::thread swapper([&] {
        for (bool toPipe = true; swapped && !done; toPipe = !toPipe) {
            const QByteArray target = QFile::encodeName(toPipe ? pipe : archivePath);
            // The link is made under another name and then renamed over the path, so the path,
            // once there, is never missing between two targets.
            swapped = symlink(target.constData(), next.constData()) == 0
                && rename(next.constData(), QFile::encodeName(path).constData()) == 0;
        }
    });
    int answered = 0;
    // Tests whether there was an answer, not which one: a try that meets the archive may succeed,
    // one that meets the pipe is refused, and both count. The first late answer ends the loop and
    // leaves the count below 200.
    while (answered < 200 && unzipInTime(path, pipe))
        ++answered;
    done = true;
    swapper.join();
    EXPECT_TRUE(swapped);
    EXPECT_EQ(answered, 200);
}

TEST_F(Unzip, FailsWhereItCannotWrite)
{
    const QByteArray archive = zipOf({{"large", QByteArray(100000, 'x')}});
    // Ignored, the signal no longer ends the process, and the write past the limit just fails,
    // much as on a full disk.
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit fullDisk{50000, 50000};
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &fullDisk), 0);

    // The limit also covers the archive that unzip() writes first, so its packed form must stay
    // below 50,000 bytes while the 100,000 unpacked ones go past it.
    EXPECT_FALSE(unzip(archive));
    EXPECT_EQ(filesUnder(dest), QStringList());

    // An empty path, a path that is a file, and one below a file. The limit still holds, but one
    // byte fits under it, so these fail because of the destination.
    for (const QString &unusable : {QString(), archivePath, QString(archivePath + "/below")}) {
        dest = unusable;
        EXPECT_FALSE(unzip(zipOf({{"small", "x"}}))) << unusable;
        EXPECT_EQ(extracted, QStringList());
    }
}

} // namespace
