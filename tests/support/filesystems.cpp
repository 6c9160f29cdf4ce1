#include "filesystems.h"

#include "suite/files.h"
#include "suite/waiting.h"

#include <zorn/dirs.h>

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

#include <chrono>
#include <fcntl.h>
#include <linux/capability.h>
#include <memory>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

QString otherFileSystemFolder()
{
    static const auto folder = std::make_unique<QTemporaryDir>("/dev/shm/vantil-XXXXXX");
    if (!folder->isValid()
        || QStorageInfo(folder->path()).device() == QStorageInfo(zorn::dirs::officeHome()).device())
        return {};
    return folder->path();
}

namespace {

const char *settingOf(FsHold::Kind kind)
{
    constexpr const char *kSettings[] = {"VANTIL_FSFAULTS_HOLDMOVE", "VANTIL_FSFAULTS_HOLDREAD",
                                         "VANTIL_FSFAULTS_HOLDREMOVE"};
    return kSettings[kind];
}

} // namespace

FsHold::FsHold(Kind kind, const QString &pathText)
    : m_setting(settingOf(kind))
    , m_pathText(pathText)
{
}

FsHold::~FsHold()
{
    release();
    fsfaults::set(m_setting, nullptr);
}

QProcessEnvironment FsHold::environment() const
{
    QProcessEnvironment environment = withFsFaults(QProcessEnvironment::systemEnvironment());
    environment.insert(m_setting, m_pathText);
    environment.insert("VANTIL_FSFAULTS_SIGNALS", m_signals.path());
    return environment;
}

void FsHold::holdHere() const
{
    fsfaults::set("VANTIL_FSFAULTS_SIGNALS", m_signals.path().toLocal8Bit());
    fsfaults::set(m_setting, m_pathText.toLocal8Bit());
}

bool FsHold::waitUntilHeld() const
{
    return waitUntil([this] { return QFileInfo::exists(m_signals.filePath("held")); });
}

void FsHold::release() const
{
    writeFile(m_signals.filePath("go"), "");
}

bool FsHold::reachedTheMainThread() const
{
    return QFileInfo::exists(m_signals.filePath("main"));
}

QProcessEnvironment withFsFaults(QProcessEnvironment environment)
{
    environment.insert("LD_PRELOAD", FSFAULTS_LIBRARY);
    // The sanitizers' library would otherwise have to come first.
    environment.insert("ASAN_OPTIONS",
                       environment.value("ASAN_OPTIONS") + ":verify_asan_link_order=0");
    return environment;
}

TurnHolder::TurnHolder(int letGoAfterMs)
    : m_fd(open(QFile::encodeName(QDir(zorn::dirs::officeHome()).filePath("moves.lock")),
                O_RDWR | O_CREAT | O_CLOEXEC, 0600))
{
    if (m_fd >= 0 && flock(m_fd, LOCK_EX | LOCK_NB) != 0)
        release();
    m_timeout = std::thread([this, letGoAfterMs] {
        std::unique_lock<std::mutex> lock(m_mutex);
        if (!m_released.wait_for(lock, std::chrono::milliseconds(letGoAfterMs),
                                 [this] { return m_fd < 0; }))
            close(std::exchange(m_fd, -1));
    });
}

TurnHolder::~TurnHolder()
{
    release();
    m_timeout.join();
}

bool TurnHolder::isHeld() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_fd >= 0;
}

void TurnHolder::release()
{
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        if (m_fd >= 0)
            close(std::exchange(m_fd, -1));
    }
    m_released.notify_all();
}

int openCount(const QString &path)
{
    const QString target = QFileInfo(path).canonicalFilePath();
    int count = 0;
    for (const QFileInfo &descriptor : QDir("/proc/self/fd").entryInfoList(QDir::Files))
        count += !target.isEmpty() && descriptor.symLinkTarget() == target;
    return count;
}

namespace {

// Capabilities belong to a thread, and the threads and programs started after this take them over,
// so the holder has no more privilege than this process.
bool stopTracingOthers()
{
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] = {};
    if (syscall(SYS_capget, &header, data) != 0)
        return false;
    __user_cap_data_struct &tracing = data[CAP_TO_INDEX(CAP_SYS_PTRACE)];
    if (!(tracing.permitted & CAP_TO_MASK(CAP_SYS_PTRACE)))
        return true;
    tracing.permitted &= ~CAP_TO_MASK(CAP_SYS_PTRACE);
    tracing.effective &= ~CAP_TO_MASK(CAP_SYS_PTRACE);
    tracing.inheritable &= ~CAP_TO_MASK(CAP_SYS_PTRACE);
    return prctl(PR_CAPBSET_DROP, CAP_SYS_PTRACE, 0, 0, 0) == 0
        && syscall(SYS_capset, &header, data) == 0;
}

// Where this process may read any folder, it finds the holder's descriptors, but not what they
// lead to.
bool canLookAt(const QString &descriptor)
{
    struct stat target;
    return stat(QFile::encodeName(descriptor).constData(), &target) == 0 || errno != EACCES;
}

} // namespace

UnseenHolder::UnseenHolder(const QString &path)
    : m_othersUntraced(stopTracingOthers())
{
    QProcessEnvironment environment = withFsFaults(QProcessEnvironment::systemEnvironment());
    environment.insert("VANTIL_FSFAULTS_UNSEEN", "1");
    m_process.setProcessEnvironment(environment);
    // The program that keeps the file open is the one that makes itself undumpable as it loads.
    m_process.start("sh", {"-c", R"(exec 3<"$0" && exec sleep 600)", path});
}

UnseenHolder::~UnseenHolder()
{
    m_process.kill();
    m_process.waitForFinished();
}

bool UnseenHolder::waitUntilUnseen()
{
    if (!m_othersUntraced || !m_process.waitForStarted())
        return false;
    const QString process = "/proc/" + QString::number(m_process.processId());
    return waitUntil([&] {
        return readFile(process + "/status").contains("Name:\tsleep\n")
            && !canLookAt(process + "/fd/3");
    });
}
