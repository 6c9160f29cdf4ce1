/*
 * Records the calls that reach the local drive and answers those for which a test has set a rule;
 * the rest go to the usual service. The override holds this object's address, so the constructor
 * sets it and the destructor takes it off before the members go.
 */
#include "drivespy.h"

#include "suite/waiting.h"

#include <stdexcept>

using orvo::nimb::NimbIpcArg;

static QString methodOf(const KCloudCall &call)
{
    NimbIpcArg argument;
    const bool isIpc = call.method == "nimbIpcCall" && CloudCodec::decode(call.argument, argument);
    // An inner call that cannot be decoded keeps the outer name, nimbIpcCall.
    return isIpc ? QString::fromStdString(argument.method) : call.method;
}

DriveSpy::DriveSpy(LocalDrive &drive)
    : m_drive(drive)
{
    m_drive.setOverride([this](const KCloudCall &call, const KCloudService &usual) {
        // Noted before the rule runs, so refused and held calls count too.
        m_calls.append(call);
        return m_rules.value(methodOf(call), usual)(call);
    });
}

DriveSpy::~DriveSpy()
{
    m_drive.setOverride({});
}

void DriveSpy::answerBytes(const QString &method, const QByteArray &reply, bool ok)
{
    m_rules.insert(method, [reply, ok](const KCloudCall &call) {
        call.answer(ok, reply);
        return true;
    });
}

void DriveSpy::refuse(const QString &method)
{
    m_rules.insert(method, [](const KCloudCall &) { return false; });
}

void DriveSpy::hold(const QString &method)
{
    m_rules.insert(method, [](const KCloudCall &) { return true; });
}

QStringList DriveSpy::methods() const
{
    QStringList methods;
    for (const KCloudCall &call : m_calls)
        methods.append(methodOf(call));
    return methods;
}

QList<KCloudCall> DriveSpy::calls(const QString &method) const
{
    QList<KCloudCall> calls;
    std::copy_if(m_calls.begin(), m_calls.end(), std::back_inserter(calls),
                 [&](const KCloudCall &call) { return methodOf(call) == method; });
    return calls;
}

KCloudCall DriveSpy::call(const QString &method, int index) const
{
    // The index counts from 0, so index 0 needs one arrival.
    if (!waitUntil([&] { return calls(method).size() > index; }))
        throw std::runtime_error("the drive got too few calls of " + method.toStdString());
    return calls(method).at(index);
}

LocalDrive::Values DriveSpy::ipcArguments(const QString &method, int index) const
{
    // The :: picks the free function, which the member of the same name would otherwise hide.
    return ::ipcArguments(argument<NimbIpcArg>(method, index));
}
