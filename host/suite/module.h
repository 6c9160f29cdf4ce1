#pragma once

#include <kvantilcorelite/exports.h>

// The module, as the suite has it: a file that is loaded by its name and a list of exports.
namespace Module {

QString filePath();

// Loads the file on first use. Ends the process when the file or the export is missing.
QFunctionPointer resolve(const char *name);

} // namespace Module

// An export, with the type that the public header gives it: MODULE_EXPORT(CancelTask)(taskId).
#define MODULE_EXPORT(name) (reinterpret_cast<decltype(&(name))>(Module::resolve(#name)))

// The module's interface; null once the application has quit.
inline IKVantilCoreLite *coreLite()
{
    return MODULE_EXPORT(GetIKVantilCoreLite)();
}
