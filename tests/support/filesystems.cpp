#include "filesystems.h"

#include "suite/files.h"
#include "suite/waiting.h"

#include <zorn/dirs.h>

#include <QFileInfo>
#include <QStorageInfo>

#include <memory>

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
